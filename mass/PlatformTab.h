#pragma once
// The main window's tab "Помосты": mass estimate of a service platform (a
// channel frame, a steel deck and stiffening angles) from fixed rates.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class PlatformTab {
public:
    PlatformTab(Form &form, TabSheet &sheet);

    RadioGroup &RadioGroup2;  // 0 framed on four sides, 1 cantilever (three sides)
    Container &GroupBox7;
    ComboBox &ComboBox10;  // width, mm
    ComboBox &ComboBox13;  // length, mm
    ComboBox &ComboBox11;  // frame channel
    ComboBox &ComboBox12;  // deck type (shown only)
    Edit &Edit7;           // number of stiffening angles
    Edit &Edit8;           // platform mass, kg

    void Action1Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
