#pragma once
// The main window's tab "Расход материала": insulated surface, volume and mass
// of the insulation layer and cladding area of a straight pipe.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class InsulationTab {
public:
    InsulationTab(Form &form, TabSheet &sheet);

    Container &GroupBox19;
    ComboBox &ComboBox33;  // pipe outer diameter, mm
    ComboBox &ComboBox34;  // insulation thickness, mm
    Edit &Edit67;          // pipe length, mm
    Edit &Edit68;          // insulation density, kg/m3
    Container &GroupBox20;
    Edit &Edit69;  // insulated surface, m2
    Edit &Edit70;  // insulation volume, m3
    Edit &Edit71;  // insulation mass, kg
    Edit &Edit72;  // cladding area, m2

    void Action15Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
