#pragma once
// The main window's tab "Обмуровка": mass of a brick or refractory lining of a
// given volume, or the number of bricks of a picked type that fill it.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class LiningTab {
public:
    LiningTab(Form &form, TabSheet &sheet);

    // The brick mode's built-in density (kg/m3) for a line of the density
    // list; 0 for a line the table does not cover.
    static int BrickDensity(int line);

    RadioGroup &RadioGroup5;  // 0 mass, 1 bricks
    Container &GroupBox10;
    ComboBox &ComboBox21;  // lining material, or brick type
    Label &Label27;
    Edit &Edit4;           // lining volume, m3
    ComboBox &ComboBox22;  // density, or the line that picks a built-in density
    Label &Label29;
    ComboBox &ComboBox23;  // volume of one brick, cm3
    Edit &Edit5;           // volume of one brick with its joints, cm3
    Edit &EditJointCount;  // number of bricks counted with joints
    Edit &LabeledEdit6;    // mass, kg
    Edit &LabeledEdit8;    // number of bricks
    PopupMenu &PopupMenu2;
    MenuItem &N6;  // "С учетом кладки швов"

    void Action9Execute();
    void RadioGroup5Click();
    void N6Click();

private:
    void jointCount();
    Form &form_;
    TabSheet &sheet_;  // brought to the front by the joint option
    Context &ctx_;
    Label *densityLabel_ = nullptr;
};

}  // namespace veltra
