#include "strength/FormTra.h"

#include "core/FloatMath.h"
#include "strength/Form2.h"

namespace veltra {

namespace {

constexpr const char *kFace = "DejaVu Sans Condensed";

}  // namespace

TFormTra::TFormTra(Context &ctx, TForm2 &strength)
    : Form(ctx, "FormTra", "Расчетная температура стенки барабанов и коллекторов"),
      GroupBox1(add<Container>(nullptr, "GroupBox1", Kind::GroupBox)),
      RadioButton1(add<RadioButton>(&GroupBox1, "RadioButton1")),
      RadioButton2(add<RadioButton>(&GroupBox1, "RadioButton2")),
      RadioGroup1(add<RadioGroup>(&GroupBox1, "RadioGroup1")),
      RadioGroup2(add<RadioGroup>(&GroupBox1, "RadioGroup2")),
      GroupBox2(add<Container>(nullptr, "GroupBox2", Kind::GroupBox)),
      Label2(add<Label>(&GroupBox2, "Label2")),
      Edit2(add<Edit>(&GroupBox2, "Edit2")),
      Label3(add<Label>(&GroupBox2, "Label3")),
      Edit3(add<Edit>(&GroupBox2, "Edit3")),
      Label4(add<Label>(&GroupBox2, "Label4")),
      Edit5(add<Edit>(&GroupBox2, "Edit5")),
      Edit4(add<Edit>(&GroupBox2, "Edit4")),
      RadioGroup3(add<RadioGroup>(&GroupBox2, "RadioGroup3")),
      Label1(add<Label>(&GroupBox2, "Label1")),
      Edit1(add<Edit>(&GroupBox2, "Edit1")),
      BitBtn1(add<Button>(nullptr, "BitBtn1", Button::Style::Bit)),
      ReportButton(add<Button>(nullptr, "ReportButton")),
      strength_(strength) {
    // Outer size 584 x 417 with a sizeable frame.
    clientWidth = 576;
    clientHeight = 383;
    sizeable = true;
    centred = true;

    GroupBox1.setCaption("Тип обечайки");
    GroupBox1.bounds = {2, 2, 572, 176};
    GroupBox1.fontName = kFace;
    RadioButton1.setCaption("Барабан");
    RadioButton1.bounds = {12, 18, 90, 18};
    RadioButton2.setCaption("Коллектор");
    RadioButton2.bounds = {112, 18, 100, 18};
    RadioGroup1.setCaption("Для барабанов");
    RadioGroup1.items = {
        "вынесеных из газохода и изолированных", "не изолированных при t газов не выше 600 С",
        "не изолированных при t газов  600 -900 С", "не изолированных подверженых лучеиспусканию"};
    RadioGroup1.columns = 2;
    RadioGroup1.bounds = {3, 40, 566, 54};
    RadioGroup1.setEnabled(false);
    RadioGroup2.setCaption("Для коллекторов");
    RadioGroup2.items = {
        "необогреваемых  и изолированных",          "необогреваемых ЭК прямоточных и ПП",
        "обогреваемых при t газов не выше 600 С",   "обогреваемых при t газов        600 -900 С",
        "обогреваемых при t газов  выше     900 С", ""};
    RadioGroup2.columns = 2;
    RadioGroup2.bounds = {3, 98, 566, 72};
    RadioGroup2.setEnabled(false);

    GroupBox2.setCaption("Расчетная  температура стенки");
    GroupBox2.bounds = {2, 182, 572, 162};
    GroupBox2.fontName = kFace;
    // The fields lie over the blanks between the words and the units.
    Label2.setCaption("Температура среды                           С");
    Label2.bounds = {8, 23, 200, 15};
    Edit2.bounds = {146, 20, 44, 21};
    Label3.setCaption("Толщина стенки                                 мм");
    Label3.bounds = {8, 48, 210, 15};
    Edit3.bounds = {146, 45, 44, 21};
    Label4.setCaption(
        "Температурная  разверка                 С           Коэффициент перемешивания     х");
    Label4.bounds = {8, 73, 420, 15};
    Edit5.bounds = {146, 70, 44, 21};
    Edit4.bounds = {424, 70, 44, 21};
    RadioGroup3.setCaption("Подвод среды");
    RadioGroup3.items = {"Радиальный", "Торцевой"};
    RadioGroup3.columns = 2;
    RadioGroup3.initIndex(0);
    RadioGroup3.bounds = {8, 100, 220, 44};
    Label1.fontPixels = 19;
    Label1.fontBold = true;
    Label1.bounds = {240, 98, 320, 26};
    Edit1.setReadOnly(true);
    Edit1.color = Color::InfoBk;
    Edit1.bounds = {240, 128, 100, 21};
    Edit1.accessibleName = "Расчетная температура стенки, С";

    BitBtn1.setCaption("Применить");
    BitBtn1.glyph = Button::Glyph::Ok;
    BitBtn1.bounds = {462, 350, 110, 27};
    ReportButton.setCaption("Отчет...");
    ReportButton.setHint("Отчет о расчете: просмотр, печать, PDF, RTF (Ctrl+P)");
    ReportButton.bounds = {346, 350, 110, 27};
    ReportButton.anchors = Control::AnchorRight | Control::AnchorBottom;
    shortcuts.push_back({"Ctrl+P", &ReportButton});
    // Made larger, the groups widen, the lower one takes the height, and
    // "Применить" stays in the lower right corner.
    for (Control *c : {static_cast<Control *>(&GroupBox1), static_cast<Control *>(&RadioGroup1),
                       static_cast<Control *>(&RadioGroup2), static_cast<Control *>(&Label1)})
        c->anchors = Control::AnchorLeft | Control::AnchorTop | Control::AnchorRight;
    GroupBox2.anchors =
        Control::AnchorLeft | Control::AnchorTop | Control::AnchorRight | Control::AnchorBottom;
    BitBtn1.anchors = Control::AnchorRight | Control::AnchorBottom;

    Edit2.setText("250");
    Edit3.setText("13");
    Edit5.setText("10");
    Edit4.setText("0,5");

    auto recalc = [this] { Action1Execute(); };
    RadioButton1.onClick = [this] { RadioButton1Click(); };
    RadioButton2.onClick = [this] { RadioButton2Click(); };
    RadioGroup1.onClick = recalc;
    RadioGroup2.onClick = recalc;
    for (Edit *e : {&Edit2, &Edit3, &Edit4, &Edit5}) e->onChange = recalc;
    RadioGroup3.onClick = [this] { RadioGroup3Click(); };
    RadioGroup3.onExit = recalc;
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    ReportButton.onClick = [this] { ReportButtonClick(); };
}

// The inlet of the medium fills the mixing coefficient: it comes first.
Declaration TFormTra::declaration() const {
    using Use = DeclaredInput::Use;
    TFormTra *self = const_cast<TFormTra *>(this);
    Declaration d;
    d.form = self;
    // 0 a drum, 1 a collector, 2 neither chosen.
    d.type = RadioButton1.checked() ? 0 : RadioButton2.checked() ? 1 : 2;
    const CalcTypes notDrum = Types({1, 2});
    d.inputs = {
        {&RadioButton1},
        {&RadioButton2},
        {&RadioGroup1},
        {&RadioGroup2},
        {&Edit2, "tm", "Температура среды", "°C"},
        {&Edit3, "s", "Толщина стенки", "мм"},
        {&Edit5, "dt", "Температурная развертка", "°C", Use::Read, notDrum},
        {&RadioGroup3, "", "", "", Use::Kept},
        {&Edit4, "x", "Коэффициент перемешивания", "", Use::Read, notDrum},
    };
    d.results = {{&Edit1, "t", "°C"}};
    return d;
}

WallTemperatureInput TFormTra::temperatureInput() const {
    return {RadioButton1.checked(),
            RadioButton2.checked(),
            RadioGroup1.itemIndex(),
            RadioGroup2.itemIndex(),
            Edit2.text(),
            Edit3.text(),
            Edit4.text(),
            Edit5.text()};
}

void TFormTra::ReportButtonClick() { OpenReport(*this, *this); }

void TFormTra::Action1Execute() {
    Recorded(record_, declaration().readNow(), [this] { calculate(); });
}

void TFormTra::calculate() {
    WallTemperature w;
    // The chosen case's formula is shown whatever comes of it.
    try {
        CalculateWallTemperature(temperatureInput(), ctx.separator, w);
    } catch (...) {
        if (w.formula) Label1.setCaption(w.formula);
        throw;
    }
    if (w.formula) Label1.setCaption(w.formula);
    if (!w.done) {
        record_.stop(w.stopped);
        return;
    }
    Edit1.setText(ctx.toStr(w.t));
    record_.done();
}

void TFormTra::RadioButton1Click() {
    RadioGroup1.setEnabled(true);
    RadioGroup2.setEnabled(false);
    Edit5.setEnabled(false);
    Edit4.setEnabled(false);
    RadioGroup3.setEnabled(false);
}

void TFormTra::RadioButton2Click() {
    RadioGroup2.setEnabled(true);
    RadioGroup1.setEnabled(false);
    Edit5.setEnabled(true);
    Edit4.setEnabled(true);
    RadioGroup3.setEnabled(true);
}

void TFormTra::RadioGroup3Click() {
    if (RadioGroup3.itemIndex() == 0)
        Edit4.setText(ctx.local("0,5"));
    else if (RadioGroup3.itemIndex() == 1)
        Edit4.setText("0");
}

void TFormTra::BitBtn1Click() {
    strength_.Edit2a.setText(Edit1.text());
    hide();
}

}  // namespace veltra
