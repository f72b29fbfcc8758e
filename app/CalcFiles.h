#pragma once
// Calculation files and the session of the five calculation windows (wall
// strength with its hole-row panel, simple holes, design wall temperature,
// heat conduction, bill of materials). The session also keeps the main
// window: the tab in front and the inputs of its tabs.
//
// Each window gets a context menu (also on Ctrl+S and Ctrl+O) with
// "Сохранить расчет...", "Открыть расчет..." and its last eight files. When
// the main window closes, by any route, every window's inputs and its recent
// files go into the session file in the program's own folder, written
// atomically; the next start puts them back. A damaged session file is set
// aside under a name of its own (session.damaged.txt, session.damaged-2.txt,
// ...) with one message naming it.
//
// Two runs may share the folder (a start that could not reach the running
// program, a folder on a network share used from two computers): a run that
// finds the session file rewritten by another since it read it keeps the
// other's beside it under a dated name (session.YYYY-MM-DD-HHMMSS.txt), takes
// over its recent files and says so at the next start.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CalcFile.h"
#include "core/Form.h"

namespace veltra {

class App;

class CalcWindow {
public:
    // The window's inputs, recall step and results as its declaration gives them.
    explicit CalcWindow(CalcSpec spec);

    CalcSpec spec;
    PopupMenu &CalcMenu;
    MenuItem &CalcSave, &CalcOpen, &CalcSep, &CalcRecent;
    std::array<MenuItem *, kRecentFiles> recentItems{};

    std::vector<std::string> recent;  // absolute paths, newest first
    std::string baseline;             // the inputs at the last save or open
    bool modified() const { return CalcInputsKey(spec) != baseline; }
    void remember(const std::string &path);
    void showRecent();
};

class CalcFiles {
public:
    // Adds the menus to the windows of app; stateDir is the folder of the
    // session file (with a trailing separator, or empty for the working
    // directory).
    CalcFiles(App &app, std::string stateDir);
    ~CalcFiles();

    CalcWindow *window(const std::string &name);

    // The window's commands.
    void save(CalcWindow &w);
    void open(CalcWindow &w);
    // Opens path in w (nullptr: the window the file names, which is then
    // shown). False when nothing was opened.
    bool openFile(CalcWindow *w, const std::string &path);

    // The session.
    std::string sessionPath() const { return stateDir_ + kSessionFile; }
    void keepSession();
    void restoreSession();

    static constexpr const char *kSessionFile = "session.txt";
    // The n-th name for a damaged session (from 1) and for another run's
    // session kept beside this one's.
    std::string damagedPath(int n) const;
    std::string keptPath(int n) const;

private:
    std::vector<const CalcSpec *> specs() const;
    std::vector<const CalcSpec *> sessionSpecs() const;
    // The session file's text; dropped, when given, gets the message on the
    // windows left out for being too big.
    std::string sessionText(std::string *dropped = nullptr) const;
    // Keeps the session another run wrote at path beside it.
    void keepOthers(const std::string &path);
    // Drops path from every window's recent files; false when none had it.
    bool forget(const std::string &path);
    App &app_;
    std::string stateDir_;
    std::vector<std::unique_ptr<CalcWindow>> windows_;
    CalcSpec main_;   // the main window: in the session only, never in a calculation file
    FileStamp seen_;  // the session file as this run last read or wrote it; none: there was none
    bool keepBlocked_ = false;       // a damaged session that could not be set aside stays
    std::vector<std::string> kept_;  // other runs' sessions kept beside this one's
};

}  // namespace veltra
