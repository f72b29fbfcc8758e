#pragma once
// The design wall temperature of a drum or collector from the temperature of
// the medium, the wall thickness and, for collectors, the temperature spread
// and the mixing coefficient. "Применить" passes the result to the design
// temperature field of the wall strength window.
#include "core/Context.h"
#include "core/Form.h"

namespace veltra {

class TForm2;

class TFormTra : public Form {
public:
    // strength: the window whose design temperature field gets the result.
    TFormTra(Context &ctx, TForm2 &strength);

    Container &GroupBox1;
    RadioButton &RadioButton1;  // drum
    RadioButton &RadioButton2;  // collector
    RadioGroup &RadioGroup1;    // drum cases
    RadioGroup &RadioGroup2;    // collector cases
    Container &GroupBox2;
    Label &Label2;
    Edit &Edit2;  // tm, °C
    Label &Label3;
    Edit &Edit3;  // s, mm
    Label &Label4;
    Edit &Edit5;              // Δt, °C
    Edit &Edit4;              // x
    RadioGroup &RadioGroup3;  // inlet of the medium
    Label &Label1;            // the formula used
    Edit &Edit1;              // t, °C
    Button &BitBtn1;

    void Action1Execute();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioGroup3Click();
    void BitBtn1Click();

private:
    TForm2 &strength_;
};

}  // namespace veltra
