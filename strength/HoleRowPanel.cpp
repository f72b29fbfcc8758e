#include "strength/HoleRowPanel.h"

#include "core/Errors.h"
#include "core/FloatMath.h"

namespace veltra {

namespace {
// The condensed face keeps the longest label texts inside the panel.
constexpr const char *kFace = "DejaVu Sans Condensed";
}  // namespace

HoleRowPanel::HoleRowPanel(Form &f, Control *parent, Edit &coefficient)
    : GroupBox2(f.add<Container>(parent, "GroupBox2", Kind::GroupBox)),
      RadioGroup1(f.add<RadioGroup>(&GroupBox2, "RadioGroup1")),
      GroupBox5(f.add<Container>(&GroupBox2, "GroupBox5", Kind::GroupBox)),
      RadioButton1(f.add<RadioButton>(&GroupBox5, "RadioButton1")),
      RadioButton2(f.add<RadioButton>(&GroupBox5, "RadioButton2")),
      RadioButton3(f.add<RadioButton>(&GroupBox5, "RadioButton3")),
      CheckBox1(f.add<CheckBox>(&GroupBox2, "CheckBox1")),
      Image2(f.add<Image>(&GroupBox2, "Image2")),
      Label8(f.add<Label>(&GroupBox2, "Label8")),
      Edit2(f.add<Edit>(&GroupBox2, "Edit2")),
      Label9(f.add<Label>(&GroupBox2, "Label9")),
      Edit3(f.add<Edit>(&GroupBox2, "Edit3")),
      Label10(f.add<Label>(&GroupBox2, "Label10")),
      Edit4(f.add<Edit>(&GroupBox2, "Edit4")),
      Label11(f.add<Label>(&GroupBox2, "Label11")),
      Edit5(f.add<Edit>(&GroupBox2, "Edit5")),
      Label13(f.add<Label>(&GroupBox2, "Label13")),
      Edit6(f.add<Edit>(&GroupBox2, "Edit6")),
      Label12(f.add<Label>(&GroupBox2, "Label12")),
      Edit7(f.add<Edit>(&GroupBox2, "Edit7")),
      Label14(f.add<Label>(&GroupBox2, "Label14")),
      Edit8(f.add<Edit>(&GroupBox2, "Edit8")),
      Label6(f.add<Label>(&GroupBox2, "Label6")),
      Edit9(f.add<Edit>(&GroupBox2, "Edit9")),
      Button1(f.add<Button>(&GroupBox2, "Button1")),
      coefficient_(coefficient),
      ctx_(f.ctx) {
    GroupBox2.bounds = {297, 0, 384, 479};
    GroupBox2.fontName = kFace;
    GroupBox2.setEnabled(false);

    RadioGroup1.setCaption("Характеристика расположения отверстий");
    RadioGroup1.items = {"Косой ряд с равными шагами",
                         "Ряд отверстий с разными шагами",
                         "Зубчатый ряд с равномерным расположением отверстий",
                         "Зубчатый ряд с неравномерным расположением отверстий",
                         "Коридорное поле с неравномерным расположением отверстий",
                         "Поле с пилообразным расположением отверстий"};
    RadioGroup1.columns = 1;
    RadioGroup1.bounds = {6, 8, 372, 124};
    RadioGroup1.setEnabled(false);

    GroupBox5.setCaption("Направление ряда");
    GroupBox5.bounds = {6, 136, 264, 42};
    RadioButton1.setCaption("продольный");
    RadioButton1.bounds = {8, 17, 90, 18};
    RadioButton2.setCaption("поперечный");
    RadioButton2.bounds = {102, 17, 90, 18};
    RadioButton3.setCaption("косой");
    RadioButton3.bounds = {196, 17, 62, 18};
    for (RadioButton *r : {&RadioButton1, &RadioButton2, &RadioButton3}) r->setEnabled(false);
    CheckBox1.setCaption("Смежный  ряд");
    CheckBox1.bounds = {280, 153, 98, 18};
    CheckBox1.setChecked(true);

    Image2.bounds = {6, 186, 180, 185};
    Image2.setVisible(false);

    // Input rows right of the picture; the field sits between the symbol
    // and the unit of every label text a row can get.
    for (int row = 1; row <= 8; ++row) {
        const int ry = 186 + (row - 1) * 24;
        Label &l = rowLabel(row);
        Edit &e = rowEdit(row);
        l.bounds = {196, ry + 3, 90, 15};
        e.bounds = {196 + 21, ry, 36, 21};
        e.setText("100");
        l.setVisible(false);
        e.setVisible(false);
    }

    Button1.setCaption("Выполнить расчет");
    Button1.bounds = {196, 440, 140, 27};

    RadioGroup1.onClick = [this] { RadioGroup1Click(); };
    RadioButton1.onClick = [this] { RadioButton1Click(); };
    RadioButton2.onClick = [this] { RadioButton2Click(); };
    RadioButton3.onClick = [this] { RadioButton3Click(); };
    Button1.onClick = [this] { Button1Click(); };
}

Label &HoleRowPanel::rowLabel(int row) {
    Label *labels[] = {&Label8, &Label9, &Label10, &Label11, &Label13, &Label12, &Label14, &Label6};
    return *labels[row - 1];
}

Edit &HoleRowPanel::rowEdit(int row) {
    Edit *edits[] = {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9};
    return *edits[row - 1];
}

// ---------------------------------------------------------------- hole rows

// One line of the layout table: the picture and the rows it shows (row
// number 1..8 with its label text); the other rows are hidden.
struct HoleView {
    const char *picture;
    std::vector<std::pair<int, const char *>> rows;
};

namespace {

const HoleView kOblique = {
    "ris\\1a.bmp",
    {{1, "a                  мм"}, {2, "b                  мм"}, {3, "d                  мм"}}};
const HoleView kPitchesLong = {"ris\\2_1.bmp",
                               {{1, "t1                 мм"},
                                {2, "t2                 мм"},
                                {3, "t3                 мм"},
                                {4, "d                  мм"}}};
const HoleView kPitchesTrans = {"ris\\2_2.bmp",
                                {{1, "t1                 мм"},
                                 {2, "t2                 мм"},
                                 {3, "t3                 мм"},
                                 {4, "d                  мм"}}};
const HoleView kPitchesOblique = {"ris\\2_3.bmp",
                                  {{1, "a1                мм"},
                                   {2, "a2                мм"},
                                   {3, "a3                мм"},
                                   {4, "b1                мм"},
                                   {5, "b2                мм"},
                                   {6, "b3                мм"},
                                   {7, "d                 мм"}}};
const HoleView kToothedLong = {"ris\\3_1.bmp",
                               {{1, "a                   мм"},
                                {2, "b                   мм"},
                                {3, "t                   мм"},
                                {4, "d                   мм"}}};
const HoleView kToothedTrans = {"ris\\3_2.bmp",
                                {{1, "a                   мм"},
                                 {2, "b                   мм"},
                                 {3, "t                   мм"},
                                 {4, "d                   мм"}}};
const HoleView kUnevenLong = {"ris\\4_1.bmp",
                              {{1, "a11               мм"},
                               {2, "a12               мм"},
                               {3, "a21               мм"},
                               {4, "a22               мм"},
                               {5, "t1                мм"},
                               {6, "t2                мм"},
                               {7, "d                 мм"}}};
const HoleView kUnevenTrans = {"ris\\4_2.bmp",
                               {{1, "b11               мм"},
                                {2, "b12               мм"},
                                {3, "b21               мм"},
                                {4, "b22               мм"},
                                {5, "t1                мм"},
                                {6, "t2                мм"},
                                {7, "d                 мм"}}};
const HoleView kCorridor = {"ris\\5.bmp",
                            {{1, "t1                 мм"},
                             {2, "t2                 мм"},
                             {3, "t3                 мм"},
                             {4, "t4                 мм"},
                             {6, "d                  мм"}}};
const HoleView kSawtooth = {"ris\\6.bmp",
                            {{1, "a                  мм"},
                             {2, "b                  мм"},
                             {3, "t                  мм"},
                             {4, "d                  мм"}}};

// Per layout: the line shown first and the direction buttons it allows
// (longitudinal, transverse, oblique).
struct LayoutInfo {
    const HoleView *first;
    bool directions[3];
};
const LayoutInfo kLayouts[6] = {
    {&kOblique, {false, false, false}},   {&kPitchesLong, {true, true, true}},
    {&kToothedLong, {true, true, false}}, {&kUnevenLong, {true, true, false}},
    {&kCorridor, {false, false, false}},  {&kSawtooth, {false, false, false}},
};

}  // namespace

void HoleRowPanel::showPicture(const HoleView &v) {
    // A picture that cannot be shown throws here, before any row changes.
    Image2.loadPicture(v.picture);
    Image2.setVisible(true);
}

void HoleRowPanel::showRows(const HoleView &v) {
    for (int row = 1; row <= 8; ++row) {
        const char *text = nullptr;
        for (const auto &r : v.rows)
            if (r.first == row) text = r.second;
        Label &l = rowLabel(row);
        Edit &e = rowEdit(row);
        if (text) l.setCaption(text);
        l.setVisible(text != nullptr);
        e.setVisible(text != nullptr);
    }
}

void HoleRowPanel::RadioGroup1Click() {
    const int layout = RadioGroup1.itemIndex();
    if (layout < 0 || layout > 5) return;
    const LayoutInfo &info = kLayouts[layout];
    showPicture(*info.first);
    // Every layout but the oblique row starts longitudinal; checking the
    // button runs its own handler, which ends in the same state.
    if (layout >= 1) RadioButton1.setChecked(true);
    showRows(*info.first);
    RadioButton1.setEnabled(info.directions[0]);
    RadioButton2.setEnabled(info.directions[1]);
    RadioButton3.setEnabled(info.directions[2]);
}

void HoleRowPanel::RadioButton1Click() {
    switch (RadioGroup1.itemIndex()) {
        case 1:
            showLayout(kPitchesLong);
            break;
        case 2:
            showPicture(kToothedLong);
            break;
        case 3:
            showLayout(kUnevenLong);
            break;
        default:
            break;
    }
}

void HoleRowPanel::RadioButton2Click() {
    switch (RadioGroup1.itemIndex()) {
        case 1:
            showLayout(kPitchesTrans);
            break;
        case 2:
            showPicture(kToothedTrans);
            break;
        case 3:
            showLayout(kUnevenTrans);
            break;
        default:
            break;
    }
}

void HoleRowPanel::RadioButton3Click() {
    if (RadioGroup1.itemIndex() == 1) showLayout(kPitchesOblique);
}

HoleRowPanel::Calculation HoleRowPanel::compute() const {
    HoleRowInput in{RadioGroup1.itemIndex(), {}};
    for (const Edit *e : {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9})
        in.fields.push_back(e->text());
    return CalculateHoleRow(in, ctx_.separator);
}

std::vector<DeclaredInput> HoleRowPanel::declaredInputs() const {
    std::vector<DeclaredInput> out;
    for (Control *c : std::initializer_list<Control *>{
             &RadioGroup1, &RadioButton1, &RadioButton2, &RadioButton3, &CheckBox1, &Edit2, &Edit3,
             &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9})
        out.push_back({c, "", "", "", DeclaredInput::Use::Kept});
    return out;
}

void HoleRowPanel::recallCalculation(const std::string &shown) {
    last_ = {};
    if (shown.empty()) return;
    try {
        Calculation c = compute();
        if (c.layout >= 0 && c.fiText == shown) last_ = std::move(c);
    } catch (const Error &) {
        // Inputs that no longer give a coefficient: the report says so.
    }
}

void HoleRowPanel::Button1Click() {
    ctx_.services.beep();
    switch (RadioGroup1.itemIndex()) {
        case 0:
            // The wall strength is recomputed with it before the question.
            last_ = compute();
            coefficient_.setText(last_.fiText);
            if (ctx_.services.question(MsgKind::Information,
                                       "Расчет выполнен успешно! Применить результат?"))
                GroupBox2.setEnabled(false);
            RadioGroup1.setEnabled(false);
            break;
        case 1:
            last_ = compute();
            coefficient_.setText(last_.fiText);
            break;
        case -1:
            ctx_.services.message(MsgKind::Information,
                                  "Выберите расположение отверстий в списке «Характеристика "
                                  "расположения отверстий».");
            break;
        default:
            // The toothed rows and the fields have pictures and inputs but no
            // formula: say so rather than only beep.
            ctx_.services.message(
                MsgKind::Information,
                "Для расположения «" + RadioGroup1.items[RadioGroup1.itemIndex()] +
                    "» расчет коэффициента прочности не выполняется. Чтобы задать φ "
                    "вручную, выберите вид коэффициента прочности «Остальное».");
            break;
    }
}

}  // namespace veltra
