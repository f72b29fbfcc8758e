#include "app/NoteWindow.h"

#include <cerrno>

#include "app/App.h"
#include "app/CalcFiles.h"
#include "core/CalcFile.h"
#include "core/Errors.h"
#include "core/FileSystem.h"
#include "core/Files.h"

namespace veltra {

namespace {

std::string Camel(const std::string &key) {
    std::string s = key;
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Where each calculation window has room for "Добавить в записку": beside
// its "Отчет..." button, in the same row.
struct Place {
    const char *window;
    Rect bounds;
};
const Place kPlaces[] = {
    {"Form2", {500, 4, 130, 25}},     {"smolpro4n", {4, 4, 114, 25}},
    {"FormTra", {226, 350, 114, 27}}, {"teploprov", {262, 6, 128, 26}},
    {"Form5", {114, 6, 124, 25}},
};

std::string CalcText(const std::string &inputs) {
    return std::string(kCalcMagic) + " " + std::to_string(kCalcVersion) + "\n" + inputs + kCalcEnd +
           "\n";
}

// A text past what the note file keeps is cut there (at the start of a
// character), with a message, so that the note can always be written.
bool Within(Context &ctx, Edit &e) {
    const std::string &t = e.text();
    if (t.size() <= kNoteMaxText) return true;
    size_t n = kNoteMaxText;
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
    ctx.services.message(MsgKind::Warning, "Поле записки вмещает не больше " +
                                               std::to_string(kNoteMaxText) +
                                               " байт текста: лишнее отброшено.");
    e.setText(t.substr(0, n));
    return false;
}

std::string SectionName(size_t i, const NoteSection &s) {
    return "раздел " + std::to_string(i + 1) + " «" + s.title + "»";
}

}  // namespace

// The unseen windows a note section is recomputed in: a program of their own,
// with messages going nowhere, made afresh for each section so that it reads
// the reference tables as they are now and keeps nothing of another section.
struct TNote::Scratch {
    RecordingServices services{[](const std::string &) {}};
    App app;
    Scratch(const App &live) : app(services, live.ctx.separator) {
        app.scratch = true;
        app.start();
        app.ctx.baseDir = live.ctx.baseDir;
    }
};

TNote::TNote(App &app)
    : Form(app.ctx, "note", "Расчетная записка"),
      Label1(add<Label>(nullptr, "Label1")),
      ComboBox1(add<ComboBox>(nullptr, "ComboBox1", ComboBox::Style::DropDownList)),
      UpButton(add<Button>(nullptr, "UpButton")),
      DownButton(add<Button>(nullptr, "DownButton")),
      Label2(add<Label>(nullptr, "Label2")),
      SectionTitle(add<Edit>(nullptr, "SectionTitle")),
      RemoveButton(add<Button>(nullptr, "RemoveButton")),
      Label3(add<Label>(nullptr, "Label3")),
      Thickness(add<Edit>(nullptr, "Thickness")),
      ShowButton(add<Button>(nullptr, "ShowButton")),
      Label4(add<Label>(nullptr, "Label4")),
      Limit(add<Edit>(nullptr, "Limit")),
      UpdateButton(add<Button>(nullptr, "UpdateButton")),
      GroupBox1(add<Container>(nullptr, "GroupBox1", Kind::GroupBox)),
      TitleSheet(add<CheckBox>(nullptr, "TitleSheet")),
      OpenButton(add<Button>(nullptr, "OpenButton")),
      SaveButton(add<Button>(nullptr, "SaveButton")),
      ReportButton(add<Button>(nullptr, "ReportButton")),
      app_(app) {
    clientWidth = 560;
    clientHeight = 424;
    sizeable = false;
    setPos(300, 120);

    Label1.setCaption("Разделы записки:");
    Label1.bounds = {8, 8, 300, 15};
    ComboBox1.bounds = {8, 26, 400, 21};
    UpButton.setCaption("Выше");
    UpButton.bounds = {420, 24, 64, 25};
    DownButton.setCaption("Ниже");
    DownButton.bounds = {488, 24, 64, 25};
    Label2.setCaption("Название раздела:");
    Label2.bounds = {8, 59, 130, 15};
    SectionTitle.bounds = {140, 56, 268, 21};
    RemoveButton.setCaption("Удалить раздел");
    RemoveButton.bounds = {420, 54, 132, 25};
    Label3.setCaption("Принятая толщина стенки, мм:");
    Label3.bounds = {8, 87, 210, 15};
    Thickness.bounds = {228, 84, 80, 21};
    Thickness.setHint("Для раздела расчета толщины стенки: толщина, принятая в проекте");
    ShowButton.setCaption("Открыть в окне");
    ShowButton.bounds = {420, 82, 132, 25};
    ShowButton.setHint("Исходные данные раздела - в окно расчета, с пересчетом");
    Label4.setCaption("Предел температуры поверхности, °C:");
    Label4.bounds = {8, 115, 218, 15};
    Limit.bounds = {228, 112, 80, 21};
    Limit.setHint("Для раздела расчета теплопотерь: наибольшая допустимая температура поверхности");
    UpdateButton.setCaption("Обновить раздел");
    UpdateButton.bounds = {420, 110, 132, 25};
    UpdateButton.setHint("Раздел берет исходные данные, которые сейчас в окне расчета");

    GroupBox1.setCaption("Основная надпись");
    GroupBox1.bounds = {4, 142, 552, 238};
    int y = 18;
    for (const auto &[key, caption] : TitleBlock::Keys()) {
        Label &l = add<Label>(&GroupBox1, "Label" + Camel(key));
        Edit &e = add<Edit>(&GroupBox1, "Field" + Camel(key));
        l.setCaption(caption + ":");
        l.bounds = {8, y + 3, 170, 15};
        e.bounds = {180, y, 362, 21};
        fieldLabels.push_back(&l);
        fields.push_back(&e);
        y += 24;
    }
    TitleSheet.setCaption("Титульный лист");
    TitleSheet.bounds = {8, 392, 150, 20};
    OpenButton.setCaption("Открыть...");
    OpenButton.bounds = {198, 388, 110, 27};
    SaveButton.setCaption("Сохранить...");
    SaveButton.bounds = {314, 388, 110, 27};
    ReportButton.setCaption("Отчет...");
    ReportButton.setHint("Расчетная записка: просмотр, печать, PDF, RTF (Ctrl+P)");
    ReportButton.bounds = {430, 388, 122, 27};
    shortcuts.push_back({"Ctrl+P", &ReportButton});

    note_.fields = LoadTitleBlock(TitleBlockFile(ctx.baseDir));
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i]->setText(*note_.fields.field(TitleBlock::Keys()[i].first));
        fields[i]->onChange = [this, i] {
            if (Within(ctx, *fields[i])) fieldEdited(i);
        };
    }
    ComboBox1.onChange = [this] { selected(); };
    SectionTitle.onChange = [this] {
        const int i = current();
        if (filling_ || i < 0 || !Within(ctx, SectionTitle)) return;
        note_.sections[static_cast<size_t>(i)].title = SectionTitle.text();
        ComboBox1.setItem(i, std::to_string(i + 1) + ". " + SectionTitle.text());
    };
    Thickness.onChange = [this] {
        if (!filling_ && current() >= 0 && Within(ctx, Thickness))
            note_.sections[static_cast<size_t>(current())].thickness = Thickness.text();
    };
    Limit.onChange = [this] {
        if (!filling_ && current() >= 0 && Within(ctx, Limit))
            note_.sections[static_cast<size_t>(current())].limit = Limit.text();
    };
    UpButton.onClick = [this] { move(-1); };
    DownButton.onClick = [this] { move(1); };
    RemoveButton.onClick = [this] { remove(); };
    ShowButton.onClick = [this] { showInWindow(); };
    UpdateButton.onClick = [this] { update(); };
    TitleSheet.onClick = [this] { note_.titleSheet = TitleSheet.checked(); };
    SaveButton.onClick = [this] { save(); };
    OpenButton.onClick = [this] { open(); };
    ReportButton.onClick = [this] { OpenReport(*this, *this); };
    showList(-1);
}

TNote::~TNote() = default;

void TNote::addCommands(CalcWindow &w) {
    Form &form = *w.spec.form;
    MenuItem &item = form.addItem(w.CalcMenu, "NoteAddItem", "Добавить в записку");
    item.onClick = [this, &w] { addSection(w); };
    auto *source = dynamic_cast<Reportable *>(&form);
    if (!source) return;
    for (const Place &p : kPlaces) {
        if (form.name() != p.window) continue;
        Button &b = form.add<Button>(source->reportCommand().parent(), "NoteAdd");
        b.setCaption("Добавить в записку");
        b.setHint("Текущий расчет окна - новым разделом расчетной записки");
        b.bounds = p.bounds;
        b.onClick = [this, &w] { addSection(w); };
    }
}

void TNote::addSection(CalcWindow &w) {
    if (note_.sections.size() >= kNoteMaxSections) {
        ctx.services.message(MsgKind::Error, "В записке уже " + std::to_string(kNoteMaxSections) +
                                                 " разделов: больше добавить нельзя.");
        return;
    }
    NoteSection s;
    s.window = w.spec.form->name();
    s.title = Tidy(w.spec.form->caption());
    s.inputs = CalcSectionText(w.spec, ctx.separator);
    note_.sections.push_back(std::move(s));
    showList(static_cast<int>(note_.sections.size()) - 1);
}

void TNote::setNote(Note note) {
    note_ = std::move(note);
    filling_ = true;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(*note_.fields.field(TitleBlock::Keys()[i].first));
    TitleSheet.setChecked(note_.titleSheet);
    filling_ = false;
    showList(note_.sections.empty() ? -1 : 0);
}

void TNote::showList(int select) {
    std::vector<std::string> items;
    for (size_t i = 0; i < note_.sections.size(); ++i)
        items.push_back(std::to_string(i + 1) + ". " + note_.sections[i].title);
    ComboBox1.setItems(items);
    ComboBox1.setItemIndex(select);
    selected();
}

void TNote::selected() {
    const int i = current();
    const bool any = i >= 0 && i < static_cast<int>(note_.sections.size());
    filling_ = true;
    const NoteSection *s = any ? &note_.sections[static_cast<size_t>(i)] : nullptr;
    SectionTitle.setText(s ? s->title : "");
    Thickness.setText(s ? s->thickness : "");
    Limit.setText(s ? s->limit : "");
    filling_ = false;
    for (Control *c : {static_cast<Control *>(&SectionTitle), static_cast<Control *>(&RemoveButton),
                       static_cast<Control *>(&ShowButton), static_cast<Control *>(&UpdateButton)})
        c->setEnabled(any);
    Thickness.setEnabled(s && s->window == "Form2");
    Limit.setEnabled(s && s->window == "teploprov");
    UpButton.setEnabled(any && i > 0);
    DownButton.setEnabled(any && i + 1 < static_cast<int>(note_.sections.size()));
}

void TNote::move(int by) {
    const int i = current(), j = i + by;
    if (i < 0 || j < 0 || j >= static_cast<int>(note_.sections.size())) return;
    std::swap(note_.sections[static_cast<size_t>(i)], note_.sections[static_cast<size_t>(j)]);
    showList(j);
}

void TNote::remove() {
    const int i = current();
    if (i < 0) return;
    note_.sections.erase(note_.sections.begin() + i);
    showList(std::min(i, static_cast<int>(note_.sections.size()) - 1));
}

void TNote::showInWindow() {
    const int i = current();
    if (i < 0) return;
    const NoteSection &s = note_.sections[static_cast<size_t>(i)];
    CalcWindow *w = app_.calc->window(s.window);
    if (!w) return;
    std::vector<CalcSection> parsed;
    try {
        parsed = ParseCalc(CalcText(s.inputs), SectionName(static_cast<size_t>(i), s), kCalcMagic,
                           {&w->spec});
    } catch (const CalcError &e) {
        ctx.services.message(MsgKind::Error, e.what());
        return;
    }
    Form &form = *w->spec.form;
    if (w->modified() &&
        !ctx.services.question(MsgKind::Confirmation,
                               "Данные окна «" + form.caption() +
                                   "» изменены и не сохранены в файл расчета. Заменить их данными "
                                   "раздела " +
                                   std::to_string(i + 1) + " «" + s.title + "»?"))
        return;
    ApplyCalc(parsed[0], ctx.separator);
    if (form.name() == "Form5")
        form.showModal();
    else
        form.show();
}

void TNote::update() {
    const int i = current();
    if (i < 0) return;
    NoteSection &s = note_.sections[static_cast<size_t>(i)];
    CalcWindow *w = app_.calc->window(s.window);
    if (w) s.inputs = CalcSectionText(w->spec, ctx.separator);
}

void TNote::fieldEdited(size_t i) {
    if (filling_) return;
    if (i < fields.size()) {
        std::string *f = note_.fields.field(TitleBlock::Keys()[i].first);
        if (*f == fields[i]->text()) return;
        *f = fields[i]->text();
    }
    // Remembered beside the report's header fields.
    try {
        SaveTitleBlock(TitleBlockFile(ctx.baseDir), note_.fields);
    } catch (const std::exception &e) {
        ctx.services.message(MsgKind::Warning,
                             "Поля основной надписи не запомнены: " + ErrorBoxText(e.what()));
    }
}

NoteSectionCheck TNote::checker(App &app) const {
    return [&app](const std::string &calcFile) {
        // The window the lines name decides; an unknown one is a fault of
        // the file.
        std::vector<const CalcSpec *> specs;
        for (const char *name : {"Form2", "smolpro4n", "FormTra", "teploprov", "Form5"})
            if (CalcWindow *w = app.calc->window(name)) specs.push_back(&w->spec);
        ParseCalc(calcFile, "", kCalcMagic, specs);
    };
}

Note TNote::readFile(const std::string &path, const std::string &name) const {
    std::string bytes;
    try {
        bytes = ReadRegularFile(path, kNoteMaxBytes + 1);
    } catch (const std::exception &e) {
        PathInfo entry;
        if (!StatPath(path, entry, false) && (errno == ENOENT || errno == ENOTDIR))
            throw CalcError("Файл «" + name + "» не найден.");
        throw CalcError("Не удалось прочитать файл «" + name + "»: " + ErrorBoxText(e.what()));
    }
    const NoteSectionCheck check = checker(app_);
    return ParseNote(bytes, name, [&](const std::string &calcFile) {
        try {
            check(calcFile);
        } catch (const CalcError &e) {
            // The calculation reader names the note's line; the file is ours.
            std::string what = e.what();
            const std::string prefix = "Файл «»";
            if (what.rfind(prefix, 0) == 0)
                what = "Файл «" + name + "»" + what.substr(prefix.size());
            throw CalcError(what);
        }
    });
}

void TNote::saveFile(const std::string &path) { WriteFileAtomic(path, NoteFileText(note_)); }

void TNote::save() {
    SaveDialogOptions options{kNoteExtension, kNoteFilter, ""};
    const std::optional<std::string> path = ctx.services.saveDialog(options);
    if (!path) return;
    try {
        saveFile(*path);
    } catch (const std::exception &e) {
        ctx.services.message(MsgKind::Error, "Записка не сохранена: " + ErrorBoxText(e.what()));
    }
}

void TNote::open() {
    SaveDialogOptions options{kNoteExtension, kNoteFilter, ""};
    const std::optional<std::string> path = ctx.services.openDialog(options);
    if (path) openFile(*path);
}

void TNote::openFile(const std::string &path) {
    Note n;
    try {
        n = readFile(path, path);
    } catch (const CalcError &e) {
        ctx.services.message(MsgKind::Error, e.what());
        return;
    }
    if (!note_.sections.empty() && note_ != n &&
        !ctx.services.question(MsgKind::Confirmation, "Заменить разделы записки (" +
                                                          std::to_string(note_.sections.size()) +
                                                          ") записками файла «" + path + "»?"))
        return;
    setNote(std::move(n));
    // A section whose window no longer computes it (a row of a table gone)
    // opens all the same; the user is told which and why.
    const std::vector<NoteSectionReport> results = recompute();
    std::string faults;
    for (size_t i = 0; i < results.size() && i < note_.sections.size(); ++i) {
        std::string why = results[i].fault;
        if (why.empty())
            for (const ReportBlock &b : results[i].report.blocks)
                if (b.kind == ReportBlock::Kind::Paragraph &&
                    b.text.rfind("Результата нет: ", 0) == 0) {
                    why = b.text.substr(std::string("Результата нет: ").size());
                    break;
                }
        if (!why.empty()) faults += "\n" + SectionName(i, note_.sections[i]) + ": " + why;
    }
    if (!faults.empty())
        ctx.services.message(
            MsgKind::Warning,
            "Записка «" + path + "» открыта, но не все разделы рассчитываются:" + faults);
}

std::string TNote::sessionPath() const { return app_.stateDir + kSessionFile; }

void TNote::keep() {
    if (keepBlocked_) return;
    // An empty note needs no file unless one is there to be emptied.
    PathInfo entry;
    if (note_.sections.empty() && !StatPath(sessionPath(), entry, false) &&
        (errno == ENOENT || errno == ENOTDIR))
        return;
    ctx.dispatch([&] { WriteFileAtomic(sessionPath(), NoteFileText(note_)); });
}

void TNote::restore() {
    const std::string path = sessionPath();
    PathInfo entry;
    if (!StatPath(path, entry, false) && (errno == ENOENT || errno == ENOTDIR)) return;
    try {
        const TitleBlock remembered = note_.fields;
        Note n = readFile(path, path);
        setNote(std::move(n));
        (void)remembered;
    } catch (const CalcError &e) {
        // Under a name of its own, never over another (an earlier damaged
        // note, a folder); where it cannot be moved it stays unwritten.
        std::string fate;
        try {
            fate =
                "файл сохранен под именем «" +
                MoveToFreeName(path,
                               [this](int n) {
                                   return app_.stateDir +
                                          (n == 1 ? std::string("note.damaged.vnote")
                                                  : "note.damaged-" + std::to_string(n) + ".vnote");
                               }) +
                "».";
        } catch (const std::exception &moveError) {
            keepBlocked_ = true;
            fate = "файл не удалось сохранить под другим именем (" +
                   ErrorBoxText(moveError.what()) +
                   "), он оставлен как есть, и записка этого сеанса при выходе не записывается.";
        }
        ctx.services.message(MsgKind::Warning, std::string(e.what()) +
                                                   " Расчетная записка прошлого сеанса не "
                                                   "восстановлена; " +
                                                   fate);
    }
}

std::vector<NoteSectionReport> TNote::recompute() const {
    std::vector<NoteSectionReport> out;
    if (note_.sections.empty()) return out;
    for (size_t i = 0; i < note_.sections.size(); ++i) {
        const NoteSection &s = note_.sections[i];
        NoteSectionReport r;
        // Each section in windows of its own, as a file opened into a
        // freshly started program: nothing of the section before remains.
        Scratch scratch(app_);
        App &app = scratch.app;
        CalcWindow *w = app.calc->window(s.window);
        auto *source = w ? dynamic_cast<Reportable *>(w->spec.form) : nullptr;
        if (!source) {
            r.fault = "окно «" + s.window + "» не дает отчета";
            out.push_back(std::move(r));
            continue;
        }
        try {
            std::vector<CalcSection> parsed =
                ParseCalc(CalcText(s.inputs), SectionName(i, s), kCalcMagic, {&w->spec});
            // The fields emptied first, so that putting each input in is a
            // change its handlers see, as when a user types it into a fresh
            // window: a calculation runs even where the inputs are the
            // window's defaults.
            for (Control *c : w->spec.inputs) {
                if (c->kind() == Kind::Edit)
                    app.ctx.dispatch([c] { static_cast<Edit *>(c)->setText(""); });
                else if (c->kind() == Kind::ComboBox)
                    app.ctx.dispatch([c] { static_cast<ComboBox *>(c)->setText(""); });
            }
            app.ctx.dispatch([&] { ApplyCalc(parsed[0], app.ctx.separator); });
            r.report = source->report();
        } catch (const std::exception &e) {
            r.fault = ErrorBoxText(e.what());
        }
        out.push_back(std::move(r));
    }
    return out;
}

bool TNote::takeTitleBlock(const TitleBlock &t) {
    // Each field as if typed here: the note takes it and it is remembered.
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(*t.field(TitleBlock::Keys()[i].first));
    return true;
}

Report TNote::report() const { return NoteDocument(note_, recompute(), ctx.separator); }

}  // namespace veltra
