#include "strength/FormTra.h"

#include "core/FloatMath.h"
#include "strength/Form2.h"

namespace veltra {

namespace {

constexpr const char *kFace = "DejaVu Sans Condensed";

const char *const kDrumFormulas[] = {"t = tm", "t = tm + 1,2*s + 10 C", "t = tm + 2,5*s + 20 C",
                                     "t = tm + 4*s + 30 C"};
const char *const kCollectorFormulas[] = {"t = tm", "t = tm + x*dt", "t = tm + s + x*dt + 10 C",
                                          "t = tm + 2*s + x*dt +20 C", "t = tm + 3*s + x*dt +30 C"};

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

std::vector<std::string> TFormTra::inputs() const {
    return {RadioButton1.checked() ? "1" : "0",
            RadioButton2.checked() ? "1" : "0",
            std::to_string(RadioGroup1.itemIndex()),
            std::to_string(RadioGroup2.itemIndex()),
            Edit2.text(),
            Edit3.text(),
            Edit4.text(),
            Edit5.text()};
}

void TFormTra::ReportButtonClick() { OpenReport(*this, *this); }

void TFormTra::Action1Execute() {
    Recorded(record_, inputs(), [this] { calculate(); });
}

void TFormTra::calculate() {
    const bool drum = RadioButton1.checked();
    const bool collector = RadioButton2.checked();
    const int drumCase = RadioGroup1.itemIndex();
    const int collectorCase = RadioGroup2.itemIndex();
    if (drum && drumCase >= 0 && drumCase <= 3) {
        Label1.setCaption(kDrumFormulas[drumCase]);
    } else if (collector && collectorCase >= 0 && collectorCase <= 4) {
        Label1.setCaption(kCollectorFormulas[collectorCase]);
    } else if (collector && collectorCase == 5) {
        record_.stop("для коллектора выбран пустой случай, формулы нет");
        return;  // the empty case has no formula
    }

    const std::string &ttm = Edit2.text(), &ts = Edit3.text(), &tx = Edit4.text(),
                      &tdt = Edit5.text();
    if (ttm.empty() || ts.empty() || tx.empty() || tdt.empty()) {
        record_.stop("не заполнены исходные данные: " +
                     EmptyNames({{"tm", ttm}, {"s", ts}, {"x", tx}, {"dt", tdt}}));
        return;
    }
    const double tm = ctx.parse(ttm);
    const double dt = ctx.parse(tdt);
    const double x = ctx.parse(tx);
    const double s = ctx.parse(ts);

    // Sums from left to right, as the formula texts read.
    X t;
    if (drum && drumCase >= 0 && drumCase <= 3) {
        switch (drumCase) {
            case 0:
                t = X(tm);
                break;
            case 1:
                t = X(tm) + X(1.2L) * X(s) + 10;
                break;
            case 2:
                t = X(tm) + X(2.5L) * X(s) + 20;
                break;
            default:
                t = X(tm) + 4 * X(s) + 30;
                break;
        }
    } else if (collector && collectorCase >= 0 && collectorCase <= 4) {
        switch (collectorCase) {
            case 0:
                t = X(tm);
                break;
            case 1:
                t = X(tm) + X(x) * X(dt);
                break;
            case 2:
                t = X(tm) + X(s) + X(x) * X(dt) + 10;
                break;
            case 3:
                t = X(tm) + 2 * X(s) + X(x) * X(dt) + 20;
                break;
            default:
                t = X(tm) + 3 * X(s) + X(x) * X(dt) + 30;
                break;
        }
    } else {
        // No shell type or no case chosen yet: the result stays.
        record_.stop("не выбраны тип обечайки и случай расчета");
        return;
    }
    t_ = Store(t);
    Edit1.setText(ctx.toStr(t_));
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
