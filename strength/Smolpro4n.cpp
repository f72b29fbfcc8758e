#include "strength/Smolpro4n.h"

#include "core/FloatMath.h"

namespace veltra {

namespace {

constexpr const char *kFace = "DejaVu Sans Condensed";

const std::vector<std::string> kDiameters = {"76",  "89",  "102", "108", "127",
                                             "133", "159", "219", "325"};
const std::vector<std::string> kWalls = {"3", "4", "6", "8", "10", "11", "12", "16", "18"};
const std::vector<std::string> kHoles = {"29",  "33",  "52",  "58",  "90",
                                         "103", "109", "128", "134", ""};
const std::vector<std::string> kAllowances = {"0,5", "1", "1,5", "2", "2,5"};

// Closeness of the holes, t / d: inclusive bands, tested in this order.
struct Band {
    Extended low, high;
    MsgKind kind;
    const char *text;
};
const Band kBands[] = {
    {1.3L, 1.4L, MsgKind::Information, "Растояние между отверстиями меньше 1,4d"},
    {1.2L, 1.3L, MsgKind::Information, "Растояние между отверстиями меньше 1,3d"},
    {1.1L, 1.2L, MsgKind::Information, "Растояние между отверстиями меньше 1,2d"},
    {1.0L, 1.1L, MsgKind::Warning, "Критическое растояние"},
};

}  // namespace

Tsmolpro4n::Tsmolpro4n(Context &ctx)
    : Form(ctx, "smolpro4n", "Расчет коэффициента прочности "),
      RadioGroup1(add<RadioGroup>(nullptr, "RadioGroup1")),
      GroupBox1(add<Container>(nullptr, "GroupBox1", Kind::GroupBox)),
      Label4a(add<Label>(&GroupBox1, "Label4a")),
      ComboBox4(add<ComboBox>(&GroupBox1, "ComboBox4")),
      Label1(add<Label>(&GroupBox1, "Label1")),
      ComboBox6(add<ComboBox>(&GroupBox1, "ComboBox6")),
      Label2(add<Label>(&GroupBox1, "Label2")),
      ComboBox1(add<ComboBox>(&GroupBox1, "ComboBox1")),
      Label3(add<Label>(&GroupBox1, "Label3")),
      ComboBox2(add<ComboBox>(&GroupBox1, "ComboBox2")),
      Label4(add<Label>(&GroupBox1, "Label4")),
      ComboBox3(add<ComboBox>(&GroupBox1, "ComboBox3")),
      Label5(add<Label>(&GroupBox1, "Label5")),
      ComboBox5(add<ComboBox>(&GroupBox1, "ComboBox5")),
      GroupBox2(add<Container>(nullptr, "GroupBox2", Kind::GroupBox)),
      Label7(add<Label>(&GroupBox2, "Label7")),
      Edit2(add<Edit>(&GroupBox2, "Edit2")),
      Label6(add<Label>(&GroupBox2, "Label6")),
      Edit1(add<Edit>(&GroupBox2, "Edit1")),
      Panel1(add<Container>(nullptr, "Panel1", Kind::Panel)),
      BitBtn1(add<Button>(&Panel1, "BitBtn1", Button::Style::Bit)),
      ReportButton(add<Button>(&Panel1, "ReportButton")) {
    clientWidth = 323;
    clientHeight = 331;
    sizeable = false;
    setPos(459, 145);

    RadioGroup1.setCaption("Расположение простых отверстий");
    RadioGroup1.items = {"продольное ", "поперечное"};
    RadioGroup1.columns = 2;
    RadioGroup1.initIndex(0);
    RadioGroup1.bounds = {4, 4, 315, 40};
    RadioGroup1.fontName = kFace;

    GroupBox1.setCaption("Параметры отверстия и обечайки");
    GroupBox1.bounds = {4, 48, 315, 174};
    GroupBox1.fontName = kFace;
    // Each list lies over the blanks between its symbol and its unit.
    struct Row {
        Label &label;
        const char *caption;
        ComboBox &box;
    };
    const Row rows[] = {
        {Label4a, "Расчетный  диаметр  обечайки      D                      мм", ComboBox4},
        {Label1, "Толщина стенки                              s                       мм",
         ComboBox6},
        {Label2, "Средний  диаметр отверстия         d                       мм", ComboBox1},
        {Label3, "Растояние между отверстиями      t                      мм", ComboBox2},
        {Label4, "Растояние между отверстиями      b                      мм", ComboBox3},
        {Label5, "Прибавка  к толщине стенки          с                     мм", ComboBox5},
    };
    int y = 20;
    for (const Row &r : rows) {
        r.label.setCaption(r.caption);
        r.label.bounds = {8, y + 3, 299, 15};
        r.box.bounds = {199, y, 58, 21};
        y += 25;
    }

    GroupBox2.setCaption("Результаты расчета");
    GroupBox2.bounds = {4, 226, 315, 70};
    GroupBox2.fontName = kFace;
    Label7.setCaption("Параметр                                      z ");
    Label7.bounds = {8, 23, 180, 15};
    Edit2.bounds = {194, 20, 110, 21};
    Label6.setCaption("Коэффициент прочности              fi");
    Label6.bounds = {8, 48, 184, 15};
    Edit1.bounds = {194, 45, 110, 21};
    for (Edit *e : {&Edit2, &Edit1}) {
        e->setReadOnly(true);
        e->color = Color::InfoBk;
    }

    Panel1.bounds = {0, 298, 323, 33};
    Panel1.align = Container::Align::Bottom;
    BitBtn1.setCaption("OK");
    BitBtn1.glyph = Button::Glyph::Ok;
    BitBtn1.bounds = {124, 4, 75, 25};
    ReportButton.setCaption("Отчет...");
    ReportButton.setHint("Отчет о расчете: просмотр, печать, PDF, RTF (Ctrl+P)");
    ReportButton.bounds = {214, 4, 90, 25};
    shortcuts.push_back({"Ctrl+P", &ReportButton});

    ComboBox4.setItems(kDiameters);
    ComboBox4.initText("219", 7);
    ComboBox4.setHint("Для коллекторов - это наружный диаметр. Для барабанов- внутренний.");
    ComboBox6.setItems(kWalls);
    ComboBox6.initText("10");
    ComboBox1.setItems(kHoles);
    ComboBox1.initText("52", 2);
    ComboBox2.setItems({""});
    ComboBox2.initText("130");
    ComboBox3.initText("130");
    ComboBox3.setEnabled(false);
    ComboBox5.setItems(kAllowances);
    ComboBox5.initText("1,5", 2);

    auto recalc = [this] { Action1Execute(); };
    for (ComboBox *c : {&ComboBox4, &ComboBox6, &ComboBox1, &ComboBox2, &ComboBox3, &ComboBox5})
        c->onChange = recalc;
    RadioGroup1.onClick = recalc;
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    ReportButton.onClick = [this] { ReportButtonClick(); };
}

std::vector<std::string> Tsmolpro4n::inputs() const {
    return {std::to_string(RadioGroup1.itemIndex()),
            ComboBox4.text(),
            ComboBox6.text(),
            ComboBox1.text(),
            ComboBox2.text(),
            ComboBox3.text(),
            ComboBox5.text()};
}

void Tsmolpro4n::Action1Execute() {
    Recorded(record_, inputs(), [this] { calculate(); });
}

void Tsmolpro4n::calculate() {
    const std::string &td = ComboBox1.text(), &tt = ComboBox2.text(), &tb = ComboBox3.text(),
                      &tD = ComboBox4.text(), &ts = ComboBox6.text();
    if (td.empty() || tt.empty() || tb.empty() || tD.empty() || ts.empty()) {
        record_.stop("не заполнены исходные данные: " +
                     EmptyNames({{"D", tD}, {"s", ts}, {"d", td}, {"t", tt}, {"b", tb}}));
        return;
    }
    ComboBox3.setEnabled(false);

    const double D = ctx.parse(tD);
    const double s = ctx.parse(ts);
    const double d = ctx.parse(td);
    const double t = ctx.parse(tt);
    const double b = ctx.parse(tb);
    const double c = ctx.parse(ComboBox5.text());

    if (!(X(t) - X(d) > 0 || X(b) - X(d) > 0)) {
        ctx.services.message(MsgKind::Error, "Неверный ввод данных");
        record_.fail("Неверный ввод данных");
        return;
    }
    Edit2.setText("");
    const double r = Store(Sqrt((X(s) - X(c)) * X(D)));

    double fi;
    if (X(2) * X(r) >= X(t) - X(d)) {
        // The holes act as a row.
        const X ligament = X(t) - X(d);
        fi = RadioGroup1.itemIndex() == 1 ? Store(X(2) * ligament / X(t)) : Store(ligament / X(t));
        values_.single = false;
    } else {
        ctx.services.message(MsgKind::Information, "Отверстие одиночное");
        record_.messages.push_back("Отверстие одиночное");
        const double z = Store(X(d) / X(r));
        values_.single = true;
        values_.z = z;
        Edit2.setText(ctx.toStr(z));
        fi = Store(X(2) / (X(z) + X(1.75L)));
    }

    const Extended q = X(t) / X(d);
    for (const Band &band : kBands)
        if (q >= band.low && q <= band.high) {
            ctx.services.message(band.kind, band.text);
            record_.messages.push_back(band.text);
        }

    values_.r = r;
    values_.twoR = Store(X(2) * X(r));
    values_.ligament = Store(X(t) - X(d));
    values_.fi = fi;
    Edit1.setText(ctx.toStr(fi));
    record_.done();
}

void Tsmolpro4n::ReportButtonClick() { OpenReport(*this, *this); }

void Tsmolpro4n::BitBtn1Click() { hide(); }

}  // namespace veltra
