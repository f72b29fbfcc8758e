#pragma once
// The program's command line, read in one place: its own options, those of
// the window toolkit (which takes them itself), `--` that ends the options,
// and the files it is given. And the one way a given file is opened, by its
// kind, whether the program was started with it or a second start handed it
// over.
#include <string>
#include <vector>

namespace veltra {

class App;

struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    std::vector<std::string> files;  // absolute, in the order given
    std::string refusal;             // Refuse: what is wrong, in Russian
};

// Reads the arguments after the program's name. startFolder (with a trailing
// separator) is the folder it was started from, which relative file names
// are named from. An argument that starts with "-" and is no option is a file
// when a file of that name is there, otherwise an unknown option (Refuse).
CommandLine ParseCommandLine(const std::vector<std::string> &args, const std::string &startFolder);

// Opens a file the program was given in its window (asking first where
// inputs would be replaced, as opening from the menu does).
void OpenGivenFile(App &app, const std::string &path);

}  // namespace veltra
