#include "strength/Form2.h"

#include "core/FloatMath.h"

namespace veltra {

namespace {

// The labels carry blanks where their controls sit; the condensed face keeps
// the longest rows inside the panels.
constexpr const char *kFace = "DejaVu Sans Condensed";
constexpr int kL = 8;        // left edge of the row labels
constexpr int kRight = 198;  // the fields between a symbol and its unit

const std::vector<std::string> kPressureKinds = {"Рабочее", "Пробное", "Максимальное"};
const std::vector<std::string> kPressures = {"0,1", "0,4", "0,5", "0,8", "1,0", "1,2", "1,4",
                                             "1,6", "1,8", "2,0", "2,1", "2,2", "2,3", "2,4",
                                             "2,8", "3,0", "3,2", "3,5", "4,0", "4,5", "5",
                                             "6",   "7",   "8",   "9",   "10",  ""};
const std::vector<std::string> kDiameters = {"76",  "89",  "102", "108", "127",
                                             "133", "159", "219", "325"};
const std::vector<std::string> kWalls = {"3", "4", "6", "8", "10", "11", "12", "16", "18"};
const std::vector<std::string> kMaterials = {
    "Ст3",       "Ст10",      "Сталь 20",  "09Г2С",       "10Г2С1",      "15ГС",
    "16ГС",      "17ГС",      "17Г1С",     "15Х5М",       "08Х18Н10Т",   "08Х22Н6Т",
    "12Х18Н12Т", "12Х18Н10Т", "45Х14НВ2М", "10Х17Н13М2Т", "10Х17Н13М3Т", "08Х17Н18М3Т",
    "15ХМ",      "12ХМ",      "12Х1МФ",    "15Х1МФ",      "20Х3МВФ"};
const std::vector<std::string> kStressKinds = {"Расчетное", "Нормальное", "Для укрепл. дет"};
const std::vector<std::string> kCoefficientKinds = {"Бесшовной трубы", "Ослабленой отверстием",
                                                    "100% контроль шва", "Остальное"};
const std::vector<std::string> kAllowances = {"0", "0,5", "1", "1,5"};

}  // namespace

TForm2::TForm2(Context &ctx)
    : Form(ctx, "Form2", "Расчет на прочность обечаек и коллекторв "),
      GroupBox1(add<Container>(nullptr, "GroupBox1", Kind::GroupBox)),
      RadioGroup2(add<RadioGroup>(&GroupBox1, "RadioGroup2")),
      Label1a(add<Label>(&GroupBox1, "Label1a")),
      ComboBox1(add<ComboBox>(&GroupBox1, "ComboBox1")),
      ComboBox3(add<ComboBox>(&GroupBox1, "ComboBox3")),
      Label4a(add<Label>(&GroupBox1, "Label4a")),
      ComboBox4(add<ComboBox>(&GroupBox1, "ComboBox4")),
      Label1(add<Label>(&GroupBox1, "Label1")),
      ComboBox6(add<ComboBox>(&GroupBox1, "ComboBox6")),
      Label5a(add<Label>(&GroupBox1, "Label5a")),
      ComboBox5(add<ComboBox>(&GroupBox1, "ComboBox5")),
      Label6a(add<Label>(&GroupBox1, "Label6a")),
      Edit2a(add<Edit>(&GroupBox1, "Edit2a")),
      Label7a(add<Label>(&GroupBox1, "Label7a")),
      ComboBox7(add<ComboBox>(&GroupBox1, "ComboBox7")),
      Edit3a(add<Edit>(&GroupBox1, "Edit3a")),
      Label8a(add<Label>(&GroupBox1, "Label8a")),
      Label2a(add<Label>(&GroupBox1, "Label2a")),
      ComboBox2(add<ComboBox>(&GroupBox1, "ComboBox2")),
      Label3a(add<Label>(&GroupBox1, "Label3a")),
      Edit1(add<Edit>(&GroupBox1, "Edit1")),
      Label9a(add<Label>(&GroupBox1, "Label9a")),
      LabelCC(add<Label>(&GroupBox1, "LabelCC")),
      ComboBox8(add<ComboBox>(&GroupBox1, "ComboBox8")),
      ComboBox9(add<ComboBox>(&GroupBox1, "ComboBox9")),
      GroupBox3(add<Container>(&GroupBox1, "GroupBox3", Kind::GroupBox)),
      Label2(add<Label>(&GroupBox3, "Label2")),
      Edit10(add<Edit>(&GroupBox3, "Edit10")),
      Label3(add<Label>(&GroupBox3, "Label3")),
      Edit11(add<Edit>(&GroupBox3, "Edit11")),
      Label4(add<Label>(&GroupBox3, "Label4")),
      Edit12(add<Edit>(&GroupBox3, "Edit12")),
      Label5(add<Label>(&GroupBox3, "Label5")),
      Edit13(add<Edit>(&GroupBox3, "Edit13")),
      holes(*this, nullptr, Edit1),
      Panel1(add<Container>(nullptr, "Panel1", Kind::Panel)),
      BitBtn1(add<Button>(&Panel1, "BitBtn1", Button::Style::Bit)),
      ReportButton(add<Button>(&Panel1, "ReportButton")),
      StatusBar1(add<StatusBar>(nullptr, "StatusBar1")),
      PopupMenu1(addPopup("PopupMenu1")),
      N081012K1(addItem(PopupMenu1, "N081012K1", "08,10,12K")),
      N2020K1(addItem(PopupMenu1, "N2020K1", "20,20K")),
      N160921(addItem(PopupMenu1, "N160921", "16ГС, 09Г2С")),
      N1(addItem(PopupMenu1, "N1", "-")),
      N12121(addItem(PopupMenu1, "N12121", "12ХМ,12МХ")),
      N151221(addItem(PopupMenu1, "N151221", "15ХМ,12Х2МФБ")),
      N1211(addItem(PopupMenu1, "N1211", "12Х1МФ")),
      N2(addItem(PopupMenu1, "N2", "-")),
      N1218100816921(addItem(PopupMenu1, "N1218100816921", "12Х18Н10Т,08Х16Н9М2")),
      N3(addItem(N2020K1, "N3", "Температура")),
      N4(addItem(N2020K1, "N4", "-")),
      N1001(addItem(N2020K1, "N1001", "100")),
      N2001(addItem(N2020K1, "N2001", "200")),
      N2501(addItem(N2020K1, "N2501", "250")),
      N2751(addItem(N2020K1, "N2751", "275")),
      N3001(addItem(N2020K1, "N3001", "300")),
      N321(addItem(N2020K1, "N321", "320")),
      N3401(addItem(N2020K1, "N3401", "340")),
      N3501(addItem(N2020K1, "N3501", "350")),
      N3601(addItem(N2020K1, "N3601", "360")),
      N3801(addItem(N2020K1, "N3801", "380")),
      N4001(addItem(N2020K1, "N4001", "400")),
      N5(addItem(N2020K1, "N5", "Напряжение")),
      N6(addItem(N2020K1, "N6", "-")),
      N1471(addItem(N2020K1, "N1471", "147")),
      N1401(addItem(N2020K1, "N1401", "140")),
      N1321(addItem(N2020K1, "N1321", "132")),
      N1261(addItem(N2020K1, "N1261", "126")),
      N1191(addItem(N2020K1, "N1191", "118")),
      N1141(addItem(N2020K1, "N1141", "114")),
      N1091(addItem(N2020K1, "N1091", "109")),
      N1061(addItem(N2020K1, "N1061", "106")),
      N1031(addItem(N2020K1, "N1031", "103")),
      N971(addItem(N2020K1, "N971", "97")),
      N921(addItem(N2020K1, "N921", "92")),
      TempMenu(addPopup("TempMenu")),
      TempCalc(addItem(TempMenu, "TempCalc", "Расчет температуры стенки...", "F4")) {
    clientWidth = 681;
    clientHeight = 531;
    sizeable = false;
    setPos(839, 368);

    // ---- left panel
    GroupBox1.bounds = {0, 0, 297, 479};
    GroupBox1.fontName = kFace;

    RadioGroup2.setCaption("Тип выполняемого расчета");
    RadioGroup2.items = {"стенки", "напряжения", "доп. давление"};
    RadioGroup2.columns = 3;
    RadioGroup2.initIndex(0);
    RadioGroup2.bounds = {6, 8, 285, 40};

    // Rows: the label spans the row, its controls lie over its blanks.
    auto place = [](Label &l, const char *caption, int y, int x = kL) {
        l.setCaption(caption);
        l.bounds = {x, y + 3, 289 - x, 15};
    };
    int y = 56;
    place(Label1a, "Давление                                         P                      МПа",
          y);
    ComboBox1.bounds = {kL + 55, y, 121, 21};
    ComboBox3.bounds = {kRight, y, 60, 21};
    y += 26;
    place(Label4a, "Расчетный  диаметр                       D                      мм", y);
    ComboBox4.bounds = {kRight, y, 60, 21};
    y += 26;
    place(Label1, "Толщина стенки                              s                       мм", y);
    ComboBox6.bounds = {kRight, y, 60, 21};
    y += 26;
    place(Label5a, "Материал   трубы", y);
    ComboBox5.bounds = {kL + 100, y, 150, 21};
    y += 26;
    place(Label6a, "Расчетная температура стенки           t                 C", y);
    Edit2a.bounds = {kRight + 17, y, 46, 21};
    y += 28;
    place(Label7a, "Допустмое напряжение  при  температуре  t", y);
    y += 18;
    ComboBox7.bounds = {kL, y, 150, 21};
    Edit3a.bounds = {kRight, y, 60, 21};
    Label8a.setCaption("МПа");
    Label8a.bounds = {kRight + 64, y + 3, 28, 15};
    y += 28;
    place(Label2a, "Коэффициент прочности  ", y);
    y += 18;
    ComboBox2.bounds = {kL, y, 162, 21};
    // The coefficient's symbol; the window draws the Greek letter itself.
    Label3a.setCaption("    φ      ");
    Label3a.bounds = {kL + 164, y + 3, 26, 15};
    Edit1.bounds = {kRight, y, 60, 21};
    y += 28;
    place(Label9a, "Прибвки к расчетной толщине стенки , мм", y);
    y += 18;
    place(LabelCC, "с1                   мм            c2                    мм    ", y);
    ComboBox8.bounds = {kL + 15, y, 52, 21};
    ComboBox9.bounds = {kL + 139, y, 56, 21};
    y += 30;

    GroupBox3.setCaption("Результаты расчета ");
    GroupBox3.bounds = {4, y, 289, 479 - y - 6};
    {
        // Edits between the symbol and the unit, wide enough for eight
        // significant digits with the sign and the separator.
        struct Row {
            Label &label;
            std::string name;
            int gap;  // blanks before the symbol
            const char *symbol;
            const char *unit;
            Edit &field;
        };
        const Row rows[] = {
            {Label2, "Расчетная толщина стенки", 5, "Sr", "мм", Edit10},
            {Label3, "Минимальная толщина стенки", 1, "S", "мм", Edit11},
            {Label4, "Допустимое давление", 13, "[p]", "МПа", Edit12},
            {Label5, "Приведенное напряжение", 6, "[б]", "МПа", Edit13},
        };
        int ry = 20;
        for (const Row &r : rows) {
            r.label.setCaption(r.name + std::string(static_cast<size_t>(r.gap), ' ') + r.symbol +
                               std::string(26, ' ') + r.unit);
            r.label.bounds = {6, ry + 3, 279, 15};
            r.field.bounds = {182, ry, 66, 21};
            ry += 26;
        }
    }
    for (Edit *e : {&Edit10, &Edit11, &Edit12, &Edit13}) {
        e->setReadOnly(true);
        e->color = Color::InfoBk;
    }

    ComboBox1.setItems(kPressureKinds);
    ComboBox1.initText("Рабочее", 0);
    ComboBox3.setItems(kPressures);
    ComboBox3.initText("4,0", 18);
    ComboBox4.setItems(kDiameters);
    ComboBox4.initText("219", 7);
    ComboBox4.setHint("Для коллекторов - это наружный диаметр. Для барабанов- внутренний.");
    ComboBox6.setItems(kWalls);
    ComboBox6.initText("10");
    ComboBox6.setEnabled(false);
    ComboBox5.setItems(kMaterials);
    ComboBox5.initText("Сталь 20", 2);
    Edit2a.setText("20");
    Edit2a.setHint("Двойной щелчек, F4 или Alt+Down: расчет температуры стенки");
    Edit2a.popupMenu = &TempMenu;
    for (const char *k : {"F4", "Alt+Down"}) fieldKeys.push_back({&Edit2a, k, &TempCalc});
    ComboBox7.setItems(kStressKinds);
    ComboBox7.initText("Расчетное");
    Edit3a.setHint("Правая клавиша");
    Edit3a.popupMenu = &PopupMenu1;
    ComboBox2.setItems(kCoefficientKinds);
    ComboBox2.initText("Бесшовной трубы", 0);
    Edit1.setText("1");
    Edit1.setEnabled(false);
    ComboBox8.setItems(kAllowances);
    ComboBox8.initText("0,5");
    ComboBox9.setItems(kAllowances);
    ComboBox9.initText("0,5");

    // ---- bottom
    Panel1.bounds = {0, 479, 681, 33};
    Panel1.align = Container::Align::Bottom;
    BitBtn1.setCaption("&Abort");
    BitBtn1.glyph = Button::Glyph::Abort;
    BitBtn1.bounds = {300, 4, 90, 25};
    ReportButton.setCaption("Отчет...");
    ReportButton.setHint("Отчет о расчете: просмотр, печать, PDF, RTF (Ctrl+P)");
    ReportButton.bounds = {400, 4, 90, 25};
    shortcuts.push_back({"Ctrl+P", &ReportButton});
    StatusBar1.bounds = {0, 512, 681, 19};
    StatusBar1.panels = {
        {50, ""},
        {50, ""},
        {0, "Расчет выполнен в соответствии с ОСТ 108.031.08-85  ОСТ 108.031.10-85 "}};

    // ---- allowable stress reference
    emptyItem(N081012K1, "N7");
    emptyItem(N160921, "N8");
    emptyItem(N12121, "N9");
    emptyItem(N151221, "N10");
    emptyItem(N1211, "N11");
    emptyItem(N1218100816921, "N12");
    N5.breakColumn = true;
    N1471.onClick = [this] { N1471Click(); };
    N1401.onClick = [this] { N1401Click(); };
    N1321.onClick = [this] { N1321Click(); };
    N1261.onClick = [this] { N1261Click(); };
    N1191.onClick = [this] { N1191Click(); };
    N1141.onClick = [this] { N1141Click(); };
    N1091.onClick = [this] { N1091Click(); };
    N1061.onClick = [this] { N1061Click(); };
    N1031.onClick = [this] { N1031Click(); };
    N971.onClick = [this] { N971Click(); };
    N921.onClick = [this] { N921Click(); };

    // ---- events
    auto recalc = [this] { Action1Execute(); };
    for (ComboBox *c :
         {&ComboBox3, &ComboBox4, &ComboBox6, &ComboBox5, &ComboBox7, &ComboBox8, &ComboBox9})
        c->onChange = recalc;
    for (Edit *e : {&Edit2a, &Edit3a, &Edit1}) e->onChange = recalc;
    RadioGroup2.onClick = [this] { RadioGroup2Click(); };
    ComboBox2.onChange = [this] { ComboBox2Change(); };
    Edit2a.onDblClick = [this] { Edit2aDblClick(); };
    TempCalc.onClick = [this] { Edit2aDblClick(); };
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    ReportButton.onClick = [this] { ReportButtonClick(); };
}

MenuItem &TForm2::emptyItem(MenuItem &parent, const char *name) {
    return addItem(parent, name, "");
}

// ---------------------------------------------------------------- wall strength

Declaration TForm2::declaration() const {
    using Use = DeclaredInput::Use;
    TForm2 *self = const_cast<TForm2 *>(this);
    Declaration d;
    d.form = self;
    d.type = RadioGroup2.itemIndex();
    // The kinds of pressure, stress and coefficient and the material and
    // temperature are for the record, not in the input table: the formulas
    // take p, D, s (but for the design thickness), [σ], φ, c1, c2.
    d.inputs = {
        {&RadioGroup2},
        {&ComboBox1, "", "", "", Use::Kept},
        {&ComboBox3, "p", "Давление (" + ComboBox1.text() + ")", "МПа"},
        {&ComboBox4, "D", "Расчетный диаметр", "мм"},
        // The design thickness takes no s (it is the thickness found).
        {&ComboBox6, "s", "Толщина стенки", "мм", Use::Read, Types({1, 2})},
        {&ComboBox5, "", "", "", Use::Kept},
        {&Edit2a, "", "", "", Use::Kept},
        {&ComboBox7, "", "", "", Use::Kept},
        {&Edit3a, "[σ]", "Допускаемое напряжение (" + ComboBox7.text() + ")", "МПа"},
        {&ComboBox2, "", "", "", Use::Kept},
        {&Edit1, "φ", "Коэффициент прочности (" + ComboBox2.text() + ")", ""},
        {&ComboBox8, "c1", "Прибавка к расчетной толщине стенки", "мм"},
        {&ComboBox9, "c2", "Прибавка к расчетной толщине стенки", "мм"},
    };
    for (DeclaredInput &i : holes.declaredInputs()) d.inputs.push_back(std::move(i));
    const CalcTypes thickness = Types({0}), stress = Types({1}), pressure = Types({2});
    using Rounding = DeclaredResult::Rounding;
    d.results = {
        {&Edit10, "Sr", "мм", Rounding::Sig4, thickness},
        {&Edit11, "S", "мм", Rounding::Sig4, thickness},
        {&Edit12, "[p]", "МПа", Rounding::Sig4, pressure},
        {&Edit13, "σ", "МПа", Rounding::Sig4, stress},
    };
    // The coefficient a file brings back from the panel brings its calculation too.
    d.recall = [self] { self->holes.recallCalculation(self->Edit1.text()); };
    return d;
}

WallStrengthInput TForm2::wallInput() const {
    return {RadioGroup2.itemIndex(), ComboBox3.text(), ComboBox4.text(), ComboBox6.text(),
            ComboBox8.text(),        ComboBox9.text(), Edit3a.text(),    Edit1.text()};
}

void TForm2::Action1Execute() {
    Recorded(record_, declaration().readNow(), [this] { calculate(); });
}

void TForm2::calculate() {
    WallStrength w;
    CalculateWallStrength(wallInput(), ctx.separator, w);
    if (!w.done) {
        record_.stop(w.stopped);
        return;
    }
    const int type = RadioGroup2.itemIndex();
    Edit10.setText(type == 0 ? ctx.toStr(w.Sr) : "");
    Edit11.setText(type == 0 ? ctx.toStr(w.S) : "");
    Edit12.setText(type == 2 ? ctx.toStr(w.pAllowed) : "");
    Edit13.setText(type == 1 ? ctx.toStr(w.sigma) : "");
    record_.done();
}

void TForm2::RadioGroup2Click() {
    Edit10.setText("");
    Edit11.setText("");
    Edit12.setText("");
    Edit13.setText("");
    const int type = RadioGroup2.itemIndex();
    if (type < 0) return;
    // Which inputs the type reads: pressure kind, p, s, stress kind, [σ].
    static const bool kEnabled[3][5] = {
        {true, true, false, true, true},
        {true, true, true, false, false},
        {false, false, true, true, true},
    };
    const bool *on = kEnabled[type];
    ComboBox1.setEnabled(on[0]);
    ComboBox3.setEnabled(on[1]);
    ComboBox6.setEnabled(on[2]);
    ComboBox7.setEnabled(on[3]);
    Edit3a.setEnabled(on[4]);
}

void TForm2::ComboBox2Change() {
    switch (ComboBox2.itemIndex()) {
        case 0:  // seamless
        case 2:  // fully inspected weld
            Edit1.setText("1");
            Edit1.setEnabled(false);
            holes.GroupBox2.setEnabled(false);
            break;
        case 1:  // weakened by holes: the hole-row panel gives φ
            holes.GroupBox2.setEnabled(true);
            holes.RadioGroup1.setEnabled(true);
            Edit1.setEnabled(false);
            Edit1.setText("");
            break;
        case 3:  // other: the user types φ
            holes.GroupBox2.setEnabled(false);
            Edit1.setEnabled(true);
            Edit1.setText("");
            break;
        default:
            break;
    }
}

void TForm2::Edit2aDblClick() {
    if (temperature_) temperature_->show();
}

void TForm2::BitBtn1Click() { hide(); }

void TForm2::pickStress(const char *stress, const char *temperature) {
    Edit3a.setText(stress);
    pickedStress_ = stress;
    pickedTemperature_ = temperature;
}

void TForm2::ReportButtonClick() { OpenReport(*this, *this); }

void TForm2::N1471Click() { pickStress("147", "100"); }
void TForm2::N1401Click() { pickStress("140", "200"); }
void TForm2::N1321Click() { pickStress("132", "250"); }
void TForm2::N1261Click() { pickStress("126", "275"); }
void TForm2::N1191Click() { pickStress("118", "300"); }
void TForm2::N1141Click() { pickStress("114", "320"); }
void TForm2::N1091Click() { pickStress("109", "340"); }
void TForm2::N1061Click() { pickStress("106", "350"); }
void TForm2::N1031Click() { pickStress("103", "360"); }
void TForm2::N971Click() { pickStress("97", "380"); }
void TForm2::N921Click() { pickStress("92", "400"); }

}  // namespace veltra
