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

Declaration Tsmolpro4n::declaration() const {
    Tsmolpro4n *self = const_cast<Tsmolpro4n *>(this);
    Declaration d;
    d.form = self;
    d.type = RadioGroup1.itemIndex();
    d.inputs = {
        {&RadioGroup1},
        {&ComboBox4, "D", "Расчетный диаметр обечайки", "мм"},
        {&ComboBox6, "s", "Толщина стенки", "мм"},
        {&ComboBox1, "d", "Средний диаметр отверстия", "мм"},
        {&ComboBox2, "t", "Расстояние между отверстиями", "мм"},
        {&ComboBox3, "b", "Расстояние между отверстиями (для проверки ввода)", "мм"},
        {&ComboBox5, "c", "Прибавка к толщине стенки", "мм"},
    };
    d.results = {{&Edit2, "z", ""}, {&Edit1, "φ", ""}};
    return d;
}

SimpleHolesInput Tsmolpro4n::holesInput() const {
    return {RadioGroup1.itemIndex(), ComboBox4.text(), ComboBox6.text(), ComboBox1.text(),
            ComboBox2.text(),        ComboBox3.text(), ComboBox5.text()};
}

void Tsmolpro4n::Action1Execute() {
    Recorded(record_, declaration().readNow(), [this] { calculate(); });
}

void Tsmolpro4n::calculate() {
    SimpleHoles h;
    SimpleHolesSteps steps;
    steps.message = [this](MsgKind kind, const std::string &text) {
        ctx.services.message(kind, text);
        if (kind != MsgKind::Error) record_.messages.push_back(text);
    };
    steps.progress = [this](const SimpleHoles &now) {
        if (now.single)
            Edit2.setText(ctx.toStr(now.z));
        else if (now.cleared)
            Edit2.setText("");
        else if (now.checked)
            ComboBox3.setEnabled(false);
    };
    CalculateSimpleHoles(holesInput(), ctx.separator, h, steps);
    if (!h.stopped.empty()) {
        record_.stop(h.stopped);
        return;
    }
    if (!h.failed.empty()) {
        record_.fail(h.failed);
        return;
    }
    Edit1.setText(ctx.toStr(h.fi));
    record_.done();
}

void Tsmolpro4n::ReportButtonClick() { OpenReport(*this, *this); }

void Tsmolpro4n::BitBtn1Click() { hide(); }

}  // namespace veltra
