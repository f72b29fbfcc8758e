#include "mass/LiningTab.h"

#include "core/Layout.h"
#include "tables/TableFile.h"

namespace veltra {

namespace {

// Densities of the brick mode, kg/m3, by the line picked in ComboBox22.
constexpr int kBrickDensity[] = {2100, 2100, 2000, 2000, 2000, 1900, 1900, 1900, 1900, 1900, 1900,
                                 1900, 1300, 1300, 1300, 1000, 1000, 900,  600,  400,  400,  1000,
                                 800,  800,  700,  500,  1300, 1300, 1100, 1200, 1200, 2500, 2300};
constexpr int kBrickDensityLines = sizeof kBrickDensity / sizeof kBrickDensity[0];

constexpr Extended kJoint = 0.001L;  // m of mortar added to each dimension of a brick

// The number of bricks of volume vb (m3) in the volume v (m3), rounded to the
// nearest whole number, halves to the even one. The count is kept as a double:
// one beyond its range is an overflow.
double BrickCount(double v, double vb) { return Store(RoundEven(X(v) / X(vb))); }

// The view repaints a control's colours when told so.
void Recolor(Control &c, Color color) {
    if (c.color == color) return;
    c.color = color;
    if (c.observer) c.observer(Prop::Colors);
}

}  // namespace

int LiningTab::BrickDensity(int line) {
    return line >= 0 && line < kBrickDensityLines ? kBrickDensity[line] : 0;
}

LiningTab::LiningTab(Form &f, TabSheet &sheet)
    : RadioGroup5(f.add<RadioGroup>(&sheet, "RadioGroup5")),
      GroupBox10(f.add<Container>(&sheet, "GroupBox10", Kind::GroupBox)),
      ComboBox21(f.add<ComboBox>(&GroupBox10, "ComboBox21")),
      Label27(f.add<Label>(&GroupBox10, "Label27")),
      Edit4(f.add<Edit>(&GroupBox10, "Edit4")),
      ComboBox22(f.add<ComboBox>(&GroupBox10, "ComboBox22", ComboBox::Style::Simple)),
      Label29(f.add<Label>(&GroupBox10, "Label29")),
      ComboBox23(f.add<ComboBox>(&GroupBox10, "ComboBox23", ComboBox::Style::Simple)),
      Edit5(f.add<Edit>(&GroupBox10, "Edit5")),
      EditJointCount(f.add<Edit>(&sheet, "EditJointCount")),
      LabeledEdit6(f.add<Edit>(&sheet, "LabeledEdit6")),
      LabeledEdit8(f.add<Edit>(&sheet, "LabeledEdit8")),
      PopupMenu2(f.addPopup("PopupMenu2")),
      N6(f.addItem(PopupMenu2, "N6", "С учетом кладки швов")),
      form_(f),
      sheet_(sheet),
      ctx_(f.ctx) {
    RadioGroup5.setCaption("Расчет");
    RadioGroup5.items = {"массы", "кирпичей"};
    RadioGroup5.columns = 2;
    RadioGroup5.initIndex(0);
    RadioGroup5.bounds = {2, 0, 187, 38};

    GroupBox10.setCaption("Параметры изоляции");
    GroupBox10.popupMenu = &PopupMenu2;
    GroupBox10.bounds = {2, 40, 187, 152};
    Label &material = f.add<Label>(&GroupBox10, "LabelLiningMaterial");
    material.setCaption("Материал");
    material.bounds = {6, 16, 170, 15};
    ComboBox21.bounds = {6, 31, 176, 21};
    Label27.setCaption("Объем изоляции, м^3 ");
    Label27.bounds = {6, 60, 118, 15};
    Edit4.bounds = {124, 57, 58, 21};
    Label &density = f.add<Label>(&GroupBox10, "LabelLiningDensity");
    densityLabel_ = &density;
    density.setCaption("Плотность, кг/м^3");
    density.bounds = {6, 84, 118, 15};
    ComboBox22.bounds = {124, 81, 58, 21};
    Label29.setCaption("Объем кирпича, cм^3");
    Label29.bounds = {6, 108, 118, 15};
    ComboBox23.bounds = {124, 105, 58, 21};
    // The joint volume is written uncut: the whole width of the group.
    Edit5.bounds = {6, 129, 176, 21};

    LabeledEdit6.labelCaption = "Масса, кг                    ";
    LabeledEdit6.labelPos = Edit::LabelPos::Above;
    LabeledEdit6.bounds = {8, 212, 58, 21};
    LabeledEdit8.labelCaption = "Кол-во кирпичей, шт  ";
    LabeledEdit8.labelPos = Edit::LabelPos::Above;
    // The count with joints stands beside the bare count, under its label.
    LabeledEdit8.bounds = {72, 212, 54, 21};
    EditJointCount.bounds = {129, 212, 54, 21};
    for (Edit *e : {&LabeledEdit6, &LabeledEdit8, &EditJointCount}) {
        e->setReadOnly(true);
        e->color = Color::InfoBk;
    }

    Edit4.setText("1");
    ComboBox22.color = Color::ScrollBar;
    Label29.setEnabled(false);
    ComboBox23.setEnabled(false);
    ComboBox23.setHint("Объем кирпича");
    Edit5.setText("1");
    Edit5.setHint("Объем кирпича с учетом кладки шва");
    Edit5.setVisible(false);
    EditJointCount.setHint("Кол-во кирпичей с учетом кладки швов, шт");
    EditJointCount.setVisible(false);
    EditJointCount.setEnabled(false);
    LabeledEdit8.setEnabled(false);
    N6.autoCheck = true;

    auto recalc = [this] { Action9Execute(); };
    ComboBox21.onChange = recalc;
    Edit4.onChange = recalc;
    ComboBox22.onChange = recalc;
    ComboBox22.onClick = recalc;
    ComboBox22.onExit = recalc;
    RadioGroup5.onClick = [this] { RadioGroup5Click(); };
    N6.onClick = [this] { N6Click(); };
}

void LiningTab::RadioGroup5Click() {
    const std::string &base = ctx_.baseDir;
    if (RadioGroup5.itemIndex() == 0) {
        ComboBox21.setItems(ctx_.local(LoadTable(base, "tabl\\obmurovka.tbf")));
        ComboBox21.setItemIndex(0);
        ComboBox22.setItems(ctx_.local(LoadTable(base, "tabl\\obmurovka_m.tbf")));
        ComboBox22.setItemIndex(0);
        ComboBox22.setStyle(ComboBox::Style::Simple);
        Recolor(ComboBox22, Color::ScrollBar);
        ComboBox22.setBounds({124, 81, 58, 21});
        densityLabel_->setVisible(true);
        Label29.setEnabled(false);
        ComboBox23.setEnabled(false);
        LabeledEdit8.setEnabled(false);
        EditJointCount.setEnabled(false);
    } else {
        // The brick lists open on their second line.
        ComboBox21.setItems(ctx_.local(LoadTable(base, "tabl\\kirpich.tbf")));
        ComboBox21.setItemIndex(1);
        ComboBox23.setItems(ctx_.local(LoadTable(base, "tabl\\kirpich_v.tbf")));
        ComboBox23.setItemIndex(1);
        ComboBox22.setItems(ctx_.local(LoadTable(base, "tabl\\kirpich_ro.tbf")));
        ComboBox22.setItemIndex(1);
        ComboBox22.setStyle(ComboBox::Style::DropDown);
        Recolor(ComboBox22, Color::Window);
        // A brick's density item names the brick and its unit
        // ("Шамот ША  2100 кг/м^3"): the list takes the whole row.
        densityLabel_->setVisible(false);
        ComboBox22.setBounds({6, 81, 176, 21});
        Label29.setEnabled(true);
        ComboBox23.setEnabled(true);
        LabeledEdit8.setEnabled(true);
        EditJointCount.setEnabled(true);
    }
}

void LiningTab::Action9Execute() {
    const double V = ctx_.parse(Edit4.text());
    double rho;
    if (RadioGroup5.itemIndex() == 0) {
        ComboBox22.setItemIndex(ComboBox21.itemIndex());
        rho = ctx_.parse(ComboBox22.text());
    } else {
        ComboBox23.setItemIndex(ComboBox21.itemIndex());
        const double vb = Store(X(ctx_.toFloat(ComboBox23.text())) / 1000000);
        ctx_.showCut(LabeledEdit8, "%6.5s", BrickCount(V, vb));

        // The line picked in ComboBox22 selects the density; its text is not read.
        const int line = ComboBox22.itemIndex();
        rho = BrickDensity(line);
        if (rho == 0) throw Error("Для выбранной строки плотность не задана");
        ComboBox22.setHint("Плотность " + ctx_.toStr(rho) + " кг/м^3");
    }
    const double m = Store(X(rho) * X(V));
    ctx_.showCut(LabeledEdit6, "%6.5s", m);
    ctx_.present(LabeledEdit6);

    if (RadioGroup5.itemIndex() != 0 && N6.checked()) jointCount();
}

// The count with joints: the lining volume over the joint volume of Edit5.
void LiningTab::jointCount() {
    const double V = ctx_.parse(Edit4.text());
    const double vj = Store(X(ctx_.toFloat(Edit5.text())) / 1000000);
    ctx_.showCut(EditJointCount, "%6.5s", BrickCount(V, vj));
}

void LiningTab::N6Click() {
    if (!N6.checked()) {
        Edit5.setVisible(false);
        EditJointCount.setVisible(false);
        Label27.setCaption("Объем изоляции, м^3");
        return;
    }
    if (auto *pages = dynamic_cast<PageControl *>(sheet_.parent())) pages->setActivePage(&sheet_);
    RadioGroup5.setItemIndex(1);
    Edit5.setVisible(true);
    EditJointCount.setVisible(true);
    form_.setFocus(&Edit5);

    // The brick name carries its three dimensions in mm at characters 6-8,
    // 10-12 and 14-16, e.g. "ШБ-8 250х124х065 ...".
    const std::string name = Utf8Left(ComboBox21.text(), 16);
    const double a = ctx_.metres(Utf8Mid(name, 5, 3));
    const double b = ctx_.metres(Utf8Mid(name, 9, 3));
    const double c = ctx_.metres(Utf8Mid(name, 13, 3));
    const double vj = Store((X(a) + X(kJoint)) * (X(b) + X(kJoint)) * (X(c) + X(kJoint)));
    Edit5.setText(ctx_.toStr(X(vj) * X(1000000)));
    jointCount();
}

}  // namespace veltra
