/*
 * Builds the rolled-section tab and turns a length and a picked profile into a mass in kg. The
 * constructor creates the controls, sets the starting values and last of all hooks Action3Execute
 * to the type, profile and length fields. A run with a length given refills the names and weights
 * lists from one pair of files, and an index is the sole link between the two lists. ComboBox7 and
 * ComboBox9 hold no items until the first such run.
 */
#include "mass/ProfileTab.h"

#include "core/Layout.h"
#include "tables/TableFile.h"

namespace veltra {

namespace {

// Both files of a pair must list the profiles in the same order, since one index selects from
// both.
struct ProfileFiles {
    const char *names;   // into ComboBox7
    const char *values;  // into ComboBox9
};

// By the index of ComboBox6.
const ProfileFiles kFiles[] = {
    {"tabl\\ur_r.tbf", "tabl\\ur_m.tbf"},      // equal-leg angle
    {"tabl\\unr_r.tbf", "tabl\\unr_m.tbf"},    // unequal-leg angle
    {"tabl\\shk_r.tbf", "tabl\\shk_m.tbf"},    // rolled channel
    {"tabl\\tavr_r.tbf", "tabl\\tavr_m.tbf"},  // I-beam
};

const char *const kReminder[] = {"Уголок 50х50х3 ДСТУ 2251-93 / Ст3сп ГОСТ 535-88",
                                 "Уголок 25х16х3 ГОСТ 8510-86 / Ст3кп ГОСТ 535-88", "-",
                                 "Двутавр 14 ГОСТ 8239-89 / Ст3сп ГОСт 535-88",
                                 "Швеллер 12П ДСТУ 3436-96 / Ст3сп ГОСТ 535-88"};

}  // namespace

ProfileTab::ProfileTab(Form &f, TabSheet &sheet)
    : GroupBox3(f.add<Container>(&sheet, "GroupBox3", Kind::GroupBox)),
      ComboBox6(f.add<ComboBox>(&GroupBox3, "ComboBox6", ComboBox::Style::DropDownList)),
      ComboBox7(f.add<ComboBox>(&GroupBox3, "ComboBox7", ComboBox::Style::DropDownList)),
      Edit6(f.add<Edit>(&GroupBox3, "Edit6")),
      ComboBox9(f.add<ComboBox>(&GroupBox3, "ComboBox9", ComboBox::Style::Simple)),
      GroupBox4(f.add<Container>(&sheet, "GroupBox4", Kind::GroupBox)),
      LabeledEdit2(f.add<Edit>(&GroupBox4, "LabeledEdit2")),
      PopupMenu4(f.addPopup("PopupMenu4")),
      ctx_(f.ctx) {
    GroupBox3.setCaption("Параметры проката");
    GroupBox3.bounds = {2, 0, 187, 158};

    Label &type = f.add<Label>(&GroupBox3, "LabelProfileType");
    type.setCaption("Тип");
    type.bounds = {6, 18, 170, 15};
    ComboBox6.bounds = {6, 33, 176, 21};
    Label &number = f.add<Label>(&GroupBox3, "LabelProfileNumber");
    number.setCaption("Номер или размер");
    number.bounds = {6, 60, 170, 15};
    ComboBox7.bounds = {6, 75, 176, 21};
    RowLayout rows(f, GroupBox3, 104, 116, 60);
    rows.row(Edit6, "Длина, мм", "LabelProfileLength");
    rows.row(ComboBox9, "Линейный вес, кг/м", "LabelProfileWeight");

    GroupBox4.bounds = {2, 164, 187, 58};
    LabeledEdit2.labelCaption = "Масса проката, кг ";
    LabeledEdit2.labelPos = Edit::LabelPos::Above;
    LabeledEdit2.bounds = {8, 28, 90, 21};
    LabeledEdit2.setReadOnly(true);
    LabeledEdit2.color = Color::InfoBk;

    ComboBox6.setItems({"уголок равнополый", "уголок не равнополый", "швеллер катаный", "двутавр"});
    ComboBox6.setItemIndex(0);
    ComboBox6.setHint("см.подсказку /Правая кнопка");
    ComboBox6.popupMenu = &PopupMenu4;
    ComboBox7.setHint("Номер профиля");
    Edit6.setText("1000");
    // The weight follows the picked profile, so it is not open to typing.
    ComboBox9.setEnabled(false);

    // The number in an item name counts the "-" entry too, so the I-beam caption becomes
    // PopupMenu4_4.
    int n = 0;
    for (const char *caption : kReminder)
        f.addItem(PopupMenu4, "PopupMenu4_" + std::to_string(++n), caption);

    // The handler keeps this, so the tab must stay alive and at the same address while its
    // controls can fire.
    auto recalc = [this] { Action3Execute(); };
    ComboBox6.onChange = recalc;
    ComboBox7.onChange = recalc;
    Edit6.onChange = recalc;
}

void ProfileTab::Action3Execute() {
    // An empty length leaves the lists and the shown mass as they were.
    if (Edit6.text().empty()) return;
    // The profile is carried over by its line number, not by its name.
    const int k = ComboBox7.itemIndex();
    const double L = ctx_.metres(Edit6.text());

    const int type = ComboBox6.itemIndex();
    // Indexes 1 to 3 pick their own entry; 0 and anything out of range fall back to the equal-leg
    // angle, which keeps the access to kFiles in bounds.
    const ProfileFiles &files = kFiles[type >= 1 && type <= 3 ? type : 0];
    if (type >= 1 && type <= 3) {
        ComboBox9.setItems(ctx_.local(LoadTable(ctx_.baseDir, files.values)));
        ComboBox9.setItemIndex(k);
        ComboBox7.setItems(LoadTable(ctx_.baseDir, files.names));
        ComboBox7.setItemIndex(k);
    } else {
        ComboBox7.setItems(LoadTable(ctx_.baseDir, files.names));
        ComboBox9.setItems(ctx_.local(LoadTable(ctx_.baseDir, files.values)));
        ComboBox7.setItemIndex(k);
        ComboBox9.setItemIndex(k);
    }

    // Read after the index is set, because the weight is the text then showing in ComboBox9. At
    // 10.4 kg/m a length of 2500 mm gives 2.5 * 10.4 = 26 kg.
    const double q = ctx_.parse(ComboBox9.text());
    const double m = Store(X(L) * X(q));
    ctx_.showCut(LabeledEdit2, "%6.5s", m);
    ctx_.present(LabeledEdit2);
}

}  // namespace veltra
