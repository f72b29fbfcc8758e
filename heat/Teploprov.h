#pragma once
// The heat conduction window: heat loss through a hot wall (flat, pipe or
// rectangular box) covered by up to seven layers of insulation, with the
// volume and surface of every layer.
#include "core/Context.h"
#include "core/Form.h"
#include "heat/HeatLoss.h"
#include "report/Declaration.h"

namespace veltra {

class Tteploprov : public Form, public Reportable, public Declared {
public:
    explicit Tteploprov(Context &ctx);

    // Wall kind.
    Container &GroupBox1;
    RadioButton &RadioButton1;  // flat
    RadioButton &RadioButton2;  // cylindrical (pipe)
    RadioButton &RadioButton3;  // rectangular box

    // The hot wall.
    Container &GroupBox2;
    Label &Label1;
    ComboBox &ComboBox3;  // Tw, wall surface temperature, C
    Label &Label2;
    ComboBox &ComboBox4;  // Dp, outer pipe diameter, mm
    Label &Label3;
    Edit &Edit9;   // L, length, mm
    Edit &Edit10;  // W, width, mm
    Edit &Edit11;  // H, height, mm

    // The outer surface.
    Container &GroupBox3;
    Label &Label4;
    Edit &Edit3;  // To, estimated outer surface temperature, C
    Label &Label6;
    Edit &Edit1;          // Ta, ambient air temperature, C
    ComboBox &ComboBox1;  // calculation mode (fixed: with convection)

    // Insulation layers.
    Container &GroupBox4;
    Label &Label5;
    ComboBox &ComboBox2;  // material of the next layer
    Edit &Edit5;          // lambda of the next layer, W/(m K)
    Edit &Edit6;          // thickness of the next layer, mm
    Button &Button1;
    Grid &StringGrid1;
    Label &Label7;
    Edit &Edit8;  // mean design temperature of the insulation, C
    Label &Label8;

    // Results.
    Container &GroupBox5;
    Label &Label9;
    Edit &Edit2;  // R, thermal resistance
    Label &Label10;
    Label &Label11;
    Edit &Edit4;  // q, mean heat flux
    Label &Label12;
    Label &Label13;
    Edit &Edit7;  // t, design temperature of the outer surface
    Label &Label14;
    Label &Label15;
    Edit &Edit12;  // F, insulation surface under the cladding
    Label &Label16;
    Button &BitBtn3;

    // Insulation design: λ at the layers' temperatures, the surface
    // temperature found, the total and yearly loss.
    Container &GroupBox6;
    CheckBox &CheckBox1;  // λ of a layer from its material's formula at its mean temperature
    CheckBox &CheckBox2;  // the outer surface temperature from the balance at the surface
    Label &Label17;
    Edit &Edit13;  // hours of operation per year
    Label &Label18;
    Edit &Edit14;  // Q, total heat loss, W
    Label &Label19;
    Edit &Edit15;  // yearly loss, GJ
    Label &Label20;
    Edit &Edit16;  // yearly loss, Gcal

    // The thickness of one layer for a target surface temperature.
    Container &GroupBox7;
    Label &Label21;
    ComboBox &ComboBox5;  // the layer: its row in the list, 1..7
    Label &Label22;
    Edit &Edit17;  // the target outer surface temperature, C
    Label &Label23;
    Edit &Edit18;  // the step the thickness is rounded up to, mm (empty: none)
    Button &Button2;
    Label &Label24;
    Edit &Edit19;  // the thickness found, mm
    Label &Label25;
    Edit &Edit20;  // the surface temperature at that thickness, C
    // Not shown: the λ typed for the rows whose cell shows the λ used, one
    // "row<TAB>text" line each, so that files and the session keep it too.
    Memo &TypedLambdas;

    Container &Panel1;
    Button &BitBtn1;
    Button &ReportButton;  // "Отчет..." (Ctrl+P)

    PopupMenu &PopupMenu1;
    MenuItem &N1, &N2;

    // Handlers.
    void FormCreate();
    void Button1Click();  // add a layer
    void BitBtn2Click();  // calculate
    void N1Click();       // clear the current layer row
    void N2Click();       // clear all layers
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void BitBtn1Click();  // close
    void ReportButtonClick();
    void CheckBox1Click();  // λ from the materials' formulas on or off
    void Button2Click();    // find the thickness of the chosen layer

    Report report() const override;
    Control &reportCommand() override { return ReportButton; }

    static constexpr int kLayers = 7;  // layer rows 1..7 under the header row

    Declaration declaration() const override;
    // The calculation's inputs as the window holds them now.
    HeatLossInput heatInput() const;
    HeatWall wall() const;

private:
    void calculate();
    // The design inputs as a window starts: what a calculation file written
    // before them does not hold.
    void resetDesign();
    bool quiet_ = false;  // while resetting: the option handlers do not recompute
    // A λ cell that shows the λ used keeps the typed text here, by row, and
    // gets it back when the option is switched off (unless the user changed
    // the cell meanwhile).
    struct SwappedLambda {
        bool on = false;
        std::string typed, shown;
    };
    SwappedLambda swapped_[kLayers + 1];
    void showLambdasUsed(const HeatLoss &h, const HeatLossInput &in);
    void restoreTypedLambdas();
    void forgetRow(int row) {
        swapped_[row] = {};
        keepTypedLambdas();
    }
    void keepTypedLambdas();   // swapped_ into TypedLambdas
    void adoptTypedLambdas();  // TypedLambdas, as a file brought it, into swapped_
    void clearThickness();
    // The last thickness found, for the report.
    struct Thickness {
        bool done = false;
        std::vector<std::string> inputs;  // what it read, to tell a stale one
        int row = 0;
        std::string name, target, step;
        ThicknessResult r;
    } thickness_;
    std::vector<std::string> thicknessInputs() const;
    // What the last calculation read and whether it gave results, for the report.
    CalcRecord record_;
    void clearLayers();
    void clearResults();
    // The last row among 0..7 whose material cell is filled, or -1.
    int lastNamedRow() const;
};

}  // namespace veltra
