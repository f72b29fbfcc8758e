#include "mass/PlatformTab.h"

#include "core/Layout.h"

namespace veltra {

namespace {

constexpr double kChannel10 = 8.59;  // kg/m, channel No 10
constexpr double kChannel12 = 10.4;  // kg/m, channel No 12
constexpr Extended kDeckDensity = 12050;
constexpr Extended kDeckThickness = 0.004L;  // m
constexpr Extended kAngle = 3.9L;            // kg per metre of width
constexpr Extended kAngleStep = 0.8L;        // m

}  // namespace

PlatformTab::PlatformTab(Form &f, TabSheet &sheet)
    : RadioGroup2(f.add<RadioGroup>(&sheet, "RadioGroup2")),
      GroupBox7(f.add<Container>(&sheet, "GroupBox7", Kind::GroupBox)),
      ComboBox10(f.add<ComboBox>(&GroupBox7, "ComboBox10")),
      ComboBox13(f.add<ComboBox>(&GroupBox7, "ComboBox13")),
      ComboBox11(f.add<ComboBox>(&GroupBox7, "ComboBox11", ComboBox::Style::DropDownList)),
      ComboBox12(f.add<ComboBox>(&GroupBox7, "ComboBox12", ComboBox::Style::DropDownList)),
      Edit7(f.add<Edit>(&sheet, "Edit7")),
      Edit8(f.add<Edit>(&sheet, "Edit8")),
      ctx_(f.ctx) {
    RadioGroup2.setCaption("Тип помоста");
    RadioGroup2.items = {"Площадка", "Вылетной                   "};
    RadioGroup2.columns = 2;
    RadioGroup2.initIndex(0);
    RadioGroup2.bounds = {2, 0, 187, 38};

    GroupBox7.bounds = {2, 40, 187, 112};
    RowLayout rows(f, GroupBox7, 12, 78, 98);
    rows.row(ComboBox10, "Ширина В,мм ", "LabelPlatformWidth");
    rows.row(ComboBox13, "Длина  L,мм ", "LabelPlatformLength");
    rows.row(ComboBox11, "Швеллер №", "LabelPlatformChannel");
    // The deck names are long: a short label and a wide list.
    rows.row(ComboBox12, "Настил", "LabelPlatformDeck");
    ComboBox12.bounds.x = 48;
    ComboBox12.bounds.w = 134;

    RowLayout out(f, sheet, 160, 142, 33, 25, 8);
    out.row(Edit7, "Кол-во уголков жесткости", "LabelPlatformAngles");
    out.row(Edit8, "Масса, кг", "LabelPlatformMass");
    Edit8.bounds.x -= 30;
    Edit8.bounds.w += 30;
    for (Edit *e : {&Edit7, &Edit8}) {
        e->setReadOnly(true);
        e->color = Color::InfoBk;
    }

    ComboBox10.setItems({"650", "850"});
    ComboBox10.initText("850", 1);
    ComboBox13.setItems({"500", "800", "1000", "2000", "3000", "4000", "5000"});
    ComboBox13.initText("1000", 2);
    ComboBox11.setItems({"№10  100*46", "№12  120*52"});
    ComboBox11.setItemIndex(0);
    ComboBox12.setItems({"Сталь рифленная", "Решетчатый"});
    ComboBox12.setItemIndex(0);
    ComboBox12.setEnabled(false);

    auto recalc = [this] { Action1Execute(); };
    for (ComboBox *c : {&ComboBox10, &ComboBox13, &ComboBox11, &ComboBox12}) c->onChange = recalc;
    RadioGroup2.onClick = recalc;
}

void PlatformTab::Action1Execute() {
    const double B = ctx_.metres(ComboBox10.text());
    const double L = ctx_.metres(ComboBox13.text());

    // The frame runs along all four edges, or along three for a cantilever.
    const double P =
        RadioGroup2.itemIndex() == 0 ? Store((X(B) + X(L)) * X(2)) : Store(X(2) * X(L) + X(B));
    const double A = Store(X(B) * X(L));
    const double q = ComboBox11.itemIndex() == 0 ? kChannel10 : kChannel12;

    // One stiffening angle per 0.8 m of length, less one; the quotient is
    // rounded to the nearest whole number, halves to the even one.
    const Extended n = RoundEven(X(L) / X(kAngleStep)) - 1;
    ctx_.showCut(Edit7, "%0.1s", n);

    const double m =
        Store(X(P) * X(q) + X(A) * X(kDeckDensity) * X(kDeckThickness) + X(n) * X(B) * X(kAngle));
    ctx_.showCut(Edit8, "%6.5s", m);
    ctx_.present(Edit8);
}

}  // namespace veltra
