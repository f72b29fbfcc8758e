#pragma once
// What the windows of one program run share: the decimal separator, the
// clipboard option, the base directory, the desktop services and the windows
// themselves. One Context per run; the scenario runner makes a fresh one for
// every scenario.
#include <functional>
#include <string>
#include <vector>

#include "core/Controls.h"
#include "core/FloatMath.h"
#include "core/NumText.h"
#include "core/Services.h"

namespace veltra {

class Form;

class Context {
    // The desktop services as the handlers reach them. While the user types
    // into a field, the error box and the messages go beside that field as a
    // notice instead of into boxes; everything else passes straight through.
    class Messages : public Services {
    public:
        Messages(Context &ctx, Services &desktop) : ctx_(ctx), desktop_(desktop) {}
        void errorBox(const std::string &text) override;
        void message(MsgKind kind, const std::string &text) override;
        bool question(MsgKind kind, const std::string &text) override {
            return desktop_.question(kind, text);
        }
        void notice(const Notice &n) override { desktop_.notice(n); }
        void beep() override { desktop_.beep(); }
        void setClipboard(const std::string &text) override { desktop_.setClipboard(text); }
        std::string clipboard() override { return desktop_.clipboard(); }
        void help(const std::string &file) override { desktop_.help(file); }
        std::optional<std::string> saveDialog(const SaveDialogOptions &o) override {
            return desktop_.saveDialog(o);
        }
        std::optional<std::string> openDialog(const SaveDialogOptions &o) override {
            return desktop_.openDialog(o);
        }
        bool trayAvailable() override { return desktop_.trayAvailable(); }
        std::vector<Rect> screens() override { return desktop_.screens(); }
        void checkPicture(const std::string &path) override { desktop_.checkPicture(path); }

    private:
        void show(const Notice &n);
        Context &ctx_;
        Services &desktop_;
    };
    Messages messages_;

public:
    explicit Context(Services &desktop, char separator = ',')
        : messages_(*this, desktop), services(messages_), separator(separator) {}
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    Services &services;
    char separator;               // the process-wide decimal separator
    std::string baseDir;          // working directory at start-up, with a trailing '/'
    bool copyToClipboard = true;  // mirrors the check mark of the clipboard option

    std::vector<Form *> forms;  // in creation order
    Form *findForm(const std::string &name) const;

    // Numeric text with the current separator.
    Extended toFloat(const std::string &text) const { return StrToFloat(text, separator); }
    std::string toStr(Extended v) const { return FloatToStr(v, separator); }
    // The program's own number texts (built-in defaults and list items, the
    // values of the table files) are written with a comma: these give them
    // with the separator in force.
    std::string local(const std::string &text) const {
        return ChangeSeparator(text, ',', separator);
    }
    std::vector<std::string> local(std::vector<std::string> items) const;
    // Switches the decimal separator. Every number shown in a field, a list
    // or a grid cell of any window that reads under the old separator is
    // written with the new one; other texts stay as typed. Nothing runs on
    // these rewrites: no handler, no message.
    void setSeparator(char to);
    // Writes the built-in texts of every window, made with a comma, in the
    // separator in force (once, when the windows have been created).
    void localizeDefaults() { rewriteNumbers(',', separator); }
    // StrToFloat, stored as a double (overflow checked).
    double parse(const std::string &text) const { return Store(toFloat(text)); }
    // A length typed in millimetres, in metres, stored as a double.
    double metres(const std::string &mm) const { return Store(X(toFloat(mm)) / 1000); }
    // Writes a result into a field as its number text cut to a Format
    // pattern ("%6.5s" keeps the first five characters).
    void showCut(Edit &field, const char *pattern, Extended v) const {
        field.setText(Format(pattern, toStr(v)));
    }

    // Presenting a result: select the whole field and copy it to the
    // clipboard while the clipboard option is on.
    void present(Edit &field);

    // Shows an exception in the error box (full-stop rule applied).
    void showError(const std::exception &e);
    // Runs a handler at a message boundary: any error is shown here.
    void dispatch(const Handler &h);

    // Runs a change of a field's text that the user made by typing (a key, a
    // paste, a cut, an undo). The handlers run as always, but the messages
    // they show go beside the field, in order, and the keys typed next go on
    // into the field. At its end the change leaves its messages as the
    // window's notice, or no notice when it raised none. A change typed while
    // another runs belongs to the outer one.
    void typed(Control &field, const Handler &change);

    // Writes what the program keeps between runs (the session); run when the
    // main window closes, by any route.
    std::function<void()> keep;

    // Ends the program (the main window closed).
    std::function<void()> quit;
    bool quitting = false;

private:
    void rewriteNumbers(char from, char to);
    Control *typing_ = nullptr;   // the field of the typed change running
    std::vector<Notice> raised_;  // what that change has shown so far
};

}  // namespace veltra
