#pragma once
// The right panel of the wall strength window: the strength coefficient φ of a
// wall weakened by a row of holes. It adds its controls to the window under
// the parent it is given, like a tab of the main window, and writes the
// coefficient it finds into the window's coefficient field.
#include "core/Context.h"
#include "core/Form.h"
#include "report/Declaration.h"
#include "strength/WallStrength.h"

namespace veltra {

struct HoleView;

class HoleRowPanel {
public:
    // coefficient: the field that receives φ.
    HoleRowPanel(Form &form, Control *parent, Edit &coefficient);

    Container &GroupBox2;
    RadioGroup &RadioGroup1;  // hole layout
    Container &GroupBox5;
    RadioButton &RadioButton1;  // longitudinal
    RadioButton &RadioButton2;  // transverse
    RadioButton &RadioButton3;  // oblique
    CheckBox &CheckBox1;
    Image &Image2;
    Label &Label8;
    Edit &Edit2;
    Label &Label9;
    Edit &Edit3;
    Label &Label10;
    Edit &Edit4;
    Label &Label11;
    Edit &Edit5;
    Label &Label13;
    Edit &Edit6;
    Label &Label12;
    Edit &Edit7;
    Label &Label14;
    Edit &Edit8;
    Label &Label6;
    Edit &Edit9;
    Button &Button1;

    void RadioGroup1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void Button1Click();

    // The last calculation that wrote φ: the layout, the labelled inputs it
    // read (symbol and text) and the values on the way.
    using Calculation = HoleRow;
    const Calculation &lastCalculation() const { return last_; }
    // After a calculation file or the session has filled the panel: the
    // calculation that gave the coefficient the window shows, made again from
    // the panel's inputs (nothing when they no longer give it), for the report.
    void recallCalculation(const std::string &shown);
    // The report's section on φ (heading, inputs, formulas).
    void addToReport(Report &r) const;
    // The panel's inputs, for its window's declaration: files keep them; the
    // wall calculation reads only the φ they give.
    std::vector<DeclaredInput> declaredInputs() const;

private:
    Calculation last_;
    // The coefficient of the chosen layout from the panel's inputs (layout
    // -1 for a layout without a formula); a field that is no number throws.
    Calculation compute() const;
    void showPicture(const HoleView &v);
    void showRows(const HoleView &v);
    void showLayout(const HoleView &v) {
        showPicture(v);
        showRows(v);
    }
    Label &rowLabel(int row);
    Edit &rowEdit(int row);

    Edit &coefficient_;
    Context &ctx_;
};

}  // namespace veltra
