#include "heat/Teploprov.h"

#include <algorithm>

#include "core/Errors.h"
#include "heat/HeatLoss.h"
#include "tables/TableFile.h"

namespace veltra {

namespace {

const std::vector<std::string> kWallTemperatures = {
    "100", "150", "170", "180", "190", "200", "220", "230", "250", "280", "300", "350",
    "370", "380", "390", "400", "410", "420", "450", "500", "510", "520", "540"};

const std::vector<std::string> kPipeDiameters = {
    "51",  "57",   "60",   "89",   "102",  "108",  "127",  "133",  "159",  "219",  "273",
    "325", "1000", "1200", "1300", "1400", "1500", "1600", "1800", "2000", "3000", "4000"};

constexpr int kCols = kHeatCols;
constexpr int kName = kHeatName, kSurface = kHeatSurface, kDout = kHeatDout;

}  // namespace

Tteploprov::Tteploprov(Context &ctx)
    : Form(ctx, "teploprov", "Теплопроводность через стенку и объемы обшивки, изоляции"),
      GroupBox1(add<Container>(nullptr, "GroupBox1", Kind::GroupBox)),
      RadioButton1(add<RadioButton>(&GroupBox1, "RadioButton1")),
      RadioButton2(add<RadioButton>(&GroupBox1, "RadioButton2")),
      RadioButton3(add<RadioButton>(&GroupBox1, "RadioButton3")),
      GroupBox2(add<Container>(nullptr, "GroupBox2", Kind::GroupBox)),
      Label1(add<Label>(&GroupBox2, "Label1")),
      ComboBox3(add<ComboBox>(&GroupBox2, "ComboBox3")),
      Label2(add<Label>(&GroupBox2, "Label2")),
      ComboBox4(add<ComboBox>(&GroupBox2, "ComboBox4")),
      Label3(add<Label>(&GroupBox2, "Label3")),
      Edit9(add<Edit>(&GroupBox2, "Edit9")),
      Edit10(add<Edit>(&GroupBox2, "Edit10")),
      Edit11(add<Edit>(&GroupBox2, "Edit11")),
      GroupBox3(add<Container>(nullptr, "GroupBox3", Kind::GroupBox)),
      Label4(add<Label>(&GroupBox3, "Label4")),
      Edit3(add<Edit>(&GroupBox3, "Edit3")),
      Label6(add<Label>(&GroupBox3, "Label6")),
      Edit1(add<Edit>(&GroupBox3, "Edit1")),
      ComboBox1(add<ComboBox>(&GroupBox3, "ComboBox1", ComboBox::Style::DropDownList)),
      GroupBox4(add<Container>(nullptr, "GroupBox4", Kind::GroupBox)),
      Label5(add<Label>(&GroupBox4, "Label5")),
      ComboBox2(add<ComboBox>(&GroupBox4, "ComboBox2")),
      Edit5(add<Edit>(&GroupBox4, "Edit5")),
      Edit6(add<Edit>(&GroupBox4, "Edit6")),
      Button1(add<Button>(&GroupBox4, "Button1")),
      StringGrid1(add<Grid>(&GroupBox4, "StringGrid1", kCols, kLayers + 1)),
      Label7(add<Label>(&GroupBox4, "Label7")),
      Edit8(add<Edit>(&GroupBox4, "Edit8")),
      Label8(add<Label>(&GroupBox4, "Label8")),
      GroupBox5(add<Container>(nullptr, "GroupBox5", Kind::GroupBox)),
      Label9(add<Label>(&GroupBox5, "Label9")),
      Edit2(add<Edit>(&GroupBox5, "Edit2")),
      Label10(add<Label>(&GroupBox5, "Label10")),
      Label11(add<Label>(&GroupBox5, "Label11")),
      Edit4(add<Edit>(&GroupBox5, "Edit4")),
      Label12(add<Label>(&GroupBox5, "Label12")),
      Label13(add<Label>(&GroupBox5, "Label13")),
      Edit7(add<Edit>(&GroupBox5, "Edit7")),
      Label14(add<Label>(&GroupBox5, "Label14")),
      Label15(add<Label>(&GroupBox5, "Label15")),
      Edit12(add<Edit>(&GroupBox5, "Edit12")),
      Label16(add<Label>(&GroupBox5, "Label16")),
      BitBtn3(add<Button>(&GroupBox5, "BitBtn3", Button::Style::Bit)),
      GroupBox6(add<Container>(nullptr, "GroupBox6", Kind::GroupBox)),
      CheckBox1(add<CheckBox>(&GroupBox6, "CheckBox1")),
      CheckBox2(add<CheckBox>(&GroupBox6, "CheckBox2")),
      Label17(add<Label>(&GroupBox6, "Label17")),
      Edit13(add<Edit>(&GroupBox6, "Edit13")),
      Label18(add<Label>(&GroupBox6, "Label18")),
      Edit14(add<Edit>(&GroupBox6, "Edit14")),
      Label19(add<Label>(&GroupBox6, "Label19")),
      Edit15(add<Edit>(&GroupBox6, "Edit15")),
      Label20(add<Label>(&GroupBox6, "Label20")),
      Edit16(add<Edit>(&GroupBox6, "Edit16")),
      GroupBox7(add<Container>(nullptr, "GroupBox7", Kind::GroupBox)),
      Label21(add<Label>(&GroupBox7, "Label21")),
      ComboBox5(add<ComboBox>(&GroupBox7, "ComboBox5", ComboBox::Style::DropDownList)),
      Label22(add<Label>(&GroupBox7, "Label22")),
      Edit17(add<Edit>(&GroupBox7, "Edit17")),
      Label23(add<Label>(&GroupBox7, "Label23")),
      Edit18(add<Edit>(&GroupBox7, "Edit18")),
      Button2(add<Button>(&GroupBox7, "Button2")),
      Label24(add<Label>(&GroupBox7, "Label24")),
      Edit19(add<Edit>(&GroupBox7, "Edit19")),
      Label25(add<Label>(&GroupBox7, "Label25")),
      Edit20(add<Edit>(&GroupBox7, "Edit20")),
      TypedLambdas(add<Memo>(&GroupBox7, "TypedLambdas")),
      Panel1(add<Container>(nullptr, "Panel1", Kind::Panel)),
      BitBtn1(add<Button>(&Panel1, "BitBtn1", Button::Style::Bit)),
      ReportButton(add<Button>(&Panel1, "ReportButton")),
      PopupMenu1(addPopup("PopupMenu1")),
      N1(addItem(PopupMenu1, "N1", "Удалить слой")),
      N2(addItem(PopupMenu1, "N2", "Очистить все записи")) {
    // The design column stands right of the calculation.
    clientWidth = 920;
    clientHeight = 559;
    sizeable = false;
    maximizeBox = false;
    setPos(300, 120);

    auto label = [](Label &l, const std::string &caption, Rect r) {
        l.setCaption(caption);
        l.bounds = r;
    };

    // Wall kind.
    GroupBox1.setCaption("Параметры стенки ");
    GroupBox1.bounds = {6, 2, 196, 104};
    RadioButton1.setCaption("Плоская");
    RadioButton1.bounds = {10, 20, 180, 20};
    RadioButton2.setCaption("Цилиндрическая");
    RadioButton2.bounds = {10, 46, 180, 20};
    RadioButton3.setCaption("Прямоугольная (Кубическая)");
    RadioButton3.bounds = {10, 72, 180, 20};
    RadioButton1.setChecked(true);

    // The hot wall.
    GroupBox2.setCaption("Х-ки внутренней стенки");
    GroupBox2.bounds = {208, 2, 380, 104};
    label(Label1, "Температура на поверхности,  С", {8, 20, 206, 15});
    ComboBox3.bounds = {222, 17, 80, 21};
    ComboBox3.setItems(kWallTemperatures);
    ComboBox3.initText("255");
    label(Label2, "Наружный диаметр трубы , мм", {8, 44, 206, 15});
    ComboBox4.bounds = {222, 41, 80, 21};
    ComboBox4.setItems(kPipeDiameters);
    ComboBox4.initText("219", 9);
    ComboBox4.setEnabled(false);
    label(Label3, "Длина , мм      Ширина,  мм       Высота, мм", {8, 64, 300, 15});
    Edit9.bounds = {8, 79, 74, 21};
    Edit10.bounds = {85, 79, 80, 21};
    Edit11.bounds = {173, 79, 80, 21};
    Edit9.setText("1000");
    Edit10.setText("1000");
    Edit11.setText("1000");
    Edit11.setEnabled(false);

    // The outer surface.
    GroupBox3.setCaption("Х-ки внешней стенки");
    GroupBox3.bounds = {6, 108, 582, 66};
    label(Label4, "Ориентировочная температура, С", {8, 20, 236, 15});
    Edit3.bounds = {246, 17, 56, 21};
    Edit3.setText("55");
    label(Label6, "Температура окружающего воздуха, С", {8, 44, 236, 15});
    Edit1.bounds = {246, 41, 56, 21};
    Edit1.setText("30");
    ComboBox1.bounds = {310, 29, 266, 21};
    ComboBox1.setItems({"С учетом конвекции в окружающую среду", "Чистая теплопроводность"});
    ComboBox1.setItemIndex(0);
    ComboBox1.setEnabled(false);

    // Insulation layers.
    GroupBox4.setCaption("Параметры изоляции");
    GroupBox4.bounds = {6, 176, 582, 230};
    // One label over the three fields, its parts spaced to stand above them.
    label(Label5, "Материал изоляции" + std::string(55, ' ') + "Теплопров, Вт/м.кв*K  Толщ, мм",
          {8, 15, 470, 15});
    ComboBox2.bounds = {8, 30, 262, 21};
    Edit5.bounds = {277, 30, 108, 21};
    Edit5.setText("0,0");
    Edit6.bounds = {395, 30, 50, 21};
    Edit6.setText("0");
    Button1.setCaption("Добавить слой ");
    Button1.bounds = {451, 28, 100, 25};
    StringGrid1.bounds = {8, 56, 543, 146};
    StringGrid1.accessibleName = "Слои изоляции";
    StringGrid1.fontPixels = 10;
    StringGrid1.fixedRows = 1;
    StringGrid1.rowHeight = 16;
    StringGrid1.colWidths = {254, 61, 44, 45, 48, 44, 43};
    StringGrid1.resizableColumns = true;
    StringGrid1.editing = true;
    StringGrid1.popupMenu = &PopupMenu1;
    label(Label7, "Средняя расчетная температура изоляции,", {8, 208, 270, 15});
    Edit8.bounds = {282, 205, 70, 21};
    Edit8.setText("153");
    Edit8.setReadOnly(true);
    Edit8.color = Color::Grey;
    Edit8.fontColor = Color::Red;
    label(Label8, "С", {358, 208, 20, 15});

    // Results.
    GroupBox5.setCaption("Результаты расчета");
    GroupBox5.bounds = {6, 408, 582, 110};
    label(Label9, "Термическое сопротивление теплопроводности", {8, 20, 256, 15});
    Edit2.bounds = {268, 17, 140, 21};
    label(Label10, "(м.кв*K/Вт)", {414, 20, 64, 15});
    label(Label11, "Средний тепловой поток", {8, 43, 256, 15});
    Edit4.bounds = {268, 40, 140, 21};
    label(Label12, "Вт/м.кв", {414, 43, 64, 15});
    label(Label13, "Расчетная температура стенки", {8, 66, 256, 15});
    Edit7.bounds = {268, 63, 140, 21};
    Edit7.fontColor = Color::Red;
    label(Label14, "С ", {414, 66, 64, 15});
    label(Label15, "Расчетная поверхность изоляции под обшивку", {8, 89, 256, 15});
    Edit12.bounds = {268, 86, 140, 21};
    label(Label16, "м.кв ", {414, 89, 64, 15});
    for (Edit *e : {&Edit2, &Edit4, &Edit7, &Edit12}) e->setReadOnly(true);
    BitBtn3.setCaption("Рассчитать ");
    BitBtn3.glyph = Button::Glyph::Ok;
    BitBtn3.isDefault = true;
    BitBtn3.bounds = {486, 40, 88, 27};

    // Insulation design.
    GroupBox6.setCaption("Уточнение расчета и потери тепла");
    GroupBox6.bounds = {594, 2, 320, 176};
    CheckBox1.setCaption("λ слоев по формуле материала λ(t)");
    CheckBox1.setHint(
        "Теплопроводность слоя, в названии материала которого есть формула «a+b·t», берется "
        "при средней температуре слоя; температуры слоев и λ уточняются вместе");
    CheckBox1.bounds = {8, 18, 300, 18};
    CheckBox2.setCaption("Найти температуру поверхности");
    CheckBox2.setHint(
        "Температура наружной поверхности находится из баланса: тепло через слои равно теплу, "
        "отданному воздуху; ориентировочная температура не используется");
    CheckBox2.bounds = {8, 40, 300, 18};
    label(Label17, "Часов работы в году", {8, 67, 160, 15});
    Edit13.bounds = {172, 64, 136, 21};
    label(Label18, "Потери тепла Q, Вт", {8, 93, 160, 15});
    Edit14.bounds = {172, 90, 136, 21};
    label(Label19, "Потери за год, ГДж", {8, 119, 160, 15});
    Edit15.bounds = {172, 116, 136, 21};
    label(Label20, "Потери за год, Гкал", {8, 145, 160, 15});
    Edit16.bounds = {172, 142, 136, 21};

    GroupBox7.setCaption("Толщина слоя по температуре поверхности");
    GroupBox7.bounds = {594, 182, 320, 192};
    label(Label21, "Слой (строка списка)", {8, 23, 160, 15});
    ComboBox5.bounds = {172, 20, 136, 21};
    ComboBox5.setItems({"1", "2", "3", "4", "5", "6", "7"});
    ComboBox5.setItemIndex(0);
    label(Label22, "Температура поверхности, С", {8, 49, 160, 15});
    Edit17.bounds = {172, 46, 136, 21};
    label(Label23, "Шаг толщины, мм", {8, 75, 160, 15});
    Edit18.bounds = {172, 72, 136, 21};
    Edit18.setHint("Найденная толщина округляется вверх до кратной шагу; пусто — без округления");
    Button2.setCaption("Подобрать толщину");
    Button2.bounds = {172, 98, 136, 25};
    label(Label24, "Толщина слоя, мм", {8, 135, 160, 15});
    Edit19.bounds = {172, 132, 136, 21};
    label(Label25, "Температура при ней, С", {8, 161, 160, 15});
    Edit20.bounds = {172, 158, 136, 21};
    for (Edit *e : {&Edit14, &Edit15, &Edit16, &Edit19, &Edit20}) e->setReadOnly(true);
    Edit20.fontColor = Color::Red;
    TypedLambdas.setVisible(false);

    Panel1.bounds = {0, 522, 920, 37};
    Panel1.align = Container::Align::Bottom;
    BitBtn1.setCaption("Abort");
    BitBtn1.glyph = Button::Glyph::Abort;
    BitBtn1.bounds = {822, 6, 90, 26};
    ReportButton.setCaption("Отчет...");
    ReportButton.setHint("Отчет о расчете: просмотр, печать, PDF, RTF (Ctrl+P)");
    ReportButton.bounds = {722, 6, 94, 26};
    shortcuts.push_back({"Ctrl+P", &ReportButton});

    // Events.
    Button1.onClick = [this] { Button1Click(); };
    BitBtn3.onClick = [this] { BitBtn2Click(); };
    ComboBox3.onChange = [this] { BitBtn2Click(); };
    Edit3.onChange = [this] { BitBtn2Click(); };
    Edit1.onChange = [this] { BitBtn2Click(); };
    ComboBox4.onChange = [this] { N2Click(); };
    Edit9.onChange = [this] { N2Click(); };
    Edit10.onChange = [this] { N2Click(); };
    Edit11.onChange = [this] { N2Click(); };
    N1.onClick = [this] { N1Click(); };
    N2.onClick = [this] { N2Click(); };
    RadioButton1.onClick = [this] { RadioButton1Click(); };
    RadioButton2.onClick = [this] { RadioButton2Click(); };
    RadioButton3.onClick = [this] { RadioButton3Click(); };
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    ReportButton.onClick = [this] { ReportButtonClick(); };
    CheckBox1.onClick = [this] { CheckBox1Click(); };
    CheckBox2.onClick = [this] {
        if (!quiet_) BitBtn2Click();
    };
    Edit13.onChange = [this] {
        if (!quiet_) BitBtn2Click();
    };
    Button2.onClick = [this] { Button2Click(); };
    // A thickness found for other inputs is not shown beside them.
    for (Edit *e : {&Edit17, &Edit18})
        e->onChange = [this] {
            if (thickness_.done && thicknessInputs() != thickness_.inputs) clearThickness();
        };
    ComboBox5.onChange = Edit17.onChange;
}

HeatWall Tteploprov::wall() const {
    return RadioButton2.checked()   ? HeatWall::Pipe
           : RadioButton3.checked() ? HeatWall::Box
                                    : HeatWall::Flat;
}

// The wall kind and sizes clear the layers: they come before the list; the
// calculation runs last, as the button "Рассчитать" does.
Declaration Tteploprov::declaration() const {
    using Use = DeclaredInput::Use;
    const CalcTypes pipe = Types({1}), box = Types({2}), notPipe = Types({0, 2});
    Tteploprov *self = const_cast<Tteploprov *>(this);
    Declaration d;
    d.form = self;
    d.type = static_cast<int>(wall());
    d.inputs = {
        {&RadioButton1},
        {&RadioButton2},
        {&RadioButton3},
        {&ComboBox3, "Tw", "Температура на поверхности стенки", "°C"},
        {&ComboBox4, "Dн", "Наружный диаметр трубы", "мм", Use::Read, pipe},
        {&Edit9, "L", "Длина", "мм"},
        {&Edit10, "W", "Ширина", "мм", Use::Read, notPipe},
        {&Edit11, "H", "Высота", "мм", Use::Read, box},
        {&Edit3, "To", "Ориентировочная температура наружной поверхности", "°C"},
        {&Edit1, "Ta", "Температура окружающего воздуха", "°C"},
        // The mode of the calculation is fixed; the next layer's fields only fill the list.
        {&ComboBox1, "", "", "", Use::Kept},
        {&ComboBox2, "", "", "", Use::Kept},
        {&Edit5, "", "", "", Use::Kept},
        {&Edit6, "", "", "", Use::Kept},
        {&StringGrid1},
        // The λ typed for the cells that show the λ used: before the switch
        // that shows them.
        {&TypedLambdas, "", "", "", Use::Kept},
        // The design: the report lists these in a table of its own when they are used.
        {&CheckBox1},
        {&CheckBox2},
        {&Edit13},
        {&ComboBox5, "", "", "", Use::Kept},
        {&Edit17, "", "", "", Use::Kept},
        {&Edit18, "", "", "", Use::Kept},
    };
    using Rounding = DeclaredResult::Rounding;
    const bool isPipe = wall() == HeatWall::Pipe;
    d.results = {
        {&Edit8, "tср", "°C", Rounding::AsShown},
        {&Edit2, "R", isPipe ? "м·K/Вт" : "м²·K/Вт"},
        {&Edit4, "q", isPipe ? "Вт/м" : "Вт/м²"},
        {&Edit7, "t", "°C"},
        {&Edit12, "F", "м²", Rounding::AsShown},
        {&Edit14, "Q", "Вт"},
        {&Edit15, "Qгод", "ГДж"},
        {&Edit16, "Qгод", "Гкал"},
        {&Edit19, "s", "мм", Rounding::AsShown},
        {&Edit20, "tс", "°C"},
    };
    d.prepare = [self] { self->resetDesign(); };
    d.recall = [self] { self->BitBtn2Click(); };
    // Typing the ambient temperature recomputes: a failure the recall meets shows beside it.
    d.noticeField = &Edit1;
    return d;
}

HeatLossInput Tteploprov::heatInput() const {
    HeatLossInput in;
    in.wall = wall();
    in.Tw = ComboBox3.text();
    in.Dp = ComboBox4.text();
    in.To = Edit3.text();
    in.Ta = Edit1.text();
    in.lambdaOfT = CheckBox1.checked();
    in.findSurface = CheckBox2.checked();
    in.L = Edit9.text();
    in.hours = Edit13.text();
    // The layers are the named rows in order; rows emptied by "Удалить слой" are skipped.
    for (int r = 1; r <= kLayers; ++r)
        if (!StringGrid1.cell(r, kName).empty())
            in.layers.push_back({r, StringGrid1.cell(r, kName), StringGrid1.cell(r, kHeatLambda),
                                 StringGrid1.cell(r, kHeatThick), StringGrid1.cell(r, kSurface)});
    return in;
}

void Tteploprov::ReportButtonClick() { OpenReport(*this, *this); }

void Tteploprov::FormCreate() {
    // A missing material list stops here: the header row stays empty.
    ComboBox2.setItems(LoadTable("", "tabl\\izol.tbf"));
    ComboBox2.setItemIndex(0);
    for (int c = 0; c < kCols; ++c) StringGrid1.setCell(0, c, kHeatHeader[c]);
}

int Tteploprov::lastNamedRow() const {
    for (int r = kLayers; r >= 0; --r)
        if (!StringGrid1.cell(r, kName).empty()) return r;
    return -1;
}

void Tteploprov::clearLayers() {
    for (int r = 1; r <= kLayers; ++r) {
        for (int c = 0; c < kCols; ++c) StringGrid1.setCell(r, c, "");
        forgetRow(r);
    }
}

void Tteploprov::clearResults() {
    for (Edit *e : {&Edit2, &Edit4, &Edit7, &Edit12, &Edit14, &Edit15, &Edit16}) e->setText("");
    clearThickness();
}

void Tteploprov::Button1Click() {
    const std::string name = ComboBox2.text();
    HeatLayerInput layer{wall(),       Edit5.text(),  Edit6.text(), "",
                         Edit9.text(), Edit10.text(), Edit11.text()};
    // The layer's own numbers are read before the list is looked at.
    ctx.parse(layer.lambda);
    ctx.parse(layer.s);

    // Layers follow the last named row; without a header they start at row 1.
    const int r = std::max(1, lastNamedRow() + 1);
    if (r > kLayers) {
        ctx.services.message(MsgKind::Warning,
                             "Список слоев заполнен: можно задать не более семи слоев изоляции.");
        return;
    }
    if (layer.wall == HeatWall::Pipe)
        layer.inner = r == 1 ? ComboBox4.text() : StringGrid1.cell(r - 1, kDout);
    std::vector<std::string> texts = HeatLayerCells(layer, ctx.separator);
    texts.insert(texts.begin(), name);

    // A cell the user already filled keeps its text.
    for (int c = 0; c < kCols; ++c)
        if (StringGrid1.cell(r, c).empty()) StringGrid1.setCell(r, c, texts[c]);
    clearResults();
}

void Tteploprov::BitBtn2Click() {
    Recorded(record_, declaration().readNow(), [this] { calculate(); });
}

void Tteploprov::calculate() {
    if (thickness_.done && thicknessInputs() != thickness_.inputs) clearThickness();
    adoptTypedLambdas();
    // A λ cell the user changed while it showed the λ used is typed anew.
    for (int r = 1; r <= kLayers; ++r)
        if (swapped_[r].on && StringGrid1.cell(r, kHeatLambda) != swapped_[r].shown) forgetRow(r);
    HeatLoss h;
    const HeatLossInput in = heatInput();
    // What the calculation gave before a step failed stays on the window.
    auto show = [&] {
        if (h.hasMean) Edit8.setText(ctx.toStr(h.mean));
        if (h.faultRow > 0) StringGrid1.setCurrent(h.faultRow, h.faultCol);
        if (!h.done) return;
        Edit2.setText(ctx.toStr(h.R));
        Edit4.setText(ctx.toStr(h.q));
        Edit7.setText(ctx.toStr(h.t));
        Edit12.setText(h.F);
        if (h.design && in.lambdaOfT) showLambdasUsed(h, in);
        Edit14.setText(h.hasTotal ? ctx.toStr(h.Q) : "");
        Edit15.setText(h.hasYearly ? ctx.toStr(h.GJ) : "");
        Edit16.setText(h.hasYearly ? ctx.toStr(h.Gcal) : "");
    };
    try {
        CalculateHeatLoss(in, ctx.separator, h);
    } catch (...) {
        show();
        throw;
    }
    show();
    if (!h.done) {
        record_.stop(h.stopped);
        return;
    }
    // The λ cells now show the λ used: the record holds what is on screen.
    record_.inputs = declaration().readNow();
    record_.done();
}

void Tteploprov::showLambdasUsed(const HeatLoss &h, const HeatLossInput &in) {
    for (size_t i = 0; i < in.layers.size(); ++i) {
        if (!h.fromLaw[i]) continue;
        const int row = in.layers[i].row;
        // Four significant digits fit the column; the report gives every digit.
        const std::string text = Sig4(h.lambdas[i], ctx.separator);
        SwappedLambda &w = swapped_[row];
        if (!w.on) w = {true, StringGrid1.cell(row, kHeatLambda), text};
        w.shown = text;
        StringGrid1.setCell(row, kHeatLambda, text);
    }
    keepTypedLambdas();
}

void Tteploprov::keepTypedLambdas() {
    std::vector<std::string> lines;
    for (int r = 1; r <= kLayers; ++r)
        if (swapped_[r].on) lines.push_back(std::to_string(r) + "\t" + swapped_[r].typed);
    if (lines != TypedLambdas.lines()) TypedLambdas.setLines(lines);
}

// A file or the session brings the typed λ of the rows whose cells it holds
// with the λ used: a row is taken when its cell still shows a λ.
void Tteploprov::adoptTypedLambdas() {
    for (const std::string &line : TypedLambdas.lines()) {
        const size_t tab = line.find('\t');
        if (tab != 1 || line[0] < '1' || line[0] > '0' + kLayers) continue;
        const int r = line[0] - '0';
        if (swapped_[r].on || StringGrid1.cell(r, kName).empty()) continue;
        swapped_[r] = {true, line.substr(tab + 1), StringGrid1.cell(r, kHeatLambda)};
    }
    keepTypedLambdas();
}

void Tteploprov::restoreTypedLambdas() {
    for (int r = 1; r <= kLayers; ++r) {
        const SwappedLambda &w = swapped_[r];
        if (w.on && StringGrid1.cell(r, kHeatLambda) == w.shown)
            StringGrid1.setCell(r, kHeatLambda, w.typed);
        forgetRow(r);
    }
}

void Tteploprov::CheckBox1Click() {
    if (!CheckBox1.checked()) restoreTypedLambdas();
    if (!quiet_) BitBtn2Click();
}

void Tteploprov::resetDesign() {
    quiet_ = true;
    // What the window held is replaced by the file's list and its λ.
    for (SwappedLambda &w : swapped_) w = {};
    TypedLambdas.clear();
    CheckBox1.setChecked(false);
    CheckBox2.setChecked(false);
    Edit13.setText("");
    Edit17.setText("");
    Edit18.setText("");
    ComboBox5.setItemIndex(0);
    quiet_ = false;
}

std::vector<std::string> Tteploprov::thicknessInputs() const {
    std::vector<std::string> in = declaration().readNow();
    for (const Control *c :
         {static_cast<const Control *>(&ComboBox5), static_cast<const Control *>(&Edit17),
          static_cast<const Control *>(&Edit18)})
        in.push_back(CalcInputText(*c));
    return in;
}

void Tteploprov::clearThickness() {
    thickness_.done = false;
    Edit19.setText("");
    Edit20.setText("");
}

void Tteploprov::Button2Click() {
    clearThickness();
    // The calculation in force first, from the inputs as they are now.
    BitBtn2Click();
    if (record_.state != CalcRecord::State::Done) {
        ctx.services.message(MsgKind::Warning, "Толщину подобрать нельзя: " + record_.why + ".");
        return;
    }
    if (Edit17.text().empty()) {
        ctx.services.message(MsgKind::Warning,
                             "Задайте температуру наружной поверхности, которую должен дать слой.");
        return;
    }
    const double target = ctx.parse(Edit17.text());
    double step = 0;
    if (!Edit18.text().empty()) {
        step = ctx.parse(Edit18.text());
        if (!(step > 0)) {
            ctx.services.message(MsgKind::Warning,
                                 "Шаг толщины должен быть больше нуля (пусто — без округления).");
            return;
        }
    }
    HeatLoss h;
    const HeatLossInput in = heatInput();
    const HeatCase c = ReadHeatCase(in, ctx.separator, h);
    const int row = ComboBox5.itemIndex() + 1;
    size_t layer = 0;
    while (layer < in.layers.size() && in.layers[layer].row != row) ++layer;
    if (layer == in.layers.size()) {
        ctx.services.message(MsgKind::Warning, "В строке " + std::to_string(row) +
                                                   " списка слоев нет слоя: выберите строку "
                                                   "слоя, толщину которого нужно подобрать.");
        return;
    }
    ThicknessResult r;
    try {
        r = FindThickness(c, layer, target, step);
    } catch (const DesignError &e) {
        ctx.services.message(MsgKind::Warning, ErrorBoxText(e.message()));
        return;
    }
    Edit19.setText(ctx.toStr(r.sShown));
    Edit20.setText(ctx.toStr(r.tShown));
    thickness_ = {true,          thicknessInputs(), row, in.layers[layer].name,
                  Edit17.text(), Edit18.text(),     r};
}

void Tteploprov::N1Click() {
    const int r = StringGrid1.row();
    if (r < StringGrid1.fixedRows) return;  // the header row is not a layer
    for (int c = 0; c < kCols; ++c) StringGrid1.setCell(r, c, "");
    forgetRow(r);
}

void Tteploprov::N2Click() { clearLayers(); }

void Tteploprov::RadioButton1Click() {
    ComboBox4.setEnabled(false);
    Edit10.setEnabled(true);
    Edit11.setEnabled(false);
    clearLayers();
    clearResults();
}

void Tteploprov::RadioButton2Click() {
    ComboBox4.setEnabled(true);
    Edit10.setEnabled(false);
    Edit11.setEnabled(false);
    clearLayers();
    clearResults();
}

void Tteploprov::RadioButton3Click() {
    ComboBox4.setEnabled(false);
    Edit10.setEnabled(true);
    Edit11.setEnabled(true);
    clearLayers();
    clearResults();
}

void Tteploprov::BitBtn1Click() { hide(); }

}  // namespace veltra
