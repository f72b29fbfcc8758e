#include "tools/UnitsTab.h"

#include <algorithm>

namespace veltra {

namespace {

// Where the chosen group stands: under the selector, down to the tab's foot.
constexpr Rect kGroupRect = {2, 58, 187, 180};
// Columns of a unit table: unit button, factor, value. The unit and factor
// columns are as narrow as their longest texts ("Мощность", "9,81e-3") allow;
// the value, which carries up to 15 digits, has the rest of the row.
constexpr int kUnitX = 4, kUnitW = 58, kFactorX = 63, kFactorW = 46, kValueX = 110, kValueW = 73;
constexpr int kRowTop = 6, kRowStep = 24, kRowH = 22;

struct UnitRow {
    Button &unit;
    const char *caption;
    Edit &factor;
    const char *factorText;
    Edit &value;
};

// A unit table: the inert header row, then one row per unit.
void LayOutTable(Form &f, Container &group, const char *name, const char *quantity,
                 const char *base, std::initializer_list<UnitRow> rows) {
    const char *heads[3] = {quantity, base, "Перевод"};
    const int xs[3] = {kUnitX, kFactorX, kValueX}, ws[3] = {kUnitW, kFactorW, kValueW};
    for (int i = 0; i < 3; ++i) {
        Button &h = f.add<Button>(&group, std::string(name) + "Head" + std::to_string(i + 1));
        h.setCaption(heads[i]);
        h.bounds = {xs[i], kRowTop, ws[i], kRowH};
    }
    int y = kRowTop + kRowStep;
    for (const UnitRow &r : rows) {
        r.unit.setCaption(r.caption);
        r.unit.bounds = {kUnitX, y, kUnitW, kRowH};
        r.factor.setText(r.factorText);
        r.factor.setReadOnly(true);
        r.factor.color = Color::Grey;
        r.factor.bounds = {kFactorX, y, kFactorW, kRowH};
        r.value.bounds = {kValueX, y, kValueW, kRowH};
        r.factor.accessibleName = std::string(base) + ", " + r.caption;
        r.value.accessibleName = std::string(quantity) + ", " + r.caption;
        y += kRowStep;
    }
}

}  // namespace

// The conversion chain. While it runs from the user's change of a value
// field, that field is never written: a text typed into it that does not
// survive the trip to the base unit and back would otherwise come back changed
// under the cursor (9 typed as "Н" came back as 9,00000000000002). Every write of a value field
// runs that field's handler, nested, and the chain ends once the writes leave the texts as they
// are. It need not end: an outer run of the base handler goes on writing the
// rows from the base value it read at its start, and where the 15-digit texts
// of two rows convert back to neighbouring base texts, the rows hand the base
// back and forth for ever (4,30395780746906 typed as "мм.вод.ст", or 47,3
// typed as "Па", do that); values below the normal double range (1E-320
// typed as "атм") lose digits at every conversion and keep finding new texts.
// Unguarded, such a chain nests until the stack runs out. So a run of a unit
// handler is cut (it writes nothing, and the runs around it finish as usual)
//  - when it would start from the same handler and group texts as a run still
//    on the nesting chain: it could only repeat that run without end, so
//    this takes nothing from a chain that would end by itself;
//  - once one user action has made kExactRuns runs, also when it would start
//    from the same handler and texts as any earlier run of that action (a
//    chain that long only creeps through the last digits);
//  - beyond kMaxChainRuns runs or kMaxChainDepth nested runs of one user
//    action. Only values below the normal range come that far; the
//    randomized chain test checks that.
class UnitsTab::ChainStep {
public:
    ChainStep(UnitsTab &tab, Unit handler, const Edit &base, const std::vector<Row> &rows)
        : tab_(tab) {
        auto &chain = tab_.chain_;
        if (chain.empty()) {  // a new user action
            tab_.chainRuns_ = 0;
            tab_.chainSeen_.clear();
        }
        if (static_cast<int>(chain.size()) >= kMaxChainDepth || tab_.chainRuns_ >= kMaxChainRuns) {
            tab_.watchCut(ChainWatch::Cut::TooLong);
            return;
        }
        std::string key = std::to_string(static_cast<int>(handler));
        (key += '\x1f') += base.text();
        for (const Row &r : rows) (key += '\x1f') += r.value->text();
        if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
            tab_.watchCut(ChainWatch::Cut::OnChain);
            return;
        }
        const bool fresh = tab_.chainSeen_.insert(key).second;
        if (!fresh && tab_.chainRuns_ >= kExactRuns) {
            tab_.watchCut(ChainWatch::Cut::Repeat);
            return;
        }
        chain.push_back(std::move(key));
        ++tab_.chainRuns_;
        if (tab_.chainWatch)
            tab_.chainWatch->entered(static_cast<int>(chain.size()), tab_.chainRuns_);
        entered_ = true;
    }
    ~ChainStep() {
        if (entered_) tab_.chain_.pop_back();
    }
    ChainStep(const ChainStep &) = delete;
    ChainStep &operator=(const ChainStep &) = delete;
    bool entered() const { return entered_; }

private:
    UnitsTab &tab_;
    bool entered_ = false;
};

UnitsTab::UnitsTab(Form &f, TabSheet &sheet)
    : RadioGroup6(f.add<RadioGroup>(&sheet, "RadioGroup6")),
      GroupBox15(f.add<Container>(&sheet, "GroupBox15", Kind::GroupBox)),
      Button2(f.add<Button>(&GroupBox15, "Button2")),
      Button3(f.add<Button>(&GroupBox15, "Button3")),
      Button4(f.add<Button>(&GroupBox15, "Button4")),
      Button5(f.add<Button>(&GroupBox15, "Button5")),
      Edit17(f.add<Edit>(&GroupBox15, "Edit17")),
      Edit18(f.add<Edit>(&GroupBox15, "Edit18")),
      Edit19(f.add<Edit>(&GroupBox15, "Edit19")),
      Edit20(f.add<Edit>(&GroupBox15, "Edit20")),
      Edit21(f.add<Edit>(&GroupBox15, "Edit21")),
      Edit22(f.add<Edit>(&GroupBox15, "Edit22")),
      Edit23(f.add<Edit>(&GroupBox15, "Edit23")),
      Edit24(f.add<Edit>(&GroupBox15, "Edit24")),
      GroupBox16(f.add<Container>(&sheet, "GroupBox16", Kind::GroupBox)),
      Button9(f.add<Button>(&GroupBox16, "Button9")),
      Button10(f.add<Button>(&GroupBox16, "Button10")),
      Button11(f.add<Button>(&GroupBox16, "Button11")),
      Button12(f.add<Button>(&GroupBox16, "Button12")),
      Button15(f.add<Button>(&GroupBox16, "Button15")),
      Button16(f.add<Button>(&GroupBox16, "Button16")),
      Edit25(f.add<Edit>(&GroupBox16, "Edit25")),
      Edit30(f.add<Edit>(&GroupBox16, "Edit30")),
      Edit31(f.add<Edit>(&GroupBox16, "Edit31")),
      Edit32(f.add<Edit>(&GroupBox16, "Edit32")),
      Edit33(f.add<Edit>(&GroupBox16, "Edit33")),
      Edit35(f.add<Edit>(&GroupBox16, "Edit35")),
      Edit26(f.add<Edit>(&GroupBox16, "Edit26")),
      Edit27(f.add<Edit>(&GroupBox16, "Edit27")),
      Edit28(f.add<Edit>(&GroupBox16, "Edit28")),
      Edit29(f.add<Edit>(&GroupBox16, "Edit29")),
      Edit34(f.add<Edit>(&GroupBox16, "Edit34")),
      Edit36(f.add<Edit>(&GroupBox16, "Edit36")),
      GroupBox17(f.add<Container>(&sheet, "GroupBox17", Kind::GroupBox)),
      Button18(f.add<Button>(&GroupBox17, "Button18")),
      Button19(f.add<Button>(&GroupBox17, "Button19")),
      Button20(f.add<Button>(&GroupBox17, "Button20")),
      Button21(f.add<Button>(&GroupBox17, "Button21")),
      Button24(f.add<Button>(&GroupBox17, "Button24")),
      Edit37(f.add<Edit>(&GroupBox17, "Edit37")),
      Edit42(f.add<Edit>(&GroupBox17, "Edit42")),
      Edit43(f.add<Edit>(&GroupBox17, "Edit43")),
      Edit44(f.add<Edit>(&GroupBox17, "Edit44")),
      Edit45(f.add<Edit>(&GroupBox17, "Edit45")),
      Edit38(f.add<Edit>(&GroupBox17, "Edit38")),
      Edit39(f.add<Edit>(&GroupBox17, "Edit39")),
      Edit40(f.add<Edit>(&GroupBox17, "Edit40")),
      Edit41(f.add<Edit>(&GroupBox17, "Edit41")),
      Edit46(f.add<Edit>(&GroupBox17, "Edit46")),
      GroupBox18(f.add<Container>(&sheet, "GroupBox18", Kind::GroupBox)),
      Edit47(f.add<Edit>(&GroupBox18, "Edit47")),
      ComboBox30(f.add<ComboBox>(&GroupBox18, "ComboBox30", ComboBox::Style::DropDownList)),
      Edit48(f.add<Edit>(&GroupBox18, "Edit48")),
      ComboBox31(f.add<ComboBox>(&GroupBox18, "ComboBox31", ComboBox::Style::DropDownList)),
      Edit49(f.add<Edit>(&GroupBox18, "Edit49")),
      ComboBox32(f.add<ComboBox>(&GroupBox18, "ComboBox32")),
      Memo1(f.add<Memo>(&GroupBox18, "Memo1")),
      ctx_(f.ctx),
      force_{{&Edit22, &Edit18}, {&Edit23, &Edit19}, {&Edit24, &Edit20}},
      pressure_{{&Edit27, &Edit30},
                {&Edit28, &Edit31},
                {&Edit29, &Edit32},
                {&Edit34, &Edit33},
                {&Edit36, &Edit35}},
      power_{{&Edit39, &Edit42}, {&Edit40, &Edit43}, {&Edit41, &Edit44}, {&Edit46, &Edit45}} {
    RadioGroup6.setCaption("Тип единиц");
    RadioGroup6.items = {"сила", "давление", "мощность", "разное"};
    RadioGroup6.columns = 2;
    RadioGroup6.initIndex(2);
    RadioGroup6.bounds = {2, 0, 187, 56};

    LayOutTable(f, GroupBox15, "GroupBox15", "Сила", "Н",
                {
                    {Button2, "Н", Edit17, "1", Edit21},
                    {Button3, "тс", Edit18, "9,81e3", Edit22},
                    {Button4, "кгс", Edit19, "9,81", Edit23},
                    {Button5, "гс", Edit20, "9,81e-3", Edit24},
                });
    LayOutTable(f, GroupBox16, "GroupBox16", "Давление", "Па",
                {
                    {Button9, "Па", Edit25, "1", Edit26},
                    {Button10, "кгс/кв.см", Edit30, "9,81e4", Edit27},
                    {Button11, "кгс/кв.мм", Edit31, "9,81e6", Edit28},
                    {Button12, "атм", Edit32, "101325", Edit29},
                    {Button15, "мм.вод.ст", Edit33, "9,81", Edit34},
                    {Button16, "бар", Edit35, "1,0e5", Edit36},
                });
    LayOutTable(f, GroupBox17, "GroupBox17", "Мощность", "Вт ",
                {
                    {Button18, "Вт", Edit37, "1", Edit38},
                    {Button19, "кгс*м/с", Edit42, "9,81", Edit39},
                    {Button20, "кал/с", Edit43, "4,187", Edit40},
                    {Button21, "ккал/ч", Edit44, "1,163", Edit41},
                    {Button24, "МВт", Edit45, "1e6", Edit46},
                });
    // Enter in any edit field of the window converts from "гс" while the
    // force group is on screen.
    Button5.isDefault = true;

    Label &tempLabel = f.add<Label>(&GroupBox18, "LabelUnitsTemperature");
    tempLabel.setCaption("Единицы температуры");
    tempLabel.bounds = {6, 10, 174, 15};
    Edit47.bounds = {5, 28, 52, 21};
    ComboBox30.bounds = {59, 28, 34, 21};
    Edit48.bounds = {98, 28, 52, 21};
    ComboBox31.bounds = {152, 28, 34, 21};
    Edit47.accessibleName = "Температура";
    ComboBox30.accessibleName = "Единица температуры";
    Edit48.accessibleName = "Температура в единицах перевода";
    ComboBox31.accessibleName = "Единица перевода температуры";
    Edit49.accessibleName = "Разные величины: значение";
    ComboBox32.accessibleName = "Разные величины: единица";
    Edit48.setReadOnly(true);
    Edit48.color = Color::Grey;
    ComboBox30.setItems({"С", "K", "F"});
    ComboBox30.setItemIndex(0);
    ComboBox31.setItems({"C", "K", "F"});
    Label &miscLabel = f.add<Label>(&GroupBox18, "LabelUnitsMisc");
    miscLabel.setCaption("Разные величины");
    miscLabel.bounds = {6, 60, 174, 15};
    Edit49.bounds = {5, 78, 84, 21};
    ComboBox32.bounds = {93, 78, 90, 21};
    ComboBox32.setItems({"кв.м", "кв.см", "кв.мм"});
    ComboBox32.initText("Выбрать");
    Memo1.bounds = {5, 110, 60, 40};
    Memo1.setVisible(false);

    for (Container *g : {&GroupBox15, &GroupBox16, &GroupBox17, &GroupBox18}) {
        g->bounds = kGroupRect;
        g->align = Container::Align::Bottom;
        g->setVisible(g == &GroupBox17);
    }

    RadioGroup6.onClick = [this] { RadioGroup6Click(); };
    // A change of a value field that comes while no chain runs is the user's
    // own: the chain it starts leaves that field as the user has it.
    auto bind = [this](Button &b, Edit &value, Handler h) {
        b.onClick = h;
        value.onChange = [this, &value, h = std::move(h)] {
            if (!chain_.empty() || typed_ != nullptr) {
                h();
                return;
            }
            typed_ = &value;
            struct Reset {
                const Edit *&typed;
                ~Reset() { typed = nullptr; }
            } reset{typed_};
            h();
        };
    };
    bind(Button2, Edit21, [this] { Button2Click(); });
    bind(Button3, Edit22, [this] { Button3Click(); });
    bind(Button4, Edit23, [this] { Button4Click(); });
    bind(Button5, Edit24, [this] { Button5Click(); });
    bind(Button9, Edit26, [this] { Button9Click(); });
    bind(Button10, Edit27, [this] { Button10Click(); });
    bind(Button11, Edit28, [this] { Button11Click(); });
    bind(Button12, Edit29, [this] { Button12Click(); });
    bind(Button15, Edit34, [this] { Button15Click(); });
    bind(Button16, Edit36, [this] { Button16Click(); });
    bind(Button18, Edit38, [this] { Button18Click(); });
    bind(Button19, Edit39, [this] { Button19Click(); });
    bind(Button20, Edit40, [this] { Button20Click(); });
    bind(Button21, Edit41, [this] { Button21Click(); });
    bind(Button24, Edit46, [this] { Button24Click(); });
    auto temperature = [this] { ComboBox31Change(); };
    Edit47.onChange = temperature;
    ComboBox30.onSelect = temperature;
    ComboBox31.onChange = temperature;
    ComboBox31.onEnter = temperature;
}

void UnitsTab::RadioGroup6Click() {
    Container *groups[4] = {&GroupBox15, &GroupBox16, &GroupBox17, &GroupBox18};
    const int chosen = RadioGroup6.itemIndex();
    for (int i = 0; i < 4; ++i)
        if (i != chosen) groups[i]->setVisible(false);
    if (chosen >= 0 && chosen < 4) {
        groups[chosen]->bounds = kGroupRect;
        groups[chosen]->setVisible(true);
    }
}

// ---------------------------------------------------------------- unit tables

void UnitsTab::fromBase(Unit handler, Edit &base, const std::vector<Row> &rows) {
    ChainStep step(*this, handler, base, rows);
    if (!step.entered()) return;
    if (base.text().empty()) return;
    const double a = ctx_.parse(base.text());
    for (const Row &r : rows) {
        const double k = ctx_.parse(r.factor->text());
        write(*r.value, ctx_.toStr(X(a) / X(k)));
    }
}

void UnitsTab::toBase(Unit handler, Edit &value, Edit &factor, Edit &base, int divisor) {
    const std::vector<Row> &rows = &base == &Edit21   ? force_
                                   : &base == &Edit26 ? pressure_
                                                      : power_;
    ChainStep step(*this, handler, base, rows);
    if (!step.entered()) return;
    if (value.text().empty()) return;
    const double x = ctx_.parse(value.text());
    const double k = ctx_.parse(factor.text());
    const X r = divisor == 1 ? X(k) * X(x) : X(x) * X(k) / X(divisor);
    write(base, ctx_.toStr(r));
}

void UnitsTab::write(Edit &value, const std::string &text) {
    if (&value == typed_) return;
    value.setText(text);
}

void UnitsTab::Button2Click() { fromBase(Unit::Newton, Edit21, force_); }
void UnitsTab::Button3Click() { toBase(Unit::TonForce, Edit22, Edit18, Edit21); }
void UnitsTab::Button4Click() { toBase(Unit::KilogramForce, Edit23, Edit19, Edit21); }
// "гс" converts through the "кгс" factor and a thousandth.
void UnitsTab::Button5Click() { toBase(Unit::GramForce, Edit24, Edit19, Edit21, 1000); }

void UnitsTab::Button9Click() { fromBase(Unit::Pascal, Edit26, pressure_); }
void UnitsTab::Button10Click() { toBase(Unit::KgfPerSquareCm, Edit27, Edit30, Edit26); }
void UnitsTab::Button11Click() { toBase(Unit::KgfPerSquareMm, Edit28, Edit31, Edit26); }
void UnitsTab::Button12Click() { toBase(Unit::Atmosphere, Edit29, Edit32, Edit26); }
void UnitsTab::Button15Click() { toBase(Unit::MmWater, Edit34, Edit33, Edit26); }
void UnitsTab::Button16Click() { toBase(Unit::Bar, Edit36, Edit35, Edit26); }

void UnitsTab::Button18Click() { fromBase(Unit::Watt, Edit38, power_); }
void UnitsTab::Button19Click() { toBase(Unit::KgfMetrePerSecond, Edit39, Edit42, Edit38); }
void UnitsTab::Button20Click() { toBase(Unit::CaloriePerSecond, Edit40, Edit43, Edit38); }
void UnitsTab::Button21Click() { toBase(Unit::KilocaloriePerHour, Edit41, Edit44, Edit38); }
void UnitsTab::Button24Click() { toBase(Unit::Megawatt, Edit46, Edit45, Edit38); }

// ---------------------------------------------------------------- temperature

void UnitsTab::ComboBox31Change() {
    // No guard for an empty field: it is reported like any bad text.
    const double a = ctx_.parse(Edit47.text());
    const int to = ComboBox31.itemIndex();
    if (to < 0) return;
    const int from = ComboBox30.itemIndex();
    if (from < 0 || from > 2 || to > 2) return;
    if (from == to) {
        Edit48.setText(Edit47.text());
        return;
    }
    // Kelvin is Celsius plus 273.
    X r;
    switch (from * 3 + to) {
        case 0 * 3 + 1:
            r = X(a) + 273;
            break;  // С -> K
        case 0 * 3 + 2:
            r = X(a) * X(1.8L) + 32;
            break;  // С -> F
        case 1 * 3 + 0:
            r = X(a) - 273;
            break;  // K -> C
        case 1 * 3 + 2:
            r = (X(a) - 273) * X(1.8L) + 32;
            break;  // K -> F
        case 2 * 3 + 0:
            r = (X(a) - 32) * 5 / 9;
            break;  // F -> C
        case 2 * 3 + 1:
            r = (X(a) - 32) * 5 / 9 + 273;
            break;  // F -> K
        default:
            return;
    }
    Edit48.setText(ctx_.toStr(r));
}

}  // namespace veltra
