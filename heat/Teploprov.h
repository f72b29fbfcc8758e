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

    Report report() const override;
    Control &reportCommand() override { return ReportButton; }

    static constexpr int kLayers = 7;  // layer rows 1..7 under the header row

    Declaration declaration() const override;
    // The calculation's inputs as the window holds them now.
    HeatLossInput heatInput() const;
    HeatWall wall() const;

private:
    void calculate();
    // What the last calculation read and whether it gave results, for the report.
    CalcRecord record_;
    void clearLayers();
    void clearResults();
    // The last row among 0..7 whose material cell is filled, or -1.
    int lastNamedRow() const;
};

}  // namespace veltra
