#pragma once
// The main window's tab "Труба": mass, bore area, ring area and outer surface
// of a straight pipe, recomputed on every change of an input.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class PipeTab {
public:
    PipeTab(Form &form, TabSheet &sheet);

    Container &GroupBox1;
    ComboBox &ComboBox1;  // outer diameter, mm
    ComboBox &ComboBox2;  // wall thickness, mm
    Edit &Edit1;          // length, mm
    Edit &Edit2;          // density, kg/m3
    Container &GroupBox14;
    Edit &Edit14;           // bore area, m2
    Edit &Edit16;           // ring area, m2
    Edit &Edit15;           // outer surface, m2
    Edit &Edit3;            // mass, kg
    PopupMenu &PopupMenu5;  // designation reminder
    PopupMenu &PopupMenu7;  // density presets

    void Action5Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
