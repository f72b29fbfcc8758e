#include "app/CommandLine.h"

#include <array>
#include <string_view>

#include "app/App.h"
#include "app/CalcFiles.h"
#include "app/NoteWindow.h"
#include "core/FileSystem.h"

namespace veltra {

namespace {

// The options every Qt program takes (QApplication removes them from the
// arguments itself), with "-" or "--": those followed by a value, unless it
// is given after "=", and those without one.
constexpr std::array<std::string_view, 16> kToolkitValued = {"style",
                                                             "stylesheet",
                                                             "platform",
                                                             "platformpluginpath",
                                                             "platformtheme",
                                                             "plugin",
                                                             "qwindowgeometry",
                                                             "geometry",
                                                             "qwindowicon",
                                                             "icon",
                                                             "qwindowtitle",
                                                             "title",
                                                             "session",
                                                             "display",
                                                             "name",
                                                             "qmljsdebugger"};
constexpr std::array<std::string_view, 5> kToolkitFlags = {"reverse", "widgetcount", "nograb",
                                                           "dograb", "sync"};

template <size_t N>
bool Among(const std::array<std::string_view, N> &names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &args, const std::string &startFolder) {
    CommandLine cl;
    bool options = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (options && arg == "--") {
            options = false;
            continue;
        }
        if (options && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--help" || arg == "-h") return {CommandLine::Action::Help, {}, {}};
            if (arg == "--version" || arg == "-v") return {CommandLine::Action::Version, {}, {}};
            std::string_view name = arg;
            name.remove_prefix(arg[1] == '-' ? 2 : 1);
            const size_t eq = name.find('=');
            if (Among(kToolkitValued, name.substr(0, eq))) {
                if (eq == std::string_view::npos) ++i;
                continue;
            }
            if (Among(kToolkitFlags, name)) continue;
            PathInfo info;
            if (!StatPath(JoinPath(startFolder, arg), info)) {
                cl.action = CommandLine::Action::Refuse;
                cl.refusal = "Неизвестный параметр «" + arg +
                             "». Допустимые параметры показывает «veltra --help»; файл, имя "
                             "которого начинается с «-», указывается после «--»: «veltra -- " +
                             arg + "».";
                return cl;
            }
        }
        cl.files.push_back(JoinPath(startFolder, arg));
    }
    return cl;
}

void OpenGivenFile(App &app, const std::string &path) {
    // Every kind of file the program opens has its case here, by extension;
    // anything else is taken for a calculation file, whose reader says what
    // it is not.
    const size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char &c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == kNoteExtension && app.note) {
        app.note->show();
        app.note->openFile(path);
        return;
    }
    app.calc->openFile(nullptr, path);
}

}  // namespace veltra
