#include "tables/TableEditorTab.h"

#include "core/Errors.h"
#include "core/Files.h"
#include "core/NumText.h"
#include "tables/TableFile.h"

namespace veltra {

namespace {

// Line i of "base material.txt" names base i.
const char *const kBases[9][2] = {
    {"tabl\\izol.tbf", "tabl\\izol_l.tbf"},           {"tabl\\kirpich.tbf", "tabl\\kirpich_v.tbf"},
    {"tabl\\krug.tbf", "tabl\\krug_m.tbf"},           {"tabl\\list.tbf", "tabl\\list_m.tbf"},
    {"tabl\\shk_r.tbf", "tabl\\shk_m.tbf"},           {"tabl\\tavr_r.tbf", "tabl\\tavr_m.tbf"},
    {"tabl\\unr_r.tbf", "tabl\\unr_m.tbf"},           {"tabl\\ur_r.tbf", "tabl\\ur_m.tbf"},
    {"tabl\\obmurovka.tbf", "tabl\\obmurovka_m.tbf"},
};

}  // namespace

bool TableEditorTab::BaseFiles(int k, const char *&names, const char *&values) {
    if (k < 0 || k > 8) return false;
    names = kBases[k][0];
    values = kBases[k][1];
    return true;
}

TableEditorTab::TableEditorTab(Form &f, TabSheet &sheet)
    : Label30(f.add<Label>(&sheet, "Label30")),
      ComboBox24(f.add<ComboBox>(&sheet, "ComboBox24")),
      GroupBox11(f.add<Container>(&sheet, "GroupBox11", Kind::GroupBox)),
      ComboBox25(f.add<ComboBox>(&GroupBox11, "ComboBox25")),
      ComboBox26(f.add<ComboBox>(&GroupBox11, "ComboBox26", ComboBox::Style::Simple)),
      Label31(f.add<Label>(&GroupBox11, "Label31")),
      Edit10(f.add<Edit>(&GroupBox11, "Edit10")),
      Edit11(f.add<Edit>(&GroupBox11, "Edit11")),
      SpeedButton1(f.add<Button>(&GroupBox11, "SpeedButton1", Button::Style::Speed)),
      BitBtn3(f.add<Button>(&GroupBox11, "BitBtn3", Button::Style::Bit)),
      BitBtn2(f.add<Button>(&GroupBox11, "BitBtn2", Button::Style::Bit)),
      ctx_(f.ctx) {
    Label30.setCaption("Выберите базу ");
    Label30.bounds = {6, 4, 180, 15};
    ComboBox24.bounds = {4, 20, 183, 21};

    GroupBox11.setCaption("Параметры");
    GroupBox11.bounds = {2, 46, 187, 180};
    ComboBox25.bounds = {6, 18, 175, 21};
    ComboBox26.bounds = {6, 44, 175, 21};
    ComboBox26.setEnabled(false);
    ComboBox26.color = Color::BtnFace;
    Label31.setCaption("изменить на ");
    Label31.bounds = {8, 72, 170, 15};
    Edit10.bounds = {6, 88, 175, 21};
    Edit11.bounds = {6, 114, 175, 21};
    ComboBox24.accessibleName = "Выберите базу";
    ComboBox25.accessibleName = "Наименование";
    ComboBox26.accessibleName = "Значение";
    Edit10.accessibleName = "Изменить наименование на";
    Edit11.accessibleName = "Изменить значение на";
    Edit10.color = Color::PaleYellow;
    Edit11.color = Color::PaleYellow;
    // The lines of the table files and the line being edited stay as the
    // file writes them, whatever the decimal separator.
    for (Control *c : std::initializer_list<Control *>{&ComboBox25, &ComboBox26, &Edit10, &Edit11})
        c->fileText = true;

    SpeedButton1.glyph = Button::Glyph::Delete;
    SpeedButton1.setHint("Удалить ");
    SpeedButton1.bounds = {6, 144, 40, 26};
    BitBtn3.glyph = Button::Glyph::Add;
    BitBtn3.setHint("Добавить в базу");
    BitBtn3.bounds = {74, 144, 40, 26};
    BitBtn2.glyph = Button::Glyph::Save;
    BitBtn2.setHint("Сохранить изменения");
    BitBtn2.bounds = {141, 144, 40, 26};

    // Loading and selecting from code fires nothing, so these run on the
    // user's own changes only.
    ComboBox24.onChange = [this] { Action10Execute(); };
    ComboBox25.onChange = [this] { Action11Execute(); };
    BitBtn2.onClick = [this] { BitBtn2Click(); };
    BitBtn3.onClick = [this] { BitBtn3Click(); };
    SpeedButton1.onClick = [this] { SpeedButton1Click(); };
}

void TableEditorTab::Action10Execute() {
    const char *names, *values;
    if (BaseFiles(ComboBox24.itemIndex(), names, values)) {
        // A list that fails to load keeps its old items, which are then
        // not this file's: no stamp, so they are never saved over it.
        namesLoaded_ = valuesLoaded_ = FileStamp{};
        outOfStep_.clear();
        LoadedTable n = LoadTableStamped(ctx_.baseDir, names);
        ComboBox25.setItems(std::move(n.items));
        namesLoaded_ = std::move(n.stamp);
        LoadedTable v = LoadTableStamped(ctx_.baseDir, values);
        ComboBox26.setItems(std::move(v.items));
        valuesLoaded_ = std::move(v.stamp);
        // Line i of the names file goes with line i of the values file: a
        // pair of unequal length (a file damaged, a line added by hand) is
        // shown, but every change would land beside its partner.
        // (A file read only in part is refused at save with its own reason.)
        if (ComboBox25.count() != ComboBox26.count() && namesLoaded_.partial.empty() &&
            valuesLoaded_.partial.empty()) {
            outOfStep_ = "В файле \"" + AbsolutePath(ResolvePath(ctx_.baseDir, names)) + "\" " +
                         CountOfLines(static_cast<size_t>(ComboBox25.count())) + ", а в файле \"" +
                         AbsolutePath(ResolvePath(ctx_.baseDir, values)) + "\" " +
                         std::to_string(ComboBox26.count()) +
                         ": строки названий и значений этой базы не соответствуют друг другу";
            ctx_.services.message(MsgKind::Warning,
                                  outOfStep_ +
                                      ". Изменения базы не будут записаны, пока файлы не "
                                      "исправлены.");
        }
    }
    ComboBox25.setItemIndex(0);
    ComboBox26.setItemIndex(0);
}

void TableEditorTab::Action11Execute() {
    ComboBox26.setItemIndex(ComboBox25.itemIndex());
    Edit10.setText(ComboBox25.text());
    Edit11.setText(ComboBox26.text());
}

namespace {

// An entry with a line break or a NUL would come back from its file as other
// lines than were written (or cut the file short) and put the two files of
// the pair out of step.
void CheckOneLine(const std::vector<std::string> &items) {
    for (const std::string &item : items) {
        if (item.find_first_of(std::string("\r\n\0", 3)) == std::string::npos) continue;
        std::string shown = item;
        for (char &c : shown)
            if (c == '\r' || c == '\n' || c == '\0') c = ' ';
        throw Error(
            "Текст «" + shown +
            "» содержит перевод строки или нулевой символ и не может быть записан в файл таблицы");
    }
}

}  // namespace

// The chosen base's two lists go to its files as one unit; with no base
// chosen nothing is written. Nothing is written either when a file is no
// longer what was loaded (the lists are then loaded again), when it was not
// read whole, or when a list holds text that a table file cannot hold.
void TableEditorTab::writePair() {
    const char *names, *values;
    if (!BaseFiles(ComboBox24.itemIndex(), names, values)) return;
    refuseOutOfStep();
    CheckOneLine(ComboBox25.items());
    CheckOneLine(ComboBox26.items());
    std::vector<FileStamp> written;
    try {
        SaveTables(ctx_.baseDir,
                   {{names, &ComboBox25.items(), &namesLoaded_},
                    {values, &ComboBox26.items(), &valuesLoaded_}},
                   &written);
    } catch (const FileChangedError &e) {
        Action10Execute();
        throw Error(std::string(e.what()) +
                    ": изменение не записано, списки базы загружены из файла заново");
    }
    namesLoaded_ = written[0];
    valuesLoaded_ = written[1];
}

void TableEditorTab::refuseOutOfStep() const {
    if (!outOfStep_.empty()) throw Error(outOfStep_ + ": изменение не записано");
}

// Without a chosen base a change would exist on screen only and be lost at
// the next choice, so the buttons refuse it.
bool TableEditorTab::baseChosen() const {
    const char *names, *values;
    if (BaseFiles(ComboBox24.itemIndex(), names, values)) return true;
    ctx_.services.message(MsgKind::Warning, "Выберите базу");
    return false;
}

// The entry in the two fields, before it is stored: a name is required, and a
// value the tabs could not read as a number is stored only when the user says
// so (the tab that takes it would stop with a conversion error).
bool TableEditorTab::entryAccepted() const {
    // What no table file can hold is refused before anything is asked.
    CheckOneLine({Edit10.text(), Edit11.text()});
    CheckTableLine(Edit10.text());
    CheckTableLine(Edit11.text());
    if (Edit10.text().find_first_not_of(" \t") == std::string::npos) {
        ctx_.services.message(MsgKind::Warning,
                              "Введите название: запись без названия не сохраняется в базе");
        return false;
    }
    Extended value;
    if (TryStrToFloat(ctx_.local(Edit11.text()), ctx_.separator, value)) return true;
    return ctx_.services.question(MsgKind::Confirmation,
                                  "Значение «" + Edit11.text() +
                                      "» не является числом: расчет, который возьмет его из "
                                      "базы, остановится с ошибкой. Записать его в базу?");
}

void TableEditorTab::BitBtn2Click() {
    if (!baseChosen()) return;
    refuseOutOfStep();
    const int i = ComboBox25.itemIndex();
    // With no entry selected the list refuses (its index error) before
    // anything is asked; setItem changes nothing then.
    if (i < 0 || i >= ComboBox25.count()) ComboBox25.setItem(i, Edit10.text());
    if (!entryAccepted()) return;
    std::vector<std::string> oldNames = ComboBox25.items(), oldValues = ComboBox26.items();
    ComboBox25.setItem(i, Edit10.text());
    ComboBox26.setItem(i, Edit11.text());
    try {
        writePair();
    } catch (const TableLimitError &) {
        // Refused before the files were touched: the lists stay as they are.
        ComboBox25.setItems(std::move(oldNames));
        ComboBox26.setItems(std::move(oldValues));
        ComboBox25.setItemIndex(i);
        ComboBox26.setItemIndex(i);
        throw;
    }
    ComboBox25.setItemIndex(i);
    ComboBox26.setItemIndex(i);
}

void TableEditorTab::BitBtn3Click() {
    if (!baseChosen()) return;
    refuseOutOfStep();
    if (!entryAccepted()) return;
    ComboBox25.addItem(Edit10.text());
    ComboBox26.addItem(Edit11.text());
    const int n = ComboBox25.count();
    try {
        writePair();
    } catch (const TableLimitError &) {
        // Refused before the files were touched: the lists stay as they are.
        ComboBox25.deleteItem(n - 1);
        ComboBox26.deleteItem(ComboBox26.count() - 1);
        throw;
    }
    ComboBox25.setItemIndex(n - 1);
    ComboBox26.setItemIndex(n - 1);
}

void TableEditorTab::SpeedButton1Click() {
    if (!baseChosen()) return;
    refuseOutOfStep();
    const int i = ComboBox25.itemIndex();
    ComboBox25.deleteItem(i);
    // A values list shorter than the names list has no line i to delete.
    if (i < ComboBox26.count()) ComboBox26.deleteItem(i);
    writePair();
    ComboBox25.setItemIndex(i);
    ComboBox26.setItemIndex(i);
    // The fields follow the selection, so the next save cannot bring the
    // deleted entry back over the one that took its place.
    Edit10.setText(ComboBox25.text());
    Edit11.setText(ComboBox26.text());
}

}  // namespace veltra
