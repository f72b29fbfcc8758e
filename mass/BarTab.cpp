/*
 * Works out the mass of a solid bar from its size, length and density, and sets up the controls
 * that feed the sum. The constructor places the controls, gives the size and length their starting
 * texts and connects the handlers last. A change of section, size, length, material or density
 * then runs Action2Execute, which reads the controls afresh. The material and density lists are
 * tied by line number, so they must keep the same order.
 */
#include "mass/BarTab.h"

#include "core/Layout.h"

namespace veltra {

namespace {

// The round section is worked out with 3.14, not with pi.
constexpr Extended k314 = 3.14L;

const std::vector<std::string> kSizes = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "10", "12",
                                         "14", "16", "20", "30", "40", "50", "60", "80", "100"};

const char *const kReminder[] = {"Квадрат 10 ГОСТ 2591-88 / 20 ГОСТ 1050-88",
                                 "Квадрат 55-В ГОСТ 2591-88 / Ст3сп ГОСт 535-88",
                                 "Квадрат В-14 ГОСТ 8559-75 / 10-В ГОСТ 1050-88",
                                 "-",
                                 "Круг 12-В ГОСТ 2590-88 / 12Х18Н10Т ГОСТ 5949-75",
                                 "Круг 16-В ГОСТ 2590-88 / Ст3сп ГОСТ 535-88",
                                 "Круг 50-В ГОСТ 2590-88 / 10 ГОСТ 1050-88"};

}  // namespace

// Members are initialised in the order of their declaration in the class, so each group box must
// stay declared before the controls that take it as parent.
BarTab::BarTab(Form &f, TabSheet &sheet)
    : RadioGroup1(f.add<RadioGroup>(&sheet, "RadioGroup1")),
      GroupBox5(f.add<Container>(&sheet, "GroupBox5", Kind::GroupBox)),
      ComboBox8(f.add<ComboBox>(&GroupBox5, "ComboBox8")),
      LabeledEdit4(f.add<Edit>(&GroupBox5, "LabeledEdit4")),
      ComboBox19(f.add<ComboBox>(&GroupBox5, "ComboBox19")),
      ComboBox20(f.add<ComboBox>(&GroupBox5, "ComboBox20", ComboBox::Style::Simple)),
      GroupBox6(f.add<Container>(&sheet, "GroupBox6", Kind::GroupBox)),
      LabeledEdit3(f.add<Edit>(&GroupBox6, "LabeledEdit3")),
      PopupMenu6(f.addPopup("PopupMenu6")),
      ctx_(f.ctx) {
    RadioGroup1.setCaption("Тип  ");
    RadioGroup1.items = {"круг ", "квадрат"};
    RadioGroup1.columns = 2;
    RadioGroup1.initIndex(0);
    RadioGroup1.setHint("см.подсказку");
    RadioGroup1.popupMenu = &PopupMenu6;
    RadioGroup1.bounds = {2, 0, 187, 38};

    GroupBox5.setCaption("Параметры круга/квадрата");
    GroupBox5.bounds = {2, 40, 187, 142};
    RowLayout rows(f, GroupBox5, 16, 118, 58);
    rows.row(ComboBox8, "Диаметр\\Сторона, мм", "LabelBarSize");
    LabeledEdit4.labelCaption = "Длинна, мм           ";
    LabeledEdit4.labelPos = Edit::LabelPos::Above;
    LabeledEdit4.bounds = {6, 56, 80, 21};
    Label &material = f.add<Label>(&GroupBox5, "LabelBarMaterial");
    material.setCaption("Материал");
    material.bounds = {6, 80, 170, 15};
    ComboBox19.bounds = {6, 95, 176, 21};
    RowLayout low(f, GroupBox5, 118, 118, 58);
    low.row(ComboBox20, "Плотность, кг\\м^3", "LabelBarDensity");

    GroupBox6.bounds = {2, 184, 187, 50};
    LabeledEdit3.labelCaption = "Масса , кг                  ";
    LabeledEdit3.labelPos = Edit::LabelPos::Above;
    LabeledEdit3.bounds = {8, 24, 90, 21};
    LabeledEdit3.setReadOnly(true);
    LabeledEdit3.color = Color::InfoBk;

    ComboBox8.setItems(kSizes);
    // 11 is the position of "16" in kSizes counted from 0; a size inserted before it moves that
    // position.
    ComboBox8.initText("16", 11);
    LabeledEdit4.setText("1000");
    // The density is not for the user to pick: Action2Execute selects the line that matches the
    // material.
    ComboBox20.setEnabled(false);

    int n = 0;
    for (const char *caption : kReminder)
        f.addItem(PopupMenu6, "PopupMenu6_" + std::to_string(++n), caption);

    // Connected after the starting texts are set, so setting them cannot run the calculation
    // through these handlers.
    auto recalc = [this] { Action2Execute(); };
    RadioGroup1.onClick = recalc;
    LabeledEdit4.onChange = recalc;
    ComboBox8.onChange = recalc;
    ComboBox19.onChange = recalc;
    ComboBox20.onChange = recalc;
}

void BarTab::Action2Execute() {
    // While a field is empty, as when a new number is being typed, the last mass stays on show.
    if (ComboBox8.text().empty() || LabeledEdit4.text().empty()) return;
    const double a = ctx_.metres(ComboBox8.text());
    const double L = ctx_.metres(LabeledEdit4.text());

    // The density follows the material only here.
    ComboBox20.setItemIndex(ComboBox19.itemIndex());
    const double rho = ctx_.parse(ComboBox20.text());

    double m;
    // For 16 mm, 1000 mm and 7850 kg/m3 the round bar gives 3.14 · 0.016² / 4 · 1 · 7850 =
    // 1.577536 kg, and the square one 2.0096 kg.
    if (RadioGroup1.itemIndex() == 0)
        m = Store(X(k314) * X(a) * X(a) / X(4) * X(L) * X(rho));
    else
        m = Store(X(a) * X(a) * X(L) * X(rho));

    // The precision of a string format limits characters, so the number is cut, not rounded:
    // 1,577536 becomes 1,577.
    ctx_.showCut(LabeledEdit3, "%6.5s", m);
    ctx_.present(LabeledEdit3);
}

}  // namespace veltra
