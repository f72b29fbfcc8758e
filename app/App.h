#pragma once
// The program body: the shared context and the seven windows, created in
// their order. The Qt program and the scenario runner both start here.
#include <memory>
#include <string>

#include "core/Context.h"

namespace veltra {

class TForm1;
class TForm2;
class Tsmolpro4n;
class TFormTra;
class Treadme;
class TForm5;
class Tteploprov;
class CalcFiles;
class TNote;

class App {
public:
    // Creates the context; start() creates the windows.
    App(Services &services, char separator);
    ~App();

    // Start-up: the main window (its create handler restores the position
    // and fixes BaseDir), then the six other windows hidden, in order.
    void start();

    Context ctx;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<Tsmolpro4n> smolpro4n;
    std::unique_ptr<TFormTra> FormTra;
    std::unique_ptr<Treadme> readme;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<Tteploprov> teploprov;
    // Calculation files and the session; created last by start(), which
    // brings the last session's inputs back.
    std::unique_ptr<CalcFiles> calc;
    // The calculation note window; created after calc, its note kept in the
    // session folder too.
    std::unique_ptr<TNote> note;
    // The folder of the session file (with a trailing separator); empty: the
    // working directory. Set before start().
    std::string stateDir;
    // A program of unseen windows that recomputes a note's sections: no
    // session, no note of its own. Set before start().
    bool scratch = false;
};

// The current working directory with a trailing '/'.
std::string CurrentDir();

}  // namespace veltra
