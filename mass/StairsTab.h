#pragma once
// The main window's tab "Лестн\Кронштейн": mass estimate of a stair flight from
// its height, or of a bracket from its length.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class StairsTab {
public:
    StairsTab(Form &form, TabSheet &sheet);

    RadioGroup &RadioGroup3;  // 0 stairs, 1 brackets
    Container &GroupBox8;     // stairs
    ComboBox &ComboBox14;     // stair height, mm
    Edit &LabeledEdit5;       // stair width (fixed)
    Container &GroupBox9;     // brackets
    ComboBox &ComboBox15;     // bracket length, mm
    ComboBox &ComboBox16;     // bracket section belonging to the length
    Edit &LabeledEdit7;       // mass, kg

    void Action6Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
