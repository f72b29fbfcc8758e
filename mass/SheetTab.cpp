/*
 * Builds the sheet tab and computes the mass of a flat plate from thickness, two dimensions and
 * density. The same two fields serve both shapes: length and width for a rectangle, outer and
 * inner diameter for a ring, with Label7 renamed to suit. Materials and densities are two separate
 * lists matched by index. The constructor fills the size lists but gives ComboBox4 and ComboBox5
 * no items; until a density shows, Action4Execute returns without touching the result.
 */
#include "mass/SheetTab.h"

#include "core/Layout.h"

namespace veltra {

namespace {

// The entries carry a decimal comma, and their text goes to ctx_.metres as it stands, typed values
// included.
const std::vector<std::string> kThicknesses = {"0,5", "0,8", "1", "1,2", "1,5", "1,8", "2",  "2,5",
                                               "3",   "3,5", "4", "5",   "6",   "8",   "10", "12"};

// These values also serve as outer diameters when the round shape is chosen. "1000" is at position
// 17 counted from zero, the number given with the starting text.
const std::vector<std::string> kLengths = {
    "20",  "30",  "40",  "50",  "60",  "70",   "80",   "100",  "120",  "140",  "150", "180",
    "190", "200", "220", "250", "500", "1000", "1250", "1500", "2000", "3000", "5000"};

// In the round shape these are inner diameters. A solid disc needs an inner diameter of 0, which
// is not listed and has to be typed. "1000" is at position 19.
const std::vector<std::string> kWidths = {"10",   "20",   "30",   "40",   "50",   "70",   "80",
                                          "100",  "120",  "140",  "150",  "160",  "180",  "200",
                                          "250",  "300",  "400",  "500",  "800",  "1000", "1250",
                                          "1500", "2000", "2500", "3000", "4000", "5000"};

const char *const kReminder[] = {"Лист ОЦ Б-ПН-s ГОСТ 1994-90 / 08кп ГОСТ 14918-80",
                                 "Лист просечно-вытяжной ТУ 51-123/3103-93",
                                 "Лист профилированный  ОЦ с10-1000-0,55 ДСТУ Б.В.2.6-95",
                                 "Лист ромб В-К-ПУ-4 / Ст3кп ГОСТ 8568-77",
                                 "-",
                                 "Лист Б-ПН-s ГОСТ19903-74 / Ст3сп ГОСТ 14637-89",
                                 "Лист Б-ПН-2 ГОСТ 19903-74 / ОК370В ДСТУ 2834-94",
                                 "Лист Б-ПН-20 ГОСТ 19903-74 / 10-В ГОСТ 1050-88",
                                 "Лист Б-ПН-4 ГОСТ 19903-74 / 20 ГОСТ 1577-81",
                                 "Лист Б-ПН-3 ГОСТ 19903-74 / 12Х18Н10Т ГОСТ 5582-75",
                                 "-",
                                 "Паронт ПОН-А-s ГОСТ 481-90",
                                 "Картон асбестовый КАОН-1-s ГОСТ 2850-95"};

}  // namespace

SheetTab::SheetTab(Form &f, TabSheet &sheet)
    : RadioGroup4(f.add<RadioGroup>(&sheet, "RadioGroup4")),
      GroupBox2(f.add<Container>(&sheet, "GroupBox2", Kind::GroupBox)),
      ComboBox3(f.add<ComboBox>(&GroupBox2, "ComboBox3")),
      Label7(f.add<Label>(&GroupBox2, "Label7")),
      ComboBox17(f.add<ComboBox>(&GroupBox2, "ComboBox17")),
      ComboBox18(f.add<ComboBox>(&GroupBox2, "ComboBox18")),
      ComboBox4(f.add<ComboBox>(&GroupBox2, "ComboBox4", ComboBox::Style::DropDownList)),
      ComboBox5(f.add<ComboBox>(&GroupBox2, "ComboBox5", ComboBox::Style::Simple)),
      LabeledEdit1(f.add<Edit>(&sheet, "LabeledEdit1")),
      PopupMenu3(f.addPopup("PopupMenu3")),
      ctx_(f.ctx) {
    RadioGroup4.setCaption("Форма листа");
    RadioGroup4.items = {"Линейная  ", "Круглая     "};
    RadioGroup4.columns = 2;
    RadioGroup4.initIndex(0);
    RadioGroup4.setHint("Прямоугольный или  круглый");
    RadioGroup4.bounds = {2, 0, 187, 38};

    GroupBox2.setCaption("Параметры листа");
    GroupBox2.bounds = {2, 40, 187, 154};
    RowLayout top(f, GroupBox2, 16, 116, 60);
    top.row(ComboBox3, "Толщина,мм", "LabelSheetThick");

    // This is the caption until the first completed run, which replaces it with the one for the
    // chosen shape.
    Label7.setCaption("Длина L,мм      x   Ширина В, мм");
    Label7.fontPixels = 10;
    Label7.bounds = {6, 42, 178, 14};
    ComboBox17.bounds = {6, 57, 84, 21};
    ComboBox18.bounds = {98, 57, 84, 21};

    Label &material = f.add<Label>(&GroupBox2, "LabelSheetMaterial");
    material.setCaption("Материал листа");
    material.bounds = {6, 82, 178, 15};
    ComboBox4.bounds = {6, 97, 176, 21};
    Label &density = f.add<Label>(&GroupBox2, "LabelSheetDensity");
    density.setCaption("Линейная плотность, кг/м^3");
    density.wordWrap = true;
    density.bounds = {6, 121, 110, 28};
    ComboBox5.bounds = {122, 124, 60, 21};

    LabeledEdit1.labelCaption = "Масса листа,кг    ";
    LabeledEdit1.labelPos = Edit::LabelPos::Above;
    LabeledEdit1.bounds = {8, 212, 90, 21};
    LabeledEdit1.setReadOnly(true);
    LabeledEdit1.color = Color::InfoBk;

    ComboBox3.setItems(kThicknesses);
    ComboBox3.initText("3");
    ComboBox17.setItems(kLengths);
    ComboBox17.initText("1000", 17);
    ComboBox18.setItems(kWidths);
    ComboBox18.initText("1000", 19);
    ComboBox4.setHint("см.подсказку / Правая клавиша");
    ComboBox4.popupMenu = &PopupMenu3;
    // The density is set from the material's index, so the field is closed to typing and gets no
    // handler below.
    ComboBox5.setEnabled(false);

    // The "-" entries are numbered as well: the caption after the first of them becomes
    // PopupMenu3_6.
    int n = 0;
    for (const char *caption : kReminder)
        f.addItem(PopupMenu3, "PopupMenu3_" + std::to_string(++n), caption);

    auto recalc = [this] { Action4Execute(); };
    ComboBox3.onChange = recalc;
    ComboBox4.onChange = recalc;
    ComboBox17.onChange = recalc;
    ComboBox18.onChange = recalc;
    RadioGroup4.onClick = recalc;
}

void SheetTab::Action4Execute() {
    // The density guard looks at what the list shows before it is aligned
    // with the material: a list that was never loaded stops the run.
    if (ComboBox3.text().empty() || ComboBox17.text().empty() || ComboBox18.text().empty() ||
        ComboBox5.text().empty())
        return;

    // Must come before the density is parsed, or the mass would use the previous material. It
    // relies on both lists having the same order: the third material takes the third density.
    ComboBox5.setItemIndex(ComboBox4.itemIndex());

    // All three dimensions are turned into metres, so multiplying by kg per cubic metre gives kg
    // directly.
    const double t = ctx_.metres(ComboBox3.text());
    const double b = ctx_.metres(ComboBox17.text());
    const double c = ctx_.metres(ComboBox18.text());
    const double rho = ctx_.parse(ComboBox5.text());

    // Both branches set the mass and the caption together, so the label cannot disagree with the
    // formula used. Any index other than 0 counts as round.
    double m;
    const char *caption;
    if (RadioGroup4.itemIndex() == 0) {
        // A sheet of 3 x 1000 x 1000 mm at a density of 7850 gives 0.003 * 1 * 1 * 7850 = 23.55
        // kg.
        m = Store(X(t) * X(b) * X(c) * X(rho));
        caption = "Длинна L,мм   x   Ширина В, мм";
    } else {
        // Here b is the outer and c the inner diameter, and the difference of their squares times
        // kPi4 is the area of the ring. Diameters of 1000 and 500 mm give a difference of 1 - 0.25
        // = 0.75; equal diameters, such as the two starting values of 1000, give a mass of 0.
        m = Store(X(rho) * (X(b) * X(b) - X(c) * X(c)) * X(kPi4) * X(t));
        caption = "Наружн D,мм   x   Внутрен d,мм";
    }
    Label7.setCaption(caption);

    ctx_.showCut(LabeledEdit1, "%6.5s", m);
    ctx_.present(LabeledEdit1);
}

}  // namespace veltra
