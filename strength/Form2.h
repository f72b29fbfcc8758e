#pragma once
// The wall strength window: design and minimum wall thickness, reduced stress
// or allowable pressure of a drum or collector shell (left panel), and the
// strength coefficient of a wall weakened by a row of holes (right panel,
// GroupBox2), which is written into the coefficient field of the left panel.
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/Form.h"
#include "report/Declaration.h"
#include "strength/HoleRowPanel.h"
#include "strength/WallStrength.h"

namespace veltra {

class TForm2 : public Form, public Reportable, public Declared {
public:
    explicit TForm2(Context &ctx);
    // The window a double click on the design temperature opens.
    void setTemperatureWindow(Form &w) { temperature_ = &w; }

    // Left panel: inputs. Each row label is created before its controls, so
    // the controls lie over the blanks of the label text.
    Container &GroupBox1;
    RadioGroup &RadioGroup2;  // calculation type
    Label &Label1a;
    ComboBox &ComboBox1;  // pressure kind (a record only)
    ComboBox &ComboBox3;  // p, MPa
    Label &Label4a;
    ComboBox &ComboBox4;  // D, mm
    Label &Label1;
    ComboBox &ComboBox6;  // s, mm
    Label &Label5a;
    ComboBox &ComboBox5;  // material (a record only)
    Label &Label6a;
    Edit &Edit2a;  // design wall temperature (a record only)
    Label &Label7a;
    ComboBox &ComboBox7;  // allowable stress kind (a record only)
    Edit &Edit3a;         // [σ], MPa
    Label &Label8a;
    Label &Label2a;
    ComboBox &ComboBox2;  // strength coefficient kind
    Label &Label3a;
    Edit &Edit1;  // φ
    Label &Label9a;
    Label &LabelCC;
    ComboBox &ComboBox8;  // c1, mm
    ComboBox &ComboBox9;  // c2, mm
    // Left panel: results.
    Container &GroupBox3;
    Label &Label2;
    Edit &Edit10;  // Sr, mm
    Label &Label3;
    Edit &Edit11;  // S, mm
    Label &Label4;
    Edit &Edit12;  // [p], MPa
    Label &Label5;
    Edit &Edit13;  // reduced stress, MPa

    // Right panel: the strength coefficient of a wall weakened by a row of holes.
    HoleRowPanel holes;

    Container &Panel1;
    Button &BitBtn1;
    Button &ReportButton;  // "Отчет..." (Ctrl+P)
    StatusBar &StatusBar1;

    // Allowable stress reference of Edit3a.
    PopupMenu &PopupMenu1;
    MenuItem &N081012K1, &N2020K1, &N160921, &N1, &N12121, &N151221, &N1211, &N2, &N1218100816921;
    MenuItem &N3, &N4;  // heading of the temperature column
    MenuItem &N1001, &N2001, &N2501, &N2751, &N3001, &N321, &N3401, &N3501, &N3601, &N3801, &N4001;
    MenuItem &N5, &N6;  // heading of the stress column (a new menu column)
    MenuItem &N1471, &N1401, &N1321, &N1261, &N1191, &N1141, &N1091, &N1061, &N1031, &N971, &N921;
    // The design wall temperature field's menu: its calculation window (also
    // F4 or Alt+Down in the field, and a double click on it).
    PopupMenu &TempMenu;
    MenuItem &TempCalc;

    // Wall strength.
    void Action1Execute();
    void RadioGroup2Click();
    void ComboBox2Change();
    void Edit2aDblClick();
    void BitBtn1Click();
    void N1471Click();
    void N1401Click();
    void N1321Click();
    void N1261Click();
    void N1191Click();
    void N1141Click();
    void N1091Click();
    void N1061Click();
    void N1031Click();
    void N971Click();
    void N921Click();
    void ReportButtonClick();

    Report report() const override;
    Control &reportCommand() override { return ReportButton; }

    Declaration declaration() const override;
    // The calculation's inputs as the window holds them now.
    WallStrengthInput wallInput() const;

private:
    // What the last calculation read and whether it gave results, for the report.
    CalcRecord record_;
    void calculate();
    // [σ] picked from the reference: the stress text and its temperature.
    std::string pickedStress_, pickedTemperature_;
    void pickStress(const char *stress, const char *temperature);

    MenuItem &emptyItem(MenuItem &parent, const char *name);

    Form *temperature_ = nullptr;
};

}  // namespace veltra
