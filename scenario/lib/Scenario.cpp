#include "scenario/lib/Scenario.h"

#include <map>
#include <set>

#include "app/NoteWindow.h"
#include "bom/Form5.h"
#include "core/Errors.h"
#include "core/Form.h"
#include "core/Text.h"

namespace veltra::scenario {

// ---------------------------------------------------------------- parsing

std::vector<Command> Parse(const std::string &text) {
    std::vector<Command> out;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size() || line[i] == '#') continue;
        Command cmd;
        cmd.line = lineNo;
        const LineWords split = SplitWords(std::string_view(line).substr(i));
        switch (split.fault) {
            case LineWords::Fault::None:
                break;
            case LineWords::Fault::BackslashAtEnd:
                throw ScriptError(lineNo, "backslash at the end of the line");
            case LineWords::Fault::UnknownEscape:
                throw ScriptError(lineNo, std::string("unknown escape \\") + split.escape);
            case LineWords::Fault::Unclosed:
                throw ScriptError(lineNo, "unterminated text");
            case LineWords::Fault::NoBlankAfter:
                throw ScriptError(lineNo, "text must be followed by a blank");
        }
        for (const Word &w : split.words) cmd.tokens.push_back(w.text);
        out.push_back(std::move(cmd));
    }
    return out;
}

Target ParseTarget(const std::string &token, int line) {
    Target t;
    size_t dot = token.find('.');
    if (dot == std::string::npos) {
        t.window = token;
    } else {
        t.window = token.substr(0, dot);
        t.control = token.substr(dot + 1);
        if (t.control.empty() || t.control.find('.') != std::string::npos)
            throw ScriptError(line, "bad target " + token);
    }
    if (t.window.empty()) throw ScriptError(line, "bad target " + token);
    return t;
}

int ToInt(const std::string &token, int line) {
    if (token.empty()) throw ScriptError(line, "number expected");
    size_t i = token[0] == '-' ? 1 : 0;
    if (i == token.size()) throw ScriptError(line, "number expected: " + token);
    long long v = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') throw ScriptError(line, "number expected: " + token);
        v = v * 10 + (token[i] - '0');
        if (v > 1000000000) throw ScriptError(line, "number too large: " + token);
    }
    return static_cast<int>(token[0] == '-' ? -v : v);
}

std::string FormatText(const std::string &s) { return RecordingServices::Quote(s); }
std::string FormatBool(bool b) { return b ? "true" : "false"; }
std::string FormatInt(long long v) { return std::to_string(v); }

// ---------------------------------------------------------------- models

Form &FindForm(App &app, const Target &t, int line) {
    Form *f = app.ctx.findForm(t.window);
    if (!f) throw ScriptError(line, "unknown window " + t.window);
    return *f;
}

Control &FindControl(App &app, const Target &t, int line) {
    Form &f = FindForm(app, t, line);
    if (t.control.empty()) throw ScriptError(line, "a control is needed: " + t.text());
    Control *c = f.find(t.control);
    if (!c) throw ScriptError(line, "unknown control " + t.text());
    return *c;
}

namespace {

void NoArgs(const std::vector<std::string> &args, const std::string &prop, int line) {
    if (!args.empty()) throw ScriptError(line, "property " + prop + " takes no arguments");
}

[[noreturn]] void BadProp(const Target &t, const std::string &prop, int line) {
    throw ScriptError(line, "unknown property " + prop + " of " + t.text());
}

std::string FormProperty(App &app, Form &f, const Target &t, const std::string &prop,
                         const std::vector<std::string> &args, int line) {
    NoArgs(args, prop, line);
    if (prop == "text") return FormatText(f.caption());
    if (prop == "visible") return FormatBool(f.visible());
    if (prop == "enabled") return FormatBool(true);
    if (prop == "left") return FormatInt(f.left());
    if (prop == "top") return FormatInt(f.top());
    if (prop == "hint") return FormatText(f.hint);
    if (prop == "focused") return FormatText(f.focused() ? f.focused()->name() : "");
    if (prop == "separator" && t.window == "Form1")
        return FormatText(std::string(1, app.ctx.separator));
    BadProp(t, prop, line);
}

}  // namespace

std::string ModelProperty(App &app, const Target &t, const std::string &prop,
                          const std::vector<std::string> &args, int line) {
    Form &f = FindForm(app, t, line);
    if (t.control.empty()) return FormProperty(app, f, t, prop, args, line);
    Control &c = FindControl(app, t, line);
    const Kind k = c.kind();
    if (prop == "enabled") return NoArgs(args, prop, line), FormatBool(c.effectiveEnabled());
    if (prop == "visible") return NoArgs(args, prop, line), FormatBool(c.effectiveVisible());
    if (prop == "hint") return NoArgs(args, prop, line), FormatText(c.hint());
    if (prop == "text") {
        NoArgs(args, prop, line);
        switch (k) {
            case Kind::Edit:
                return FormatText(static_cast<Edit &>(c).text());
            case Kind::ComboBox:
                return FormatText(static_cast<ComboBox &>(c).text());
            case Kind::Memo:
            case Kind::RichEdit:
                return FormatText(static_cast<Memo &>(c).text());
            case Kind::Grid:
            case Kind::PageControl:
            case Kind::Image:
            case Kind::PopupMenu:
                BadProp(t, prop, line);
            default:
                return FormatText(c.caption());
        }
    }
    if (prop == "checked") {
        NoArgs(args, prop, line);
        if (k == Kind::CheckBox) return FormatBool(static_cast<CheckBox &>(c).checked());
        if (k == Kind::RadioButton) return FormatBool(static_cast<RadioButton &>(c).checked());
        if (k == Kind::MenuItem) return FormatBool(static_cast<MenuItem &>(c).checked());
        BadProp(t, prop, line);
    }
    if (prop == "index") {
        NoArgs(args, prop, line);
        if (k == Kind::ComboBox) return FormatInt(static_cast<ComboBox &>(c).itemIndex());
        if (k == Kind::RadioGroup) return FormatInt(static_cast<RadioGroup &>(c).itemIndex());
        if (k == Kind::PageControl) return FormatInt(static_cast<PageControl &>(c).activeIndex());
        BadProp(t, prop, line);
    }
    if (prop == "count") {
        NoArgs(args, prop, line);
        if (k == Kind::ComboBox) return FormatInt(static_cast<ComboBox &>(c).count());
        if (k == Kind::Memo || k == Kind::RichEdit)
            return FormatInt(static_cast<long long>(static_cast<Memo &>(c).lines().size()));
        if (k == Kind::Grid) return FormatInt(static_cast<Grid &>(c).rowCount());
        if (k == Kind::RadioGroup)
            return FormatInt(static_cast<long long>(static_cast<RadioGroup &>(c).items.size()));
        BadProp(t, prop, line);
    }
    if (prop == "item") {
        if (k != Kind::ComboBox || args.size() != 1) BadProp(t, prop, line);
        auto &cb = static_cast<ComboBox &>(c);
        int n = ToInt(args[0], line);
        if (n < 0 || n >= cb.count())
            throw ScriptError(line, "no item " + args[0] + " in " + t.text());
        return FormatText(cb.items()[n]);
    }
    if (prop == "selected") {
        NoArgs(args, prop, line);
        if (k == Kind::Edit) return FormatBool(static_cast<Edit &>(c).selectedAll());
        if (k == Kind::ComboBox) return FormatBool(static_cast<ComboBox &>(c).selectedAll());
        BadProp(t, prop, line);
    }
    if (prop == "cell") {
        if (k != Kind::Grid || args.size() != 2) BadProp(t, prop, line);
        auto &g = static_cast<Grid &>(c);
        int r = ToInt(args[0], line), col = ToInt(args[1], line);
        if (r < 0 || r >= g.rowCount() || col < 0 || col >= g.colCount())
            throw ScriptError(line, "no cell " + args[0] + " " + args[1] + " in " + t.text());
        return FormatText(g.cell(r, col));
    }
    if (prop == "picture") {
        NoArgs(args, prop, line);
        if (k != Kind::Image) BadProp(t, prop, line);
        return FormatText(static_cast<Image &>(c).filePath());
    }
    if (prop == "active") {
        NoArgs(args, prop, line);
        if (k != Kind::PageControl) BadProp(t, prop, line);
        TabSheet *p = static_cast<PageControl &>(c).activePage();
        return FormatText(p ? p->name() : "");
    }
    if (prop == "notice") {
        NoArgs(args, prop, line);
        if (k != Kind::Edit && k != Kind::ComboBox) BadProp(t, prop, line);
        return FormatText(f.noticeText(c));
    }
    if (prop == "row" && k == Kind::Grid) return FormatInt(static_cast<Grid &>(c).row());
    if (prop == "col" && k == Kind::Grid) return FormatInt(static_cast<Grid &>(c).col());
    BadProp(t, prop, line);
}

// ---------------------------------------------------------------- model driver

namespace {

class ModelDriver : public Driver {
public:
    explicit ModelDriver(App &app) : app_(app) {}

    void set(const Target &t, const std::string &text) override {
        Control &c = control(t);
        if (auto *e = dynamic_cast<Edit *>(&c)) {
            if (e->effectiveEnabled() && !e->readOnly()) e->userSetText(text);
        } else if (auto *cb = dynamic_cast<ComboBox *>(&c)) {
            if (cb->style() == ComboBox::Style::DropDownList)
                throw ScriptError(line_, t.text() + " is a pick-only list");
            if (cb->effectiveEnabled()) cb->userSetText(text);
        } else if (auto *m = dynamic_cast<Memo *>(&c)) {
            if (m->effectiveEnabled() && !m->readOnly) m->userSetText(text);
        } else {
            throw ScriptError(line_, t.text() + " takes no text");
        }
    }
    void type(const Target &t, const std::string &text) override {
        Control &c = control(t);
        // One change per character (UTF-8 sequences stay whole).
        for (size_t i = 0; i < text.size();) {
            size_t n = 1;
            unsigned char b = static_cast<unsigned char>(text[i]);
            if (b >= 0xF0)
                n = 4;
            else if (b >= 0xE0)
                n = 3;
            else if (b >= 0xC0)
                n = 2;
            std::string ch = text.substr(i, n);
            i += n;
            if (auto *e = dynamic_cast<Edit *>(&c)) {
                set(t, e->text() + ch);
            } else if (auto *cb = dynamic_cast<ComboBox *>(&c)) {
                set(t, cb->text() + ch);
            } else if (auto *m = dynamic_cast<Memo *>(&c)) {
                set(t, m->text() + ch);
            } else {
                throw ScriptError(line_, t.text() + " takes no text");
            }
        }
    }
    void pick(const Target &t, int n) override {
        auto *cb = dynamic_cast<ComboBox *>(&control(t));
        if (!cb) throw ScriptError(line_, t.text() + " is not a list");
        if (n < 0 || n >= cb->count())
            throw ScriptError(line_, "no item " + std::to_string(n) + " in " + t.text());
        cb->userPick(n);
    }
    void click(const Target &t) override {
        Control &c = control(t);
        switch (c.kind()) {
            case Kind::Button:
            case Kind::CheckBox:
            case Kind::RadioButton:
            case Kind::MenuItem:
            case Kind::Label:
            case Kind::Image:
            case Kind::GroupBox:
            case Kind::Panel:
            case Kind::ComboBox:
            case Kind::Edit:
                c.userClick();
                return;
            default:
                throw ScriptError(line_, t.text() + " cannot be clicked");
        }
    }
    void clickItem(const Target &t, int n) override {
        auto *rg = dynamic_cast<RadioGroup *>(&control(t));
        if (!rg) throw ScriptError(line_, t.text() + " is not a radio group");
        if (n < 0 || n >= static_cast<int>(rg->items.size()))
            throw ScriptError(line_, "no item " + std::to_string(n) + " in " + t.text());
        rg->userClickItem(n);
    }
    void dblclick(const Target &t) override { control(t).userDblClick(); }
    void tab(const Target &t) override {
        auto *ts = dynamic_cast<TabSheet *>(&control(t));
        auto *pc = ts ? dynamic_cast<PageControl *>(ts->parent()) : nullptr;
        if (!pc) throw ScriptError(line_, t.text() + " is not a tab sheet");
        auto pages = pc->pages();
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i] == ts) pc->userSelectTab(static_cast<int>(i));
    }
    void key(const Target &w, const std::string &keys) override { form(w).userKey(keys); }
    void focus(const Target &t) override {
        Control &c = control(t);
        c.form().userFocus(&c);
    }
    void cell(const Target &t, int row, int col, const std::string &text) override {
        Grid &g = grid(t, row, col);
        g.userSetCell(row, col, text);
    }
    void select(const Target &t, int row, int col) override {
        grid(t, row, col).userSelect(row, col);
    }
    void move(const Target &w, int left, int top) override { form(w).userMove(left, top); }
    void minimize(const Target &w) override { form(w).userMinimize(); }
    void close(const Target &w) override { form(w).userClose(); }
    std::string get(const Target &t, const std::string &prop, const std::vector<std::string> &args,
                    int line) override {
        return ModelProperty(app_, t, prop, args, line);
    }
    bool ended() const override { return app_.ctx.quitting; }
    App &app() override { return app_; }

private:
    Form &form(const Target &t) {
        if (!t.control.empty()) throw ScriptError(line_, "a window is needed: " + t.text());
        return FindForm(app_, t, line_);
    }
    Control &control(const Target &t) { return FindControl(app_, t, line_); }
    Grid &grid(const Target &t, int row, int col) {
        auto *g = dynamic_cast<Grid *>(&control(t));
        if (!g) throw ScriptError(line_, t.text() + " is not a grid");
        if (row < 0 || row >= g->rowCount() || col < 0 || col >= g->colCount())
            throw ScriptError(line_, "no cell in " + t.text());
        return *g;
    }
    App &app_;
};

}  // namespace

std::unique_ptr<Driver> MakeModelDriver(App &app) { return std::make_unique<ModelDriver>(app); }

// ---------------------------------------------------------------- interpreter

namespace {

const std::set<std::string> kProps = {"text",    "enabled", "visible",  "checked", "index",
                                      "count",   "item",    "selected", "hint",    "cell",
                                      "picture", "left",    "top",      "active",  "separator",
                                      "row",     "col",     "notice",   "focused"};

void Need(const Command &c, size_t n) {
    if (c.tokens.size() != n)
        throw ScriptError(c.line, c.tokens[0] + " takes " + std::to_string(n - 1) + " arguments");
}

// The raw value behind a printed value, for comparison with an expected token.
std::string Raw(const std::string &printed) {
    if (printed.size() >= 2 && printed.front() == '"') {
        auto cmds = Parse("x " + printed);
        return cmds.empty() || cmds[0].tokens.size() < 2 ? std::string() : cmds[0].tokens[1];
    }
    return printed;
}

// The note commands: what the user does in the note window, through its
// controls, so that GUI mode acts on the real widgets.
void RunNote(const Command &c, Driver &d, RecordingServices &services) {
    if (c.tokens.size() < 2) throw ScriptError(c.line, "note: a subcommand expected");
    const std::string &sub = c.tokens[1];
    auto note = [](const char *control) { return Target{"note", control}; };
    auto count = [&] { return static_cast<int>(d.app().note->note().sections.size()); };
    // Makes section N (from 1) the current one.
    auto pick = [&](const std::string &token) {
        const int n = ToInt(token, c.line);
        if (n < 1 || n > count())
            throw ScriptError(c.line, "note: no section " + token + " (the note has " +
                                          std::to_string(count()) + ")");
        d.pick(note("ComboBox1"), n - 1);
        return n;
    };
    auto dialog = [&](const char *button) {
        services.queueDialogPath(c.tokens[2]);
        try {
            d.click(note(button));
        } catch (...) {
            services.clearDialogPath();
            throw;
        }
        services.clearDialogPath();
    };
    if (sub == "add") {
        Need(c, 3);
        const Target t = ParseTarget(c.tokens[2], c.line);
        if (!t.control.empty()) throw ScriptError(c.line, "note add: a window expected");
        FindForm(d.app(), t, c.line);
        d.click(Target{t.window, "NoteAdd"});
    } else if (sub == "title") {
        Need(c, 4);
        pick(c.tokens[2]);
        d.set(note("SectionTitle"), c.tokens[3]);
    } else if (sub == "field") {
        Need(c, 5);
        const std::string &key = c.tokens[3];
        if (key != "thickness" && key != "limit")
            throw ScriptError(c.line, "note field: thickness or limit expected");
        pick(c.tokens[2]);
        d.set(note(key == "thickness" ? "Thickness" : "Limit"), c.tokens[4]);
    } else if (sub == "remove" || sub == "show" || sub == "update") {
        Need(c, 3);
        pick(c.tokens[2]);
        d.click(note(sub == "remove" ? "RemoveButton"
                     : sub == "show" ? "ShowButton"
                                     : "UpdateButton"));
    } else if (sub == "move") {
        Need(c, 4);
        int at = pick(c.tokens[2]);
        const int to = ToInt(c.tokens[3], c.line);
        if (to < 1 || to > count()) throw ScriptError(c.line, "note move: no place " + c.tokens[3]);
        for (; at > to; --at) d.click(note("UpButton"));
        for (; at < to; ++at) d.click(note("DownButton"));
    } else if (sub == "report") {
        Need(c, 2);
        d.click(note("ReportButton"));
    } else if (sub == "export") {
        Need(c, 3);
        if (ReportFormatOf(c.tokens[2]) == ReportFormat::None)
            throw ScriptError(c.line, "note export: the file name must end in .pdf or .rtf");
        TNote &n = *d.app().note;
        ExportReport(n, n, c.tokens[2]);
    } else if (sub == "save") {
        Need(c, 3);
        dialog("SaveButton");
    } else if (sub == "open") {
        Need(c, 3);
        dialog("OpenButton");
    } else {
        throw ScriptError(c.line, "unknown note command " + sub);
    }
}

}  // namespace

void RecordingDesk::open(Form &window, Reportable &source) {
    const Report r = CompleteReport(window, source);
    sink_("report " + window.name());
    for (const std::string &line : ReportPlainLines(r)) sink_("  " + line);
    sink_("end report");
}

std::string RecordingDesk::pdf(const Report &r) {
    if (!pdf_) throw Error("Сохранение в PDF недоступно");
    return pdf_(r);
}

namespace {

// One command of a scenario as it runs: its words, the driver, the recording
// services, the output and the run's status.
struct Step {
    const Command &c;
    Driver *&d;
    RecordingServices &services;
    const std::function<void(const std::string &)> &out;
    const std::function<Driver *()> &restart;
    int &status;

    const std::string &word(size_t i) const { return c.tokens[i]; }
    size_t words() const { return c.tokens.size(); }
    int number(size_t i) const { return ToInt(c.tokens[i], c.line); }
    Target target(size_t i) const {
        if (words() <= i) throw ScriptError(c.line, word(0) + ": target expected");
        return ParseTarget(c.tokens[i], c.line);
    }
    // A window, not a control of it.
    Target window(size_t i, const std::string &what) const {
        const Target t = target(i);
        if (!t.control.empty()) throw ScriptError(c.line, what);
        return t;
    }
    // Clicks a command of the window with the file dialog answered by path.
    void clickWithDialog(const Target &t, const std::string &path) const {
        services.queueDialogPath(path);
        try {
            d->click(t);
        } catch (...) {
            services.clearDialogPath();
            throw;
        }
        services.clearDialogPath();
    }
};

void Set(Step &s) {
    Need(s.c, 3);
    s.d->set(s.target(1), s.word(2));
}

void Type(Step &s) {
    Need(s.c, 3);
    s.d->type(s.target(1), s.word(2));
}

void Clear(Step &s) {
    Need(s.c, 2);
    s.d->set(s.target(1), "");
}

void Pick(Step &s) {
    Need(s.c, 3);
    s.d->pick(s.target(1), s.number(2));
}

void Click(Step &s) {
    if (s.words() == 3) return s.d->clickItem(s.target(1), s.number(2));
    Need(s.c, 2);
    s.d->click(s.target(1));
}

void DoubleClick(Step &s) {
    Need(s.c, 2);
    s.d->dblclick(s.target(1));
}

void Tab(Step &s) {
    Need(s.c, 2);
    s.d->tab(s.target(1));
}

void Key(Step &s) {
    Need(s.c, 3);
    s.d->key(s.target(1), s.word(2));
}

void Focus(Step &s) {
    Need(s.c, 2);
    s.d->focus(s.target(1));
}

void Cell(Step &s) {
    Need(s.c, 5);
    s.d->cell(s.target(1), s.number(2), s.number(3), s.word(4));
}

void Select(Step &s) {
    Need(s.c, 4);
    s.d->select(s.target(1), s.number(2), s.number(3));
}

void Move(Step &s) {
    Need(s.c, 4);
    s.d->move(s.target(1), s.number(2), s.number(3));
}

void Minimize(Step &s) {
    Need(s.c, 2);
    s.d->minimize(s.target(1));
}

void Close(Step &s) {
    Need(s.c, 2);
    s.d->close(s.target(1));
}

// report WINDOW, export WINDOW FILE: the window's report command, or saving
// the report as the preview does.
void ReportOrExport(Step &s) {
    const bool report = s.word(0) == "report";
    Need(s.c, report ? 2 : 3);
    const Target t = s.target(1);
    if (!t.control.empty()) throw ScriptError(s.c.line, "a window is needed: " + t.text());
    Form &f = FindForm(s.d->app(), t, s.c.line);
    auto *source = dynamic_cast<Reportable *>(&f);
    if (!source) throw ScriptError(s.c.line, t.text() + " has no report");
    if (report) {
        s.d->click(Target{t.window, source->reportCommand().name()});
    } else if (auto *bom = dynamic_cast<TForm5 *>(&f);
               bom && SheetFormatOf(s.word(2)) != SheetFormat::None) {
        // The bill of materials for a spreadsheet, as its buttons save it.
        bom->saveSpreadsheet(s.word(2));
    } else {
        if (ReportFormatOf(s.word(2)) == ReportFormat::None)
            throw ScriptError(s.c.line, "export: the file name must end in .pdf or .rtf");
        ExportReport(f, *source, s.word(2));
    }
}

// savecalc / opencalc WINDOW FILE: the window's own command, with the file
// dialog answered by FILE.
void SaveOrOpenCalc(Step &s) {
    Need(s.c, 3);
    Target t = s.window(1, s.word(0) + ": a window expected");
    t.control = s.word(0) == "savecalc" ? "CalcSave" : "CalcOpen";
    s.clickWithDialog(t, s.word(2));
}

void Note(Step &s) { RunNote(s.c, *s.d, s.services); }

// Typed into the note window's field of the title block.
void ReportField(Step &s) {
    Need(s.c, 3);
    if (!TitleBlock{}.field(s.word(1)))
        throw ScriptError(s.c.line, "unknown title-block field " + s.word(1));
    std::string name = s.word(1);
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    s.d->set(Target{"note", "Field" + name}, s.word(2));
}

void Restart(Step &s) {
    Need(s.c, 1);
    if (!s.restart) throw ScriptError(s.c.line, "restart is not available here");
    s.d = s.restart();
}

void Answer(Step &s) {
    Need(s.c, 2);
    if (s.word(1) != "yes" && s.word(1) != "no")
        throw ScriptError(s.c.line, "answer yes or answer no");
    s.services.queueAnswer(s.word(1) == "yes");
}

void SaveAs(Step &s) {
    Need(s.c, 2);
    s.services.queueSaveName(s.word(1));
}

// print T [PROP [ARG...]], expect T [PROP [ARG...]] VALUE.
void PrintOrExpect(Step &s) {
    const Command &c = s.c;
    const std::string &cmd = s.word(0);
    const bool expect = cmd == "expect";
    if (s.words() < (expect ? 3u : 2u)) throw ScriptError(c.line, cmd + ": too few arguments");
    std::string value, left;
    const size_t end = expect ? s.words() - 1 : s.words();
    if (s.word(1) == "clipboard") {
        if (end != 2) throw ScriptError(c.line, "clipboard has no properties");
        value = FormatText(s.services.clipboard());
        left = "clipboard";
    } else {
        Target t = s.target(1);
        std::string prop = "text";
        std::vector<std::string> args;
        left = s.word(1);
        if (end > 2) {
            prop = s.word(2);
            if (!kProps.count(prop)) throw ScriptError(c.line, "unknown property " + prop);
            args.assign(c.tokens.begin() + 3, c.tokens.begin() + static_cast<long>(end));
            for (size_t i = 2; i < end; ++i) left += " " + s.word(i);
        }
        value = s.d->get(t, prop, args, c.line);
    }
    if (!expect) {
        s.out(left + " = " + value);
        return;
    }
    const std::string &want = c.tokens.back();
    if (Raw(value) != want) {
        const bool quoted = !value.empty() && value.front() == '"';
        s.out("FAIL line " + std::to_string(c.line) + ": " + left + " = " + value + " (expected " +
              (quoted ? FormatText(want) : want) + ")");
        s.status = 1;
    }
}

// The commands a scenario line may start with.
const std::map<std::string, void (*)(Step &)> kCommands = {
    {"set", Set},
    {"type", Type},
    {"clear", Clear},
    {"pick", Pick},
    {"click", Click},
    {"dblclick", DoubleClick},
    {"tab", Tab},
    {"key", Key},
    {"focus", Focus},
    {"cell", Cell},
    {"select", Select},
    {"move", Move},
    {"minimize", Minimize},
    {"close", Close},
    {"report", ReportOrExport},
    {"export", ReportOrExport},
    {"savecalc", SaveOrOpenCalc},
    {"opencalc", SaveOrOpenCalc},
    {"note", Note},
    {"reportfield", ReportField},
    {"restart", Restart},
    {"answer", Answer},
    {"saveas", SaveAs},
    {"print", PrintOrExpect},
    {"expect", PrintOrExpect},
};

}  // namespace

int Run(const std::string &file, const std::vector<Command> &commands, Driver &driver,
        RecordingServices &services, const std::function<void(const std::string &)> &out,
        std::string *error, const std::function<Driver *()> &restart) {
    int status = 0;
    Driver *d = &driver;
    try {
        for (const Command &c : commands) {
            if (d->ended())
                throw ScriptError(c.line, "the program has ended (close Form1 must be last)");
            d->setLine(c.line);
            const std::string &cmd = c.tokens[0];
            d->beforeCommand(cmd);
            const auto command = kCommands.find(cmd);
            if (command == kCommands.end()) throw ScriptError(c.line, "unknown command " + cmd);
            Step step{c, d, services, out, restart, status};
            command->second(step);
            d->settle();
        }
    } catch (const ScriptError &e) {
        if (error) *error = file + ":" + std::to_string(e.line) + ": " + e.what();
        return 2;
    }
    return status;
}

}  // namespace veltra::scenario
