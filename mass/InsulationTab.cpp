/*
 * Computes how much insulation and cladding a straight pipe takes, from its diameter, the layer
 * thickness, the length and the insulation density. The constructor builds both groups from small
 * tables that pair a control with its caption, sets the starting values and then connects the four
 * inputs to Action15Execute. That method converts the inputs, derives the diameter over the
 * insulation and writes the four results. Nothing is kept between runs except the texts in the
 * controls.
 */
#include "mass/InsulationTab.h"

namespace veltra {

namespace {

// The list ends with an empty entry; picking it leaves no diameter, and Action15Execute returns at
// its first check.
const std::vector<std::string> kDiameters = {"8",   "10",  "12",  "15",  "17",  "22",  "25",  "27",
                                             "30",  "32",  "36",  "38",  "40",  "42",  "48",  "51",
                                             "57",  "60",  "63",  "76",  "89",  "102", "108", "122",
                                             "129", "133", "159", "219", "273", "325", ""};

const std::vector<std::string> kThicknesses = {"20", "30", "40",  "50",  "60",
                                               "70", "80", "100", "120", "150"};

}  // namespace

InsulationTab::InsulationTab(Form &f, TabSheet &sheet)
    : GroupBox19(f.add<Container>(&sheet, "GroupBox19", Kind::GroupBox)),
      ComboBox33(f.add<ComboBox>(&GroupBox19, "ComboBox33")),
      ComboBox34(f.add<ComboBox>(&GroupBox19, "ComboBox34")),
      Edit67(f.add<Edit>(&GroupBox19, "Edit67")),
      Edit68(f.add<Edit>(&GroupBox19, "Edit68")),
      GroupBox20(f.add<Container>(&sheet, "GroupBox20", Kind::GroupBox)),
      Edit69(f.add<Edit>(&GroupBox20, "Edit69")),
      Edit70(f.add<Edit>(&GroupBox20, "Edit70")),
      Edit71(f.add<Edit>(&GroupBox20, "Edit71")),
      Edit72(f.add<Edit>(&GroupBox20, "Edit72")),
      ctx_(f.ctx) {
    // The results are written in full, up to 19 characters: each field takes
    // the whole width under its label. The labels use a slightly smaller
    // font so that everything fits the tab.
    GroupBox19.setCaption("Исходные данные");
    GroupBox19.bounds = {2, 0, 187, 105};
    // The common base pointer lets combo boxes and edits share one loop; the order here is the
    // order on screen.
    const std::pair<Control *, const char *> inputs[] = {{&ComboBox33, "Диаметр трубы, мм"},
                                                         {&ComboBox34, "Толщина изоляции, мм"},
                                                         {&Edit67, "Длина  трубы, мм"},
                                                         {&Edit68, "Плотность изол, кг/м.куб "}};
    // Rows start at 16 and step by 22, so the fourth field ends at 82 + 21 = 103, just inside the
    // group's height of 105.
    int n = 0, y = 16;
    for (const auto &[c, caption] : inputs) {
        Label &l = f.add<Label>(&GroupBox19, "LabelInsulationInput" + std::to_string(++n));
        l.setCaption(caption);
        l.fontPixels = 10;
        l.bounds = {6, y + 3, 122, 15};
        c->bounds = {128, y, 54, 21};
        y += 22;
    }

    GroupBox20.bounds = {2, 106, 187, 132};
    const std::pair<Edit *, const char *> results[] = {{&Edit69, "Площать изоляции, м.кв"},
                                                       {&Edit70, "Объем изоляции, м.куб"},
                                                       {&Edit71, "Масса изоляции, кг"},
                                                       {&Edit72, "Площадь обшивки, м.кв"}};
    // Both counters start again for the second group. A result takes 12 for its label and 19 for
    // its field, so four of them end at 3 + 4 · 31 = 127 of 132.
    n = 0;
    y = 3;
    for (const auto &[e, caption] : results) {
        Label &l = f.add<Label>(&GroupBox20, "LabelInsulationResult" + std::to_string(++n));
        l.setCaption(caption);
        l.fontPixels = 10;
        l.bounds = {6, y, 176, 12};
        e->bounds = {6, y + 12, 176, 19};
        e->setReadOnly(true);
        e->color = Color::InfoBk;
        y += 31;
    }

    ComboBox33.setItems(kDiameters);
    // 26 is the position of "159" in kDiameters counted from 0, as 4 is that of "60" in
    // kThicknesses; both change if the lists do.
    ComboBox33.initText("159", 26);
    ComboBox34.setItems(kThicknesses);
    ComboBox34.initText("60", 4);
    Edit67.setText("1000");
    Edit68.setText("100");

    auto recalc = [this] { Action15Execute(); };
    ComboBox33.onChange = recalc;
    Edit67.onChange = recalc;
    ComboBox34.onChange = recalc;
    Edit68.onChange = recalc;
}

// An empty field ends the run and leaves all four old results standing, since they are written
// only at the end. Fields before the empty one have been converted by then.
void InsulationTab::Action15Execute() {
    // Each field is looked at right before it is read.
    if (ComboBox33.text().empty()) return;
    const double D = ctx_.metres(ComboBox33.text());
    if (ComboBox34.text().empty()) return;
    const double t = ctx_.metres(ComboBox34.text());
    if (Edit67.text().empty()) return;
    const double L = ctx_.metres(Edit67.text());
    if (Edit68.text().empty()) return;
    const double rho = ctx_.parse(Edit68.text());

    // The layer lies on both sides of the pipe: 159 mm with 60 mm of insulation gives 0.279 m.
    const X outer = X(2) * X(t) + X(D);
    // This is the surface of the bare pipe under the insulation: π · 0.159 · 1 = 0.4995 m2 for one
    // metre.
    const double S = Store(X(kPi) * X(D) * X(L));
    // Ring area times length: (0.279² − 0.159²) · π / 4 · 1 = 0.04128 m3, or 4.128 kg at 100
    // kg/m3.
    const double V = Store((outer * outer - X(D) * X(D)) * X(kPi) / X(4) * X(L));
    const double M = Store(X(V) * X(rho));
    // The cladding lies over the insulation, so it takes the outer diameter: π · 0.279 · 1 =
    // 0.8765 m2.
    const double Sc = Store(outer * X(kPi) * X(L));

    Edit69.setText(ctx_.toStr(S));
    Edit70.setText(ctx_.toStr(V));
    Edit71.setText(ctx_.toStr(M));
    Edit72.setText(ctx_.toStr(Sc));
}

}  // namespace veltra
