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
public:
    explicit Context(Services &services, char separator = ',')
        : services(services), separator(separator) {}

    Services &services;
    char separator;           // the process-wide decimal separator
    std::string baseDir;      // working directory at start-up, with a trailing '/'
    bool copyToClipboard = true;  // mirrors the check mark of the clipboard option

    std::vector<Form *> forms;  // in creation order
    Form *findForm(const std::string &name) const;

    // Numeric text with the current separator.
    Extended toFloat(const std::string &text) const { return StrToFloat(text, separator); }
    std::string toStr(Extended v) const { return FloatToStr(v, separator); }
    // StrToFloat, stored as a double (overflow checked).
    double parse(const std::string &text) const { return Store(toFloat(text)); }

    // Presenting a result: select the whole field and copy it to the
    // clipboard while the clipboard option is on.
    void present(Edit &field);

    // Shows an exception in the error box (full-stop rule applied).
    void showError(const std::exception &e);
    // Runs a handler at a message boundary: any error is shown here.
    void dispatch(const Handler &h);

    // Ends the program (the main window closed).
    std::function<void()> quit;
    bool quitting = false;
};

}  // namespace veltra
