/*
 * Lays out the section tab and works out a net area in square metres: the outer shape less a
 * number of equal openings. The constructor places the controls, sets the starting values and then
 * hooks Action12Execute to the fields and to all four radio buttons. A run first checks that no
 * field is empty, then lets the radio buttons decide which second sides can be edited and which
 * area formulas apply. No result is kept outside the controls.
 */
#include "mass/SectionTab.h"

namespace veltra {

namespace {

// The position of "51" is passed by number when ComboBox27 gets its starting text, so inserting a
// size before it means changing that number too.
const std::vector<std::string> kSizes = {"8",   "10",  "15",  "17",  "25",  "32",  "38",
                                         "42",  "48",  "51",  "57",  "63",  "89",  "102",
                                         "108", "127", "133", "159", "219", "273", "325"};

const std::vector<std::string> kCounts = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// A row label from the left edge of its parent across the whole row.
void RowLabel(Form &f, Control &parent, const char *name, const char *caption, int y) {
    // The label sits 3 pixels below y so that its text lines up with a field placed at y itself;
    // callers pass the same y as in the field's bounds. The constructor calls this on the left of
    // a comma operator, which runs before the field on the right is created.
    Label &l = f.add<Label>(&parent, name);
    l.setCaption(caption);
    l.bounds = {6, y + 3, 181, 15};
}

}  // namespace

// The labels of the second-side, count and area rows run under their fields:
// the field covers the long blank run and the unit shows to its right. They
// are made before their fields so the fields lie on top of them.
SectionTab::SectionTab(Form &f, TabSheet &sheet)
    : GroupBox12(f.add<Container>(&sheet, "GroupBox12", Kind::GroupBox)),
      RadioButton1(f.add<RadioButton>(&GroupBox12, "RadioButton1")),
      RadioButton2(f.add<RadioButton>(&GroupBox12, "RadioButton2")),
      ComboBox27((RowLabel(f, GroupBox12, "LabelSectionOuterSize", "Диаметр\\Сторона, мм", 38),
                  f.add<ComboBox>(&GroupBox12, "ComboBox27"))),
      Edit12((RowLabel(f, GroupBox12, "LabelSectionOuterSide",
                       "Вторая сторона                      мм", 62),
              f.add<Edit>(&GroupBox12, "Edit12"))),
      GroupBox13(f.add<Container>(&sheet, "GroupBox13", Kind::GroupBox)),
      RadioButton3(f.add<RadioButton>(&GroupBox13, "RadioButton3")),
      RadioButton4(f.add<RadioButton>(&GroupBox13, "RadioButton4")),
      ComboBox28((RowLabel(f, GroupBox13, "LabelSectionInnerSize", "Диаметр\\Сторона, мм", 38),
                  f.add<ComboBox>(&GroupBox13, "ComboBox28"))),
      Edit9((RowLabel(f, GroupBox13, "LabelSectionInnerSide",
                      "Вторая сторона                       мм", 62),
             f.add<Edit>(&GroupBox13, "Edit9"))),
      ComboBox29((RowLabel(f, GroupBox13, "LabelSectionCount",
                           "Количество                          шт", 86),
                  f.add<ComboBox>(&GroupBox13, "ComboBox29"))),
      Edit13(
          (RowLabel(f, sheet, "LabelSectionArea", "Площадь сечения                     м^2", 212),
           f.add<Edit>(&sheet, "Edit13"))),
      ctx_(f.ctx) {
    GroupBox12.setCaption("Внешняя граница");
    GroupBox12.bounds = {2, 0, 187, 90};
    RadioButton1.setCaption("Круглая");
    RadioButton1.bounds = {6, 16, 70, 18};
    RadioButton2.setCaption("Прямоугольная");
    RadioButton2.bounds = {78, 16, 104, 18};
    ComboBox27.bounds = {122, 38, 60, 21};
    Edit12.bounds = {93, 62, 60, 21};

    GroupBox13.setCaption("Внутренняя граница");
    GroupBox13.bounds = {2, 94, 187, 114};
    RadioButton3.setCaption("Круглая");
    RadioButton3.bounds = {6, 16, 70, 18};
    RadioButton4.setCaption("Прямоугольная");
    RadioButton4.bounds = {78, 16, 104, 18};
    ComboBox28.bounds = {122, 38, 60, 21};
    Edit9.bounds = {93, 62, 60, 21};
    ComboBox29.bounds = {93, 86, 52, 21};

    Edit13.bounds = {101, 212, 62, 21};
    Edit13.setReadOnly(true);
    Edit13.color = Color::InfoBk;

    RadioButton1.setChecked(true);
    RadioButton3.setChecked(true);
    ComboBox27.setItems(kSizes);
    ComboBox27.initText("51", 9);
    ComboBox28.setItems(kSizes);
    ComboBox28.initText("51");
    ComboBox29.setItems(kCounts);
    // Zero openings is the starting state, although the list begins at 1. The net area is then the
    // full outer circle: for 51 mm, pi * 0.051^2 / 4, about 0.00204 m2.
    ComboBox29.initText("0");
    Edit12.setText("1");
    // A round shape has no second side, so the field starts disabled. Its text must still not be
    // empty, or Action12Execute would stop at its first check.
    Edit12.setEnabled(false);
    Edit9.setText("1");
    Edit9.setEnabled(false);

    auto recalc = [this] { Action12Execute(); };
    for (Edit *e : {&Edit12, &Edit9}) e->onChange = recalc;
    for (ComboBox *c : {&ComboBox27, &ComboBox28, &ComboBox29}) c->onChange = recalc;
    for (RadioButton *r : {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4})
        r->onClick = recalc;
}

void SectionTab::Action12Execute() {
    // This comes before the enabling below, so an empty field leaves the old area and the old
    // enabled states in place.
    if (ComboBox27.text().empty() || ComboBox28.text().empty() || ComboBox29.text().empty() ||
        Edit12.text().empty() || Edit9.text().empty())
        return;

    Edit12.setEnabled(!RadioButton1.checked());
    Edit9.setEnabled(!RadioButton3.checked());

    // The second sides are read even while their fields are disabled.
    const double a = ctx_.metres(ComboBox27.text());
    const double b = ctx_.metres(Edit12.text());
    const double c = ctx_.metres(ComboBox28.text());
    const double e = ctx_.metres(Edit9.text());
    // A count, not a length, so it is parsed without the conversion from millimetres.
    const double n = ctx_.parse(ComboBox29.text());

    // For a circle a is the diameter, hence the division by 4. A rectangle of 100 by 50 mm gives
    // 0.1 * 0.05 = 0.005 m2.
    const double f =
        RadioButton1.checked() ? Store(X(kPi) * X(a) * X(a) / X(4)) : Store(X(a) * X(b));
    // The area of one opening times their number: four rectangular openings of 20 by 10 mm take
    // away 0.02 * 0.01 * 4 = 0.0008 m2.
    const double g = RadioButton3.checked() ? Store(X(kPi) * X(c) * X(c) / X(4) * X(n))
                                            : Store(X(c) * X(e) * X(n));
    const double r = Store(X(f) - X(g));

    ctx_.showCut(Edit13, "%9.8s", r);
    ctx_.present(Edit13);
}

}  // namespace veltra
