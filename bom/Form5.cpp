#include "bom/Form5.h"

#include "bom/MassTotals.h"
#include "core/Errors.h"
#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/FloatMath.h"
#include "report/Report.h"
#include "report/Rtf.h"
#include "tables/TableFile.h"

namespace veltra {

namespace {

const char *const kKindFiles[TForm5::kKinds] = {
    "tabl\\Gosty List.txt",  "tabl\\Gosty fason.txt",  "tabl\\Gosty sortovoy.txt",
    "tabl\\Gosty truba.txt", "tabl\\Gosty pro4ie.txt", "tabl\\Gosty Standart.txt"};

const char *const kHeader[] = {"Материал", "Мас.деталей", "Мас.заготовок"};

constexpr int kCols = 3;
constexpr int kReportPoints = 10;  // the report's font size

const std::string kPrompt = "Тип сортамента";
const std::string kAlreadyThere = "Даный материал уже есть в базе даных";

std::vector<std::string> InitialReport() {
    return {std::string(12, ' ') + "Наименование узла или сборки : ", "",
            std::string(10, ' ') + "Материал" + std::string(78, ' ') + "Масса детали/ заготовки"};
}

}  // namespace

const char *TForm5::KindFile(int kind) {
    return kind >= 0 && kind < kKinds ? kKindFiles[kind] : nullptr;
}

TForm5::TForm5(Context &ctx)
    : Form(ctx, "Form5", "Ведомость материалов "),
      GroupBox1(add<Container>(nullptr, "GroupBox1", Kind::GroupBox)),
      ComboBox1(add<ComboBox>(&GroupBox1, "ComboBox1")),
      Label1(add<Label>(&GroupBox1, "Label1")),
      ComboBox2(add<ComboBox>(&GroupBox1, "ComboBox2")),
      Label2(add<Label>(&GroupBox1, "Label2")),
      Label3(add<Label>(&GroupBox1, "Label3")),
      Edit1(add<Edit>(&GroupBox1, "Edit1")),
      Edit2(add<Edit>(&GroupBox1, "Edit2")),
      Edit3(add<Edit>(&GroupBox1, "Edit3")),
      Button1(add<Button>(&GroupBox1, "Button1")),
      Button2(add<Button>(&GroupBox1, "Button2")),
      RichEdit1(add<Memo>(nullptr, "RichEdit1", Kind::RichEdit)),
      StringGrid1(add<Grid>(nullptr, "StringGrid1", kCols, kRows)),
      Panel1(add<Container>(nullptr, "Panel1", Kind::Panel)),
      Edit4(add<Edit>(&Panel1, "Edit4")),
      Edit5(add<Edit>(&Panel1, "Edit5")),
      ReportButton(add<Button>(&Panel1, "ReportButton")),
      XlsxButton(add<Button>(&Panel1, "XlsxButton")),
      CsvButton(add<Button>(&Panel1, "CsvButton")),
      PopupMenu1(addPopup("PopupMenu1")),
      N1(addItem(PopupMenu1, "N1", "Подготовить отчет ")),
      N10(addItem(PopupMenu1, "N10", "Добавить в материал")),
      N5(addItem(PopupMenu1, "N5", "-")),
      N9(addItem(PopupMenu1, "N9", "Удалить строку")),
      N4(addItem(PopupMenu1, "N4", "Очистить все записи")),
      N7(addItem(PopupMenu1, "N7", "-")),
      N6(addItem(PopupMenu1, "N6", "Закрыть")),
      PopupMenu2(addPopup("PopupMenu2")),
      N2(addItem(PopupMenu2, "N2", "Сохранить")),
      N11(addItem(PopupMenu2, "N11", "-")),
      N3(addItem(PopupMenu2, "N3", "Очистить ")),
      N12(addItem(PopupMenu2, "N12", "-")),
      N8(addItem(PopupMenu2, "N8", "Закрыть ")) {
    clientWidth = 604;
    clientHeight = 576;
    sizeable = false;
    maximizeBox = false;
    setPos(260, 90);

    GroupBox1.setCaption("Параметры изделия ");
    GroupBox1.bounds = {4, 2, 596, 112};
    ComboBox1.bounds = {8, 17, 200, 21};
    ComboBox1.initText(kPrompt);
    ComboBox1.accessibleName = "Сортамент";
    Label2.setCaption("Масса, кг");
    Label2.bounds = {446, 20, 140, 15};
    Label1.setCaption("Материал  детали ГОСТ,  ДСТУ на  материа  и на  прокат       ");
    Label1.bounds = {8, 42, 430, 15};
    Label3.setCaption("Дет.    Заг.     Кол-во.");
    Label3.bounds = {446, 42, 142, 15};
    ComboBox2.bounds = {8, 57, 430, 21};
    ComboBox2.fileText = true;  // the designation list of a file
    Edit1.bounds = {446, 57, 40, 21};
    Edit2.bounds = {489, 57, 40, 21};
    Edit3.bounds = {532, 57, 56, 21};
    Edit1.setText("0,");
    Edit2.setText("0,");
    Edit3.setText("1");
    Button2.setCaption("Добавить материал в базу");
    Button2.bounds = {228, 82, 210, 25};
    Button1.setCaption("Добавить ");
    Button1.bounds = {446, 82, 142, 25};

    RichEdit1.bounds = {4, 118, 596, 120};
    RichEdit1.accessibleName = "Текст ведомости";
    RichEdit1.wordWrap = true;
    RichEdit1.scrollBars = true;
    RichEdit1.fontName = "MS Sans Serif";
    // The saved document says 10 points; on screen the report keeps its
    // column header on one line.
    RichEdit1.fontPixels = 12;
    RichEdit1.fontColor = Color::Black;
    RichEdit1.popupMenu = &PopupMenu2;
    RichEdit1.setLines(InitialReport());

    StringGrid1.bounds = {2, 242, 600, 296};
    StringGrid1.accessibleName = "Материалы ведомости";
    StringGrid1.fixedRows = 1;
    StringGrid1.rowHeight = 16;
    // The mass columns are as wide as their headers need in this font, with
    // the header's margins.
    StringGrid1.colWidths = {429, 74, 80};
    StringGrid1.resizableColumns = true;
    StringGrid1.fontPixels = 10;
    StringGrid1.editing = true;
    StringGrid1.popupMenu = &PopupMenu1;

    Panel1.bounds = {0, 540, 604, 36};
    Panel1.align = Container::Align::Bottom;
    Edit4.bounds = {440, 7, 68, 21};
    Edit5.bounds = {508, 7, 78, 21};
    Edit4.accessibleName = "Масса изделия, кг";
    Edit5.accessibleName = "Масса материала, кг";
    ReportButton.setCaption("Отчет...");
    ReportButton.setHint("Отчет: ведомость материалов для просмотра, печати, PDF, RTF (Ctrl+P)");
    ReportButton.bounds = {8, 6, 100, 25};
    shortcuts.push_back({"Ctrl+P", &ReportButton});
    XlsxButton.setCaption("Сохранить XLSX");
    XlsxButton.setHint("Ведомость для электронной таблицы: Excel, LibreOffice Calc");
    XlsxButton.bounds = {244, 6, 96, 25};
    CsvButton.setCaption("Сохранить CSV");
    CsvButton.setHint("Ведомость текстом с разделителем «;» (UTF-8), как его открывает Excel");
    CsvButton.bounds = {342, 6, 94, 25};
    auto saveAs = [this](const char *ext, const char *filter) {
        SaveDialogOptions options;
        options.defaultExt = ext;
        options.filter = filter;
        options.fileName =
            ProposedFileName("Ведомость материалов", ReportTimeNow().substr(0, 10), ext);
        const std::optional<std::string> path = this->ctx.services.saveDialog(options);
        if (!path) return;
        std::string file = *path;
        if (SheetFormatOf(file) == SheetFormat::None) file += std::string(".") + ext;
        saveSpreadsheet(file);
    };
    XlsxButton.onClick = [saveAs] {
        saveAs("xlsx", "Книга Excel (*.xlsx)|*.xlsx|Все файлы (*.*)|*.*");
    };
    CsvButton.onClick = [saveAs] {
        saveAs("csv", "CSV, разделитель «;» (*.csv)|*.csv|Все файлы (*.*)|*.*");
    };
    for (Edit *e : {&Edit4, &Edit5}) {
        e->setEnabled(false);  // shown greyed
        e->setReadOnly(true);
    }

    // An item of the kind list becomes selected: picked, or typed in full.
    ComboBox1.onChange = [this] {
        if (ComboBox1.itemIndex() >= 0) Action1Execute();
    };
    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
    N1.onClick = [this] { N1Click(); };
    N10.onClick = [this] { Action2Execute(); };
    StringGrid1.onDblClick = [this] { Action2Execute(); };
    N9.onClick = [this] { Action3Execute(); };
    N4.onClick = [this] { N4Click(); };
    ReportButton.onClick = [this] { ReportButtonClick(); };
    N6.onClick = [this] { N6Click(); };
    N2.onClick = [this] { N2Click(); };
    N3.onClick = [this] { N3Click(); };
    N8.onClick = [this] { N8Click(); };
}

void TForm5::FormCreate() {
    // A missing kind list stops here: the header row stays empty.
    ComboBox1.setItems(LoadTable("", "tabl\\type-material.txt"));
    ComboBox1.initText(kPrompt);
    for (int c = 0; c < kCols; ++c) StringGrid1.setCell(0, c, kHeader[c]);
}

void TForm5::Action1Execute() {
    const int kind = ComboBox1.itemIndex();
    if (const char *file = KindFile(kind)) {
        LoadedTable list = LoadTableStamped("", file);
        ComboBox2.setItems(std::move(list.items));
        loadedKind_ = kind;
        loaded_ = std::move(list.stamp);
    }
    ComboBox2.setItemIndex(0);
}

void TForm5::Button1Click() {
    const std::string name = ComboBox2.text();
    const Extended part1 = ctx.toFloat(Edit1.text());
    const Extended count1 = ctx.toFloat(Edit3.text());
    const std::string part = ctx.toStr(X(part1) * X(count1));
    const Extended blank1 = ctx.toFloat(Edit2.text());
    const Extended count2 = ctx.toFloat(Edit3.text());
    const std::string blank = ctx.toStr(X(blank1) * X(count2));

    // A new designation goes after the last named row (row 1 when not even
    // the header is named); a known one (the last row that holds it) is
    // merged into.
    int target = 1;
    for (int r = kRows - 1; r >= 0; --r)
        if (!StringGrid1.cell(r, 0).empty()) {
            target = r + 1;
            break;
        }
    for (int r = 0; r < kRows; ++r)
        if (StringGrid1.cell(r, 0) == name) target = r;
    if (target >= kRows) {
        ctx.services.message(MsgKind::Warning,
                             "Список материалов заполнен: новую строку добавить некуда.");
        return;
    }

    if (StringGrid1.cell(target, 0).empty()) StringGrid1.setCell(target, 0, name);
    auto accumulate = [&](int col, const std::string &add) {
        const std::string &cell = StringGrid1.cell(target, col);
        if (cell.empty()) {
            StringGrid1.setCell(target, col, add);
        } else {
            const Extended old = ctx.toFloat(cell);
            const Extended more = ctx.toFloat(add);
            StringGrid1.setCell(target, col, ctx.toStr(X(old) + X(more)));
        }
    };
    accumulate(1, part);
    accumulate(2, blank);

    showTotals();

    Edit1.setText(ctx.local("0,"));
    Edit2.setText(ctx.local("0,"));
    Edit3.setText("1");
    setFocus(&Edit1);
}

Declaration TForm5::declaration() const {
    using Use = DeclaredInput::Use;
    TForm5 *self = const_cast<TForm5 *>(this);
    Declaration d;
    d.form = self;
    // The next line's fields and the text report are kept; the totals read the list.
    d.inputs = {
        {&ComboBox1, "", "", "", Use::Kept}, {&ComboBox2, "", "", "", Use::Kept},
        {&Edit1, "", "", "", Use::Kept},     {&Edit2, "", "", "", Use::Kept},
        {&Edit3, "", "", "", Use::Kept},     {&StringGrid1},
        {&RichEdit1, "", "", "", Use::Kept},
    };
    using Rounding = DeclaredResult::Rounding;
    d.results = {{&Edit4, "Мас.деталей", "кг", Rounding::AsShown},
                 {&Edit5, "Мас.заготовок", "кг", Rounding::AsShown}};
    // A list that has lines gets its totals again.
    d.recall = [self] {
        for (int r = 1; r < kRows; ++r)
            if (!self->StringGrid1.cell(r, 1).empty()) return self->showTotals();
    };
    return d;
}

std::vector<int> TForm5::listedRows() const {
    std::vector<int> rows;
    for (int r = 1; r < kRows; ++r)
        if (!StringGrid1.cell(r, 1).empty()) rows.push_back(r);
    return rows;
}

void TForm5::showTotals() {
    const MassTotals t =
        SumMasses(listedRows(), [this](int row, int col) { return massValue(row, col); });
    Edit4.setText(ctx.toStr(t.parts));
    Edit5.setText(ctx.toStr(t.blanks));
    totalsOf_ = declaration().readNow();
    totalled_ = true;
}

Extended TForm5::massValue(int row, int col) {
    if (converted_.empty()) converted_.resize(static_cast<size_t>(kRows) * 2);
    Converted &c = converted_[static_cast<size_t>(row) * 2 + (col - 1)];
    const std::string &text = StringGrid1.cell(row, col);
    if (c.separator != ctx.separator || c.text != text) {
        const Extended v = ctx.toFloat(text);  // a text that is no number is not kept
        c.text = text;
        c.separator = ctx.separator;
        c.value = v;
    }
    return c.value;
}

void TForm5::Button2Click() {
    const std::string text = ComboBox2.text();
    const std::vector<std::string> items = ComboBox2.items();
    int equal = 0;
    for (const std::string &item : items)
        if (item == text) {
            ctx.services.message(MsgKind::Information, kAlreadyThere);
            ++equal;
        }
    if (equal > 0) return;

    const char *file = KindFile(ComboBox1.itemIndex());
    if (file && loadedKind_ != ComboBox1.itemIndex()) {
        // The list shown is not this kind's (its file could not be read):
        // writing it would put another kind's designations into the file.
        ctx.services.message(
            MsgKind::Warning,
            "Список обозначений этого вида не загружен: материал в базу не добавлен.");
        return;
    }
    // The file is written first, so that a designation the file cannot take
    // does not stay in the list and block every later save.
    if (file) {
        std::vector<std::string> extended = items;
        extended.push_back(text);
        std::vector<FileStamp> written;
        try {
            SaveTables("", {{file, &extended, &loaded_}}, &written);
        } catch (const FileChangedError &e) {
            // Show what the file holds now; the designation was not added.
            Action1Execute();
            throw Error(std::string(e.what()) +
                        ": материал в базу не добавлен, список загружен из файла заново");
        }
        loaded_ = written[0];
    }
    ComboBox2.addItem(text);
}

void TForm5::N1Click() {
    std::vector<std::string> report = RichEdit1.lines();
    for (int r = 1; r < kRows; ++r) {
        const std::string &part = StringGrid1.cell(r, 1);
        if (part.empty()) continue;
        report.push_back(StringGrid1.cell(r, 0) + "            " + part + "    /   " +
                         StringGrid1.cell(r, 2));
    }
    report.emplace_back();
    report.emplace_back();
    report.push_back("Масса изделия:  " + Edit4.text() + " кг");
    report.push_back("Масса материала:  " + Edit5.text() + " кг");
    RichEdit1.setLines(std::move(report));
}

void TForm5::Action2Execute() {
    const int r = StringGrid1.row();
    if (r < StringGrid1.fixedRows) return;
    ComboBox2.setText(StringGrid1.cell(r, 0));
}

void TForm5::Action3Execute() {
    const int r = StringGrid1.row();
    if (r < StringGrid1.fixedRows) return;  // the header row is not a material
    for (int c = 0; c < kCols; ++c) StringGrid1.setCell(r, c, "");
}

void TForm5::N4Click() {
    for (int r = 1; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) StringGrid1.setCell(r, c, "");
}

void TForm5::N2Click() {
    SaveDialogOptions options;
    options.defaultExt = "rtf";
    options.filter =
        "Rirch Text Format  (*.RTF)|*.RTF|Текстовый факл  (*.txt)|*.txt|Все файлы (*.*)|*.*";
    options.fileName =
        ProposedFileName("Ведомость материалов", ReportTimeNow().substr(0, 10), "rtf");
    const std::optional<std::string> path = ctx.services.saveDialog(options);
    if (!path) return;
    WriteFileAtomic(*path, RtfDocument(RichEdit1.lines(), RichEdit1.fontName, kReportPoints));
}

void TForm5::ReportButtonClick() { OpenReport(*this, *this); }

Spreadsheet TForm5::spreadsheet() const {
    Spreadsheet s;
    s.title = "Ведомость материалов";
    s.header = {"Поз.", "Материал (обозначение)", StringGrid1.cell(0, 1) + ", кг",
                StringGrid1.cell(0, 2) + ", кг"};
    s.widths = {6, 60, 16, 16};
    // A mass as the list shows it, a number where it reads as one.
    auto mass = [this](const std::string &text) {
        SheetCell c{text, std::nullopt};
        try {
            if (!text.empty()) c.number = static_cast<double>(StrToFloat(text, ctx.separator));
        } catch (const std::exception &) {
            c.number.reset();
        }
        return c;
    };
    int n = 0;
    for (int row = 1; row < kRows; ++row) {
        if (StringGrid1.cell(row, 1).empty()) continue;
        ++n;
        s.rows.push_back({SheetCell{std::to_string(n), n}, SheetCell{StringGrid1.cell(row, 0), {}},
                          mass(StringGrid1.cell(row, 1)), mass(StringGrid1.cell(row, 2))});
    }
    const bool current = totalled_ && totalsOf_ == declaration().readNow();
    if (n > 0) {
        s.rows.push_back({SheetCell{}, SheetCell{"Итого", {}},
                          current ? mass(Edit4.text()) : SheetCell{"—", {}},
                          current ? mass(Edit5.text()) : SheetCell{"—", {}}});
        s.totals = true;
    }
    return s;
}

bool TForm5::saveSpreadsheet(const std::string &path) {
    try {
        const Spreadsheet s = spreadsheet();
        switch (SheetFormatOf(path)) {
            case SheetFormat::Xlsx:
                WriteFileAtomic(path, SpreadsheetXlsx(s));
                break;
            case SheetFormat::Csv:
                WriteFileAtomic(path, SpreadsheetCsv(s));
                break;
            case SheetFormat::None:
                throw Error("Ведомость сохраняется в файл XLSX (.xlsx) или CSV (.csv)");
        }
        return true;
    } catch (const std::exception &e) {
        ctx.services.message(MsgKind::Error, "Ведомость не сохранена: " + ErrorBoxText(e.what()));
        return false;
    }
}

void TForm5::N3Click() { RichEdit1.clear(); }

void TForm5::N6Click() { hide(); }

void TForm5::N8Click() { hide(); }

}  // namespace veltra
