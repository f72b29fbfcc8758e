#pragma once
// The main window's tab "Круг/Квадрат": mass of a solid round or square bar
// of a material picked from the bar material list.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class BarTab {
public:
    BarTab(Form &form, TabSheet &sheet);

    RadioGroup &RadioGroup1;  // section: 0 round, 1 square
    Container &GroupBox5;
    ComboBox &ComboBox8;   // diameter or side, mm
    Edit &LabeledEdit4;    // length, mm
    ComboBox &ComboBox19;  // material name (tabl\krug.tbf)
    ComboBox &ComboBox20;  // density of the material (tabl\krug_m.tbf)
    Container &GroupBox6;
    Edit &LabeledEdit3;     // bar mass, kg
    PopupMenu &PopupMenu6;  // designation reminder

    void Action2Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
