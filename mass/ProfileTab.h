#pragma once
// The main window's tab "Прокат": mass of a length of rolled section (angle,
// channel, I-beam) from the linear mass of the picked profile. The profile
// lists of the current type are reloaded from their files on every run.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class ProfileTab {
public:
    ProfileTab(Form &form, TabSheet &sheet);

    Container &GroupBox3;
    ComboBox &ComboBox6;  // profile type
    ComboBox &ComboBox7;  // profile number or size (names file)
    Edit &Edit6;          // length, mm
    ComboBox &ComboBox9;  // linear mass of the profile, kg/m (values file)
    Container &GroupBox4;
    Edit &LabeledEdit2;     // mass, kg
    PopupMenu &PopupMenu4;  // designation reminder

    void Action3Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
