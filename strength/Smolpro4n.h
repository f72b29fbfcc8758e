#pragma once
// The strength coefficient of a shell wall weakened by simple holes of one
// diameter in a longitudinal or transverse row: row or single hole, the
// parameter z of a single hole, and warnings for holes standing too close.
#include "core/Context.h"
#include "core/Form.h"
#include "report/Declaration.h"
#include "strength/SimpleHoles.h"

namespace veltra {

class Tsmolpro4n : public Form, public Reportable, public Declared {
public:
    explicit Tsmolpro4n(Context &ctx);

    RadioGroup &RadioGroup1;  // row direction
    Container &GroupBox1;
    Label &Label4a;
    ComboBox &ComboBox4;  // D, mm
    Label &Label1;
    ComboBox &ComboBox6;  // s, mm
    Label &Label2;
    ComboBox &ComboBox1;  // d, mm
    Label &Label3;
    ComboBox &ComboBox2;  // t, mm
    Label &Label4;
    ComboBox &ComboBox3;  // b, mm (never enabled)
    Label &Label5;
    ComboBox &ComboBox5;  // c, mm
    Container &GroupBox2;
    Label &Label7;
    Edit &Edit2;  // z
    Label &Label6;
    Edit &Edit1;  // φ
    Container &Panel1;
    Button &BitBtn1;
    Button &ReportButton;  // "Отчет..." (Ctrl+P)

    void Action1Execute();
    void BitBtn1Click();
    void ReportButtonClick();

    Report report() const override;
    Control &reportCommand() override { return ReportButton; }

    Declaration declaration() const override;
    // The calculation's inputs as the window holds them now.
    SimpleHolesInput holesInput() const;

private:
    void calculate();
    // What the last calculation read, showed and whether it gave results, for the report.
    CalcRecord record_;
};

}  // namespace veltra
