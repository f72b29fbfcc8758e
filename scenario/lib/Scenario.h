#pragma once
// Scenario files: a user's session with the program, one command per line,
// and what the program showed. The same interpreter drives the window models
// (model mode) and the real Qt widgets (GUI mode) through a Driver.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/Services.h"
#include "report/Report.h"

namespace veltra::scenario {

// A script error: the scenario could not be run (exit status 2).
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string &what) : std::runtime_error(what), line(line) {}
    int line;
};

struct Command {
    int line = 0;
    std::vector<std::string> tokens;  // unescaped; tokens[0] is the command
};

// Splits a scenario into commands; throws ScriptError on bad syntax.
std::vector<Command> Parse(const std::string &text);

// Target "WINDOW" or "WINDOW.CONTROL".
struct Target {
    std::string window, control;
    std::string text() const { return control.empty() ? window : window + "." + control; }
};
Target ParseTarget(const std::string &token, int line);

// What the interpreter acts on: one implementation on the models, one on the
// Qt widgets. Errors in names or kinds are ScriptError.
class Driver {
public:
    virtual ~Driver() = default;
    virtual void set(const Target &t, const std::string &text) = 0;
    virtual void type(const Target &t, const std::string &text) = 0;
    virtual void pick(const Target &t, int n) = 0;
    virtual void click(const Target &t) = 0;
    virtual void clickItem(const Target &t, int n) = 0;
    virtual void dblclick(const Target &t) = 0;
    virtual void tab(const Target &t) = 0;
    virtual void key(const Target &window, const std::string &keys) = 0;
    virtual void focus(const Target &t) = 0;
    virtual void cell(const Target &t, int row, int col, const std::string &text) = 0;
    virtual void select(const Target &t, int row, int col) = 0;
    virtual void move(const Target &window, int left, int top) = 0;
    virtual void minimize(const Target &window) = 0;
    virtual void close(const Target &window) = 0;
    // A property's value, printed as the scenario output shows it.
    virtual std::string get(const Target &t, const std::string &prop,
                            const std::vector<std::string> &args, int line) = 0;
    // Before each command (its name): GUI mode leaves a grid cell still
    // being edited unless the command is a key, which goes to the editor.
    virtual void beforeCommand(const std::string &) {}
    // The scenario line being run (for error messages).
    virtual void setLine(int line) { line_ = line; }
    // Lets the toolkit settle after a command (GUI mode).
    virtual void settle() {}
    // True once the main window has closed.
    virtual bool ended() const = 0;
    // The program the driver acts on.
    virtual App &app() = 0;

protected:
    int line_ = 0;
};

// Checks a property name and its arguments against the control's kind and
// formats a model value; shared by both drivers so they print the same.
std::string FormatText(const std::string &s);
std::string FormatBool(bool b);
std::string FormatInt(long long v);

// The runner's report desk: a report the user opens is printed as its plain
// text between "report WINDOW" and "end report"; PDF is written by the
// function given (the Qt renderer).
class RecordingDesk : public ReportDesk {
public:
    using Sink = std::function<void(const std::string &)>;
    using PdfWriter = std::function<std::string(const Report &)>;
    RecordingDesk(Sink sink, PdfWriter pdf) : sink_(std::move(sink)), pdf_(std::move(pdf)) {}
    void open(Form &window, Reportable &source) override;
    std::string pdf(const Report &r) override;

private:
    Sink sink_;
    PdfWriter pdf_;
};

// The model-mode driver.
std::unique_ptr<Driver> MakeModelDriver(App &app);

// Runs commands against a driver; printed lines go to out. Returns 0, 1 or 2.
// restart ends the program as closing the main window does and starts a fresh
// one in the same working directory, returning the driver of the new one.
int Run(const std::string &file, const std::vector<Command> &commands, Driver &driver,
        RecordingServices &services, const std::function<void(const std::string &)> &out,
        std::string *error, const std::function<Driver *()> &restart = nullptr);

// Model-side helpers shared by both drivers.
Form &FindForm(App &app, const Target &t, int line);
Control &FindControl(App &app, const Target &t, int line);
// The value of a property read from the models.
std::string ModelProperty(App &app, const Target &t, const std::string &prop,
                          const std::vector<std::string> &args, int line);
int ToInt(const std::string &token, int line);

}  // namespace veltra::scenario
