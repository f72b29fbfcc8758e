#pragma once
// The main window's tab "Лист": mass of a rectangular sheet or a round
// (annular) plate of a material picked from the sheet material list.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class SheetTab {
public:
    SheetTab(Form &form, TabSheet &sheet);

    RadioGroup &RadioGroup4;  // shape: 0 rectangular, 1 round
    Container &GroupBox2;
    ComboBox &ComboBox3;    // thickness, mm
    Label &Label7;          // names the two dimensions
    ComboBox &ComboBox17;   // length or outer diameter, mm
    ComboBox &ComboBox18;   // width or inner diameter, mm
    ComboBox &ComboBox4;    // material name (tabl\list.tbf)
    ComboBox &ComboBox5;    // density of the material (tabl\list_m.tbf)
    Edit &LabeledEdit1;     // sheet mass, kg
    PopupMenu &PopupMenu3;  // designation reminder

    void Action4Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
