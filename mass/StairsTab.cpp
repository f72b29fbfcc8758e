/*
 * Builds the tab for stairs and brackets and estimates a mass as one length times a fixed rate.
 * RadioGroup3 decides which of two fields is open, which one is read and which rate applies. The
 * constructor sets the state for stairs, and Action6Execute renews it on each run. The bracket
 * section is looked up by position and shown for information; it does not enter the mass.
 */
#include "mass/StairsTab.h"

namespace veltra {

namespace {

// The rate covers the flight as a whole, so height is the one input: 2400 mm gives 2.4 * 29.5 =
// 70.8 kg.
constexpr Extended kStairs = 29.5L;  // kg per metre of height
// Applies to every bracket whatever its section: 1500 mm gives 1.5 * 11 = 16.5 kg.
constexpr Extended kBracket = 11;    // kg per metre of length

const std::vector<std::string> kHeights = {"400",  "600",  "800",  "1000", "1200", "1400", "1600",
                                           "1800", "2000", "2200", "2400", "2600", "2800", "3000",
                                           "3200", "3400", "3600", "3800", "4000"};

// Runs parallel to kSections, twenty entries each. A length added or removed here needs the same
// change there, or later lengths would show the wrong section.
const std::vector<std::string> kLengths = {"600",  "700",  "800",  "900",  "1000", "1100", "1200",
                                           "1300", "1400", "1500", "1600", "1700", "1800", "1900",
                                           "2000", "2100", "2200", "2300", "2400", "2500"};

// Entry i belongs to entry i of kLengths: "1000" and "260*50" are both at position 4.
const std::vector<std::string> kSections = {"196*50", "212*50", "228*50", "244*50", "260*50",
                                            "276*50", "292*50", "308*50", "324*50", "340*50",
                                            "356*50", "372*50", "388*50", "404*60", "420*60",
                                            "436*60", "452*60", "468*60", "484*60", "500*60"};

}  // namespace

StairsTab::StairsTab(Form &f, TabSheet &sheet)
    : RadioGroup3(f.add<RadioGroup>(&sheet, "RadioGroup3")),
      GroupBox8(f.add<Container>(&sheet, "GroupBox8", Kind::GroupBox)),
      ComboBox14(f.add<ComboBox>(&GroupBox8, "ComboBox14")),
      LabeledEdit5(f.add<Edit>(&GroupBox8, "LabeledEdit5")),
      GroupBox9(f.add<Container>(&sheet, "GroupBox9", Kind::GroupBox)),
      ComboBox15(f.add<ComboBox>(&GroupBox9, "ComboBox15")),
      ComboBox16(f.add<ComboBox>(&GroupBox9, "ComboBox16", ComboBox::Style::Simple)),
      LabeledEdit7(f.add<Edit>(&sheet, "LabeledEdit7")),
      ctx_(f.ctx) {
    RadioGroup3.setCaption("Тип");
    RadioGroup3.items = {"Лестницы", "Кронштейны"};
    RadioGroup3.columns = 2;
    RadioGroup3.initIndex(0);
    RadioGroup3.bounds = {2, 0, 187, 38};

    GroupBox8.setCaption("Параметры лестницы");
    GroupBox8.setHint("Тетива 8*120   Наклон 50град");
    GroupBox8.bounds = {2, 40, 187, 60};
    Label &height = f.add<Label>(&GroupBox8, "LabelStairsHeight");
    height.setCaption("Высота H,мм  ");
    height.bounds = {6, 16, 84, 15};
    ComboBox14.bounds = {6, 31, 84, 21};
    LabeledEdit5.labelCaption = "Ширина В,мм                ";
    LabeledEdit5.labelPos = Edit::LabelPos::Above;
    LabeledEdit5.bounds = {97, 31, 84, 21};
    // The width is fixed and is not read by the calculation; it tells the user which width the
    // estimate is for.
    LabeledEdit5.setReadOnly(true);
    LabeledEdit5.setText("600");

    GroupBox9.setCaption("Параметры кронштейна");
    GroupBox9.bounds = {2, 104, 187, 60};
    Label &length = f.add<Label>(&GroupBox9, "LabelBracketLength");
    length.setCaption("Длина L,мм");
    length.bounds = {6, 16, 84, 15};
    ComboBox15.bounds = {6, 31, 84, 21};
    Label &size = f.add<Label>(&GroupBox9, "LabelBracketSize");
    size.setCaption("Размер h*B,мм ");
    size.bounds = {97, 16, 84, 15};
    ComboBox16.bounds = {97, 31, 84, 21};

    LabeledEdit7.labelCaption = "Масса, кг                   ";
    LabeledEdit7.labelPos = Edit::LabelPos::Above;
    LabeledEdit7.bounds = {8, 186, 90, 21};
    LabeledEdit7.setReadOnly(true);
    LabeledEdit7.color = Color::InfoBk;

    ComboBox14.setItems(kHeights);
    ComboBox14.initText("1000", 3);
    ComboBox14.setHint("по ОСТ");
    ComboBox15.setItems(kLengths);
    ComboBox15.initText("1000");
    // Matches the starting choice of stairs. Action6Execute opens this field when brackets are
    // chosen.
    ComboBox15.setEnabled(false);
    ComboBox16.setItems(kSections);
    ComboBox16.initText("260*50", 4);
    // Stays disabled for both types, because the section follows from the length.
    ComboBox16.setEnabled(false);

    auto recalc = [this] { Action6Execute(); };
    RadioGroup3.onClick = recalc;
    for (ComboBox *c : {&ComboBox14, &ComboBox15, &ComboBox16}) c->onChange = recalc;
}

void StairsTab::Action6Execute() {
    // The section follows the bracket length by line; a typed length that is
    // not in the list leaves it empty.
    ComboBox16.setItemIndex(ComboBox15.itemIndex());

    // Any index other than 0 is treated as a bracket.
    const bool stairs = RadioGroup3.itemIndex() == 0;
    // Exactly one of the two input fields is open after this pair of calls.
    ComboBox14.setEnabled(stairs);
    ComboBox15.setEnabled(!stairs);
    // The text of the closed field is never parsed, so whatever it holds cannot affect the result.
    const double x = ctx_.metres((stairs ? ComboBox14 : ComboBox15).text());
    const Extended k = stairs ? kStairs : kBracket;

    const double m = Store(X(x) * X(k));
    ctx_.showCut(LabeledEdit7, "%6.5s", m);
    ctx_.present(LabeledEdit7);
}

}  // namespace veltra
