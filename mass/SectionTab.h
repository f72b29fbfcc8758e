#pragma once
// The main window's tab "Сечения": net area of a round or rectangular section
// less a number of equal round or rectangular openings.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class SectionTab {
public:
    SectionTab(Form &form, TabSheet &sheet);

    Container &GroupBox12;      // outer boundary
    RadioButton &RadioButton1;  // round
    RadioButton &RadioButton2;  // rectangular
    ComboBox &ComboBox27;       // diameter or first side, mm
    Edit &Edit12;               // second side, mm
    Container &GroupBox13;      // openings
    RadioButton &RadioButton3;  // round
    RadioButton &RadioButton4;  // rectangular
    ComboBox &ComboBox28;       // diameter or first side, mm
    Edit &Edit9;                // second side, mm
    ComboBox &ComboBox29;       // number of openings
    Edit &Edit13;               // net area, m2

    void Action12Execute();

private:
    Context &ctx_;
};

}  // namespace veltra
