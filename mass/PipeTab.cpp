/*
 * Turns an outer diameter, wall, length and density into the mass and three areas of a straight
 * pipe. The constructor builds the controls, fills the lists and the two popup menus from the
 * tables below and connects the handlers last. A change of any of the four inputs runs
 * Action5Execute, which reads them all again, derives the inner diameter and computes the results
 * from it and the outer one. A density preset does no calculation itself; it only writes its value
 * into Edit2.
 */
#include "mass/PipeTab.h"

#include "core/Layout.h"

namespace veltra {

namespace {

// The constructor picks "51" here by its position 24, and "3" in kWalls by position 9, both
// counted from 0. The empty last entry makes Action5Execute return without a calculation.
const std::vector<std::string> kDiameters = {
    "8",   "10",    "12",  "13,5", "15",   "16",  "17",   "20",   "21,3", "22",  "25",
    "26",  "27",    "30",  "32",   "33,5", "36",  "38",   "40",   "41",   "42",  "42,3",
    "47",  "48",    "51",  "57",   "59",   "60",  "63",   "74",   "75,5", "76",  "88,5",
    "89",  "101,3", "102", "108",  "114",  "122", "129",  "133",  "140",  "159", "165",
    "219", "273",   "325", "425",  "600",  "800", "1000", "1500", "2000", ""};

const std::vector<std::string> kWalls = {
    "0,5", "0,55", "0,7", "1",  "1,2", "1,5", "1,8", "2",  "2,5", "3",  "3,5", "4",  "5", "6",
    "7",   "8",    "9",   "10", "12",  "14",  "16",  "18", "19",  "20", "22",  "24", "30"};

// One line of the density menu. The name identifies the menu item, the caption is what the user
// reads, and the value is what reaches the density field.
struct Preset {
    const char *name;
    const char *caption;
    const char *value;  // "" for a separator
};

// The density stands twice in each material line, in the caption and in the value. Only the value
// is used, so a corrected density has to be changed in both places.
const Preset kPresets[] = {
    {"N26785031", "Сталь 2  Сталь 6       7850", "7850"},
    {"N22", "-", ""},
    {"N081377601", "Саль 08Х13                 7760", "7760"},
    {"N08171", "Сталь 08Х17Т             7700", "7700"},
    {"N08181079001", "Сталь 08Х18Н10Т       7900", "7900"},
    {"N121377201", "Сталь 12Х13               7720", "7720"},
    {"N12181079001", "Сталь 12Х18Н10Т       7900", "7900"},
    {"N152576001", "Сталь 15Х25Т             7600", "7600"},
    {"N401376501", "Сталь 40Х13               7650", "7650"},
    {"N40921", "Сталь 40Х9С2             7630", "7630"},
    {"N23", "-", ""},
    {"N33", "Чугун СЧ10 - СЧ35     7200", "7200"},
    {"N24", "-", ""},
    {"N88001", "Латунь Л                     8800", "8800"},
    {"N85401", "Латунь ЛА, ЛК, ЛН     8540", "8540"},
    {"N25", "-", ""},
    {"N0489401", "Медь М0-М4                8940", "8940"},
    {"N26", "-", ""},
    {"N27101", "Алюминий АД             2710", "2710"},
    {"N28001", "Алюминий АК,Д         2800", "2800"},
    {"N26801", "Алюминий АМг           2680", "2680"},
    {"N28501", "Алюминий В                2850", "2850"},
    {"N27", "-", ""},
    {"N45001", "Титан и сплавы          4500", "4500"},
};

const char *const kReminder[] = {"Труба Ду*s ГОСТ 3262-75",
                                 "-",
                                 "Труба Д*s ГОСТ 8734-75 / В 10 ГОСТ 8733-87",
                                 "Труба Д*s ГОСТ 8732-78 / В 10 ГОСТ 8731-87",
                                 "Труба Д*s-12Х18Н10Т ГОСТ 9941-81",
                                 "Труба Д*s -20 ТУ-14-3-190-82",
                                 "Труба Д*s-15ХМ ТУ-14-3-460-75",
                                 "-",
                                 "Труба 40*20*2 ГОСТ 8645-68 / 08кп ГОСТ 13663-86"};

}  // namespace

PipeTab::PipeTab(Form &f, TabSheet &sheet)
    : GroupBox1(f.add<Container>(&sheet, "GroupBox1", Kind::GroupBox)),
      ComboBox1(f.add<ComboBox>(&GroupBox1, "ComboBox1")),
      ComboBox2(f.add<ComboBox>(&GroupBox1, "ComboBox2")),
      Edit1(f.add<Edit>(&GroupBox1, "Edit1")),
      Edit2(f.add<Edit>(&GroupBox1, "Edit2")),
      GroupBox14(f.add<Container>(&sheet, "GroupBox14", Kind::GroupBox)),
      Edit14(f.add<Edit>(&GroupBox14, "Edit14")),
      Edit16(f.add<Edit>(&GroupBox14, "Edit16")),
      Edit15(f.add<Edit>(&GroupBox14, "Edit15")),
      Edit3(f.add<Edit>(&GroupBox14, "Edit3")),
      PopupMenu5(f.addPopup("PopupMenu5")),
      PopupMenu7(f.addPopup("PopupMenu7")),
      ctx_(f.ctx) {
    GroupBox1.setCaption("Параметры трубы");
    GroupBox1.bounds = {2, 0, 187, 112};
    RowLayout in(f, GroupBox1, 18, 126, 54, 23, 4);
    in.row(ComboBox1, "Наружный диаметр, мм", "Label1");
    in.row(ComboBox2, "Толщина стенки,мм", "Label2");
    in.row(Edit1, "Длина  , мм", "Label3");
    in.row(Edit2, "Плотность, кг/м^3", "Label4");

    GroupBox14.bounds = {2, 114, 187, 104};
    RowLayout out(f, GroupBox14, 10, 126, 54, 23, 4);
    out.row(Edit14, "Внутр. Ж.Сечение, м^2", "Label5");
    out.row(Edit16, "Площадь  кольца, м^2", "Label6");
    out.row(Edit15, "Нар. поверхность, м^2", "Label11");
    out.row(Edit3, "Масса трубы, кг", "Label12");
    for (Edit *e : {&Edit14, &Edit16, &Edit15, &Edit3}) {
        e->setReadOnly(true);
        e->color = Color::InfoBk;
    }

    ComboBox1.setItems(kDiameters);
    ComboBox1.initText("51", 24);
    ComboBox1.setHint("см.подсказку");
    ComboBox1.popupMenu = &PopupMenu5;
    ComboBox2.setItems(kWalls);
    ComboBox2.initText("3", 9);
    Edit1.setText("1000");
    Edit2.setText("7850");
    Edit2.setHint("Пример для стали/ см.подсказку правая клавиша");
    Edit2.popupMenu = &PopupMenu7;

    int sep = 0;
    for (const char *caption : kReminder) {
        // The comparison needs a std::string, since == on two char pointers would compare
        // addresses. The counter rises for separators too, which keeps the names unique: N5r1,
        // N5_2, N5r3.
        std::string name = std::string(caption) == "-" ? "N5_" + std::to_string(++sep)
                                                       : "N5r" + std::to_string(++sep);
        f.addItem(PopupMenu5, "PopupMenu5_" + name, caption);
    }
    for (const Preset &p : kPresets) {
        MenuItem &m = f.addItem(PopupMenu7, p.name, p.caption);
        // Separators have an empty value, so they get neither a hint nor a click handler.
        if (*p.value) {
            m.setHint(p.value);
            // The hint doubles as the store of the density: the click reads it back, so a hint
            // reworded for display would end up in Edit2. Capturing m by reference refers to the
            // menu item itself, which must stay at its address while the handler exists.
            m.onClick = [this, &m] { Edit2.setText(m.hint()); };
        }
    }

    // Connected last, so the starting texts set above cannot run the calculation through these
    // handlers.
    auto recalc = [this] { Action5Execute(); };
    ComboBox1.onChange = recalc;
    ComboBox2.onChange = recalc;
    Edit1.onChange = recalc;
    Edit2.onChange = recalc;
}

void PipeTab::Action5Execute() {
    const std::string &tD = ComboBox1.text(), &ts = ComboBox2.text(), &tL = Edit1.text(),
                      &tr = Edit2.text();
    // All four texts are checked before the first one is converted, so an empty field leaves the
    // old results untouched.
    if (tD.empty() || ts.empty() || tL.empty() || tr.empty()) return;

    const double D = ctx_.metres(tD);
    const double s = ctx_.metres(ts);
    const double L = ctx_.metres(tL);
    const double rho = ctx_.parse(tr);
    // The wall is taken off on both sides: 51 mm with a 3 mm wall leaves 45 mm.
    const double d = Store(X(D) - X(2) * X(s));

    // The test is on twice the wall, so a 20 mm pipe with a 12 mm wall fails it at −4 mm. Written
    // as !(d > 0), it also catches zero and a NaN.
    if (!(d > 0))
        ctx_.services.message(MsgKind::Information,
                              "Неверный ввод даных. Толщина стенки больше наружного диаметра.");

    // Difference of the squares without the factor π / 4, shared by the mass and the ring area:
    // 0.051² − 0.045² = 0.000576.
    const X ring = X(D) * X(D) - X(d) * X(d);
    // The mass starts from ring, not from the stored ring area: 0.000576 · π / 4 · 1 · 7850 is
    // about 3.551 kg.
    const double m = Store(ring * X(kPi4) * X(L) * X(rho));
    const double Ab = Store(X(d) * X(d) * X(kPi) / X(4));
    const double Ar = Store(ring * X(kPi) / X(4));
    // Only the outer side is counted, without the bore or the ends: π · 0.051 · 1 = 0.1602 m2.
    const double S = Store(X(kPi) * X(D) * X(L));

    // The two sections are small numbers and keep more characters than mass and surface. A ring of
    // 0,00045239 cut to seven characters shows 0,00045; five would leave 0,000.
    ctx_.showCut(Edit3, "%6.5s", m);
    ctx_.showCut(Edit14, "%9.8s", Ab);
    ctx_.showCut(Edit16, "%8.7s", Ar);
    ctx_.showCut(Edit15, "%6.5s", S);
    ctx_.present(Edit3);
}

}  // namespace veltra
