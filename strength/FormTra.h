#pragma once
// The design wall temperature of a drum or collector from the temperature of
// the medium, the wall thickness and, for collectors, the temperature spread
// and the mixing coefficient. "Применить" passes the result to the design
// temperature field of the wall strength window.
#include "core/Context.h"
#include "core/Form.h"
#include "report/Declaration.h"
#include "strength/WallTemperature.h"

namespace veltra {

class TForm2;

class TFormTra : public Form, public Reportable, public Declared {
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
    Button &ReportButton;  // "Отчет..." (Ctrl+P)

    void Action1Execute();
    void ReportButtonClick();

    Report report() const override;
    Control &reportCommand() override { return ReportButton; }
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioGroup3Click();
    void BitBtn1Click();

    Declaration declaration() const override;
    // The calculation's inputs as the window holds them now.
    WallTemperatureInput temperatureInput() const;

private:
    void calculate();
    // What the last calculation read and whether it gave a result, for the report.
    CalcRecord record_;
    TForm2 &strength_;
};

}  // namespace veltra
