#pragma once
// The main window's tab "Сечения": net area of a round or rectangular section
// less a number of equal round or rectangular openings.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm1;

class SectionTab {
public:
    SectionTab(TForm1 &form, TabSheet &sheet);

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
    TForm1 &form_;
    Context &ctx_;
};

}  // namespace veltra
