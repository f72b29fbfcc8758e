#include "core/CalcFile.h"

#include <cerrno>
#include <map>
#include <optional>

#include "core/Context.h"
#include "core/Errors.h"
#include "core/FileSystem.h"
#include "core/Files.h"
#include "core/Form.h"
#include "core/Text.h"

namespace veltra {

namespace {

std::string Q(std::string_view text) { return "«" + QuoteText(text) + "»"; }

}  // namespace

std::string CalcQuote(const std::string &text) { return QuoteEscaped(text); }

namespace {

std::string JoinLines(const std::vector<std::string> &lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

std::vector<std::string> SplitLines(const std::string &text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// A text as written to the file; with `from` set, a number in that separator
// is written with the comma (so that texts compare alike under either).
std::string Typed(const std::string &text, char from) {
    return CalcQuote(from ? ChangeSeparator(text, from, ',') : text);
}

// The value part of a control's line; empty for a grid (one line per row).
std::string ValueOf(const Control &c, char from) {
    switch (c.kind()) {
        case Kind::Edit:
            return Typed(static_cast<const Edit &>(c).text(), from);
        case Kind::ComboBox:
            return Typed(static_cast<const ComboBox &>(c).text(), from);
        case Kind::Memo:
        case Kind::RichEdit:
            return CalcQuote(JoinLines(static_cast<const Memo &>(c).lines()));
        case Kind::RadioGroup:
            return std::to_string(static_cast<const RadioGroup &>(c).itemIndex());
        case Kind::RadioButton:
            return static_cast<const RadioButton &>(c).checked() ? "true" : "false";
        case Kind::CheckBox:
            return static_cast<const CheckBox &>(c).checked() ? "true" : "false";
        case Kind::PageControl:
            return std::to_string(static_cast<const PageControl &>(c).activeIndex());
        default:
            return {};
    }
}

void AppendInput(std::string &out, const Control &c, const char *prefix = "", char from = 0) {
    if (c.kind() == Kind::Grid) {
        const auto &g = static_cast<const Grid &>(c);
        for (int r = g.fixedRows; r < g.rowCount(); ++r) {
            bool any = false;
            for (int col = 0; col < g.colCount(); ++col) any = any || !g.cell(r, col).empty();
            if (!any) continue;
            out += prefix + c.name() + "[" + std::to_string(r) + "] =";
            for (int col = 0; col < g.colCount(); ++col) out += " " + Typed(g.cell(r, col), from);
            out += "\n";
        }
        return;
    }
    out += prefix + c.name() + " = " + ValueOf(c, from) + "\n";
}

// ------------------------------------------------------------------ reading

// Splits a line; nullopt and the reason when a quote is not closed or an
// escape is unknown.
std::optional<std::vector<Word>> Words(const std::string &line, std::string &why) {
    LineWords split = SplitWords(line);
    switch (split.fault) {
        case LineWords::Fault::None:
            return std::move(split.words);
        case LineWords::Fault::UnknownEscape:
            why = std::string("неизвестная последовательность «\\") + split.escape + "» в тексте";
            break;
        case LineWords::Fault::BackslashAtEnd:
        case LineWords::Fault::Unclosed:
            why = "текст не закрыт кавычкой";
            break;
        case LineWords::Fault::NoBlankAfter:
            why = "после закрывающей кавычки нет пробела";
            break;
    }
    return std::nullopt;
}

std::optional<long long> Integer(const std::string &s) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return s[0] == '-' ? -v : v;
}

class Reader {
public:
    Reader(const std::string &name, const char *magic, const std::vector<const CalcSpec *> &windows)
        : name_(name), magic_(magic), windows_(windows) {}

    std::vector<CalcSection> read(const std::string &bytes) {
        std::string_view text = bytes;
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        const std::vector<std::string> lines = FileLines(text);
        for (size_t n = 0; n < lines.size(); ++n) checkBytes(lines[n], static_cast<int>(n + 1));
        if (lines.empty()) fail(0, std::string("файл пуст, это не ") + kindName() + " Veltra");
        header(lines[0]);
        for (size_t n = 1; n < lines.size(); ++n) parseLine(lines[n], static_cast<int>(n + 1));
        if (sections_.empty()) fail(0, "в файле не указано окно (строка «window ИМЯ»)");
        if (version_ >= kCalcEndVersion && !ended_)
            fail(0, "файл обрывается после строки " + std::to_string(lines.size()) +
                        ": нет последней строки «" + kCalcEnd +
                        "», файл записан не полностью (его обрезали или запись прервалась)");
        return std::move(sections_);
    }

private:
    const char *kindName() const {
        return std::string(magic_) == kCalcMagic ? "файл расчета" : "файл сеанса";
    }

    [[noreturn]] void fail(int line, const std::string &why) const {
        std::string text = "Файл «" + name_ + "»";
        if (line > 0) text += ", строка " + std::to_string(line);
        text += ": " + why + ".";
        throw CalcError(text);
    }

    void checkBytes(const std::string &line, int n) const {
        for (size_t i = 0; i < line.size();) {
            char32_t cp = 0;
            const size_t len = DecodeUtf8(line, i, cp);
            if (len == 0 || cp == 0)
                fail(n, "недопустимые байты: это не текстовый файл в кодировке UTF-8");
            i += len;
        }
    }

    void header(const std::string &line) {
        const std::string want = std::string(magic_) + " ";
        const bool calc = std::string(magic_) == kCalcMagic;
        const char *other = calc ? kSessionMagic : kCalcMagic;
        if (line.rfind(want, 0) != 0) {
            if (line.rfind(std::string(other) + " ", 0) == 0)
                fail(1, calc ? "это файл сеанса, а не файл расчета"
                             : "это файл расчета, а не файл сеанса");
            fail(1, std::string("это не ") + (calc ? "файл расчета" : "файл сеанса") +
                        " Veltra: первая строка должна быть «" + magic_ + " " +
                        std::to_string(kCalcVersion) + "», а не " + Q(line));
        }
        const std::string version = line.substr(want.size());
        const auto v = Integer(version);
        if (!v) fail(1, "версия формата " + Q(version) + " — не число");
        if (*v < 1 || *v > kCalcVersion)
            fail(1, "версия формата " + std::to_string(*v) +
                        " не поддерживается (программа читает версии с 1 по " +
                        std::to_string(kCalcVersion) + ")");
        version_ = static_cast<int>(*v);
    }

    void parseLine(const std::string &line, int n) {
        std::string why;
        const auto words = Words(line, why);
        if (!words) fail(n, why);
        if (words->empty() || (!(*words)[0].quoted && (*words)[0].text[0] == '#')) return;
        if (ended_)
            fail(n, "после строки «" + std::string(kCalcEnd) + "» (строка " +
                        std::to_string(ended_) + ") файл должен кончаться");
        const std::vector<Word> &w = *words;
        const std::string &key = w[0].text;
        const bool session = std::string(magic_) == kSessionMagic;
        if (w[0].quoted) fail(n, "неизвестная строка " + Q(line));
        if (version_ >= kCalcEndVersion && key == kCalcEnd) {
            if (w.size() != 1) fail(n, "в строке «" + std::string(kCalcEnd) + "» нет значений");
            if (sections_.empty()) fail(n, "в файле не указано окно (строка «window ИМЯ»)");
            ended_ = n;
            return;
        }
        if (key == "window") {
            if (w.size() != 2 || w[1].quoted) fail(n, "после «window» должно стоять имя окна");
            if (!sections_.empty() && !session)
                fail(n, "в файле расчета может быть только одно окно");
            const CalcSpec *spec = nullptr;
            for (const CalcSpec *s : windows_)
                if (s->form && s->form->name() == w[1].text) spec = s;
            if (!spec) fail(n, "неизвестное окно " + Q(w[1].text));
            for (const CalcSection &s : sections_)
                if (s.spec == spec) fail(n, "окно " + w[1].text + " повторено");
            sections_.push_back({});
            sections_.back().spec = spec;
            seen_.clear();
            return;
        }
        if (sections_.empty()) fail(n, "перед данными должна стоять строка «window ИМЯ»");
        CalcSection &sec = sections_.back();
        if (key == "separator") {
            once(key, n);
            if (w.size() != 2 || !w[1].quoted || (w[1].text != "," && w[1].text != "."))
                fail(n, "разделитель должен быть \",\" или \".\"");
            sec.separator = w[1].text[0];
            return;
        }
        if (session && key == "recent") {
            if (w.size() != 2 || !w[1].quoted) fail(n, "после «recent» должно стоять имя файла");
            if (sec.recent.size() < kRecentFiles) sec.recent.push_back(w[1].text);
            return;
        }
        if (session && key == "kept") {
            if (w.size() != 2 || !w[1].quoted) fail(n, "после «kept» должно стоять имя файла");
            sec.kept.push_back(w[1].text);
            return;
        }
        if (session && key == "modified") {
            once(key, n);
            if (w.size() != 2 || (w[1].text != "true" && w[1].text != "false"))
                fail(n, "после «modified» должно стоять true или false");
            sec.modified = w[1].text == "true";
            return;
        }
        input(sec, w, line, n);
    }

    // A list the user may only pick from takes one of its items (or
    // nothing picked), as the window would.
    void pickOnly(const ComboBox &list, const std::string &text, char separator, int n) const {
        if (list.style() != ComboBox::Style::DropDownList || text.empty()) return;
        const std::string shown = ChangeSeparator(text, separator, list.form().ctx.separator);
        std::string items;
        for (const std::string &item : list.items()) {
            if (item == shown) return;
            items += (items.empty() ? "" : ", ") + Q(item);
        }
        fail(n, "в списке " + list.name() + " нет пункта " + Q(text) +
                    (items.empty() ? "" : ": из этого списка выбирают только " + items));
    }

    void once(const std::string &key, int n) {
        auto [it, fresh] = seen_.emplace(key, n);
        if (!fresh) fail(n, "строка " + Q(key) + " повторяет строку " + std::to_string(it->second));
    }

    void input(CalcSection &sec, const std::vector<Word> &w, const std::string &line, int n) {
        std::string name = w[0].text;
        int row = -1;
        bool hasRow = false;
        if (const size_t br = name.find('['); br != std::string::npos) {
            if (name.back() != ']') fail(n, "неизвестная строка " + Q(line));
            const std::string rowText = name.substr(br + 1, name.size() - br - 2);
            const auto r = Integer(rowText);
            if (!r) fail(n, "номер строки таблицы " + Q(rowText) + " — не число");
            row = static_cast<int>(*r);
            hasRow = true;
            name.resize(br);
        }
        Control *c = nullptr;
        for (Control *in : sec.spec->inputs)
            if (in->name() == name) c = in;
        if (!c) fail(n, "неизвестная строка " + Q(line));
        if (c->kind() == Kind::Grid && !hasRow)
            fail(n, "у таблицы " + name + " не указан номер строки");
        if (c->kind() != Kind::Grid && hasRow) fail(n, "неизвестная строка " + Q(line));
        if (w.size() < 3 || w[1].quoted || w[1].text != "=")
            fail(n, "после имени " + Q(w[0].text) + " должно стоять «=» и значение");
        // A row is the same row however its number is written ("01", "1").
        once(hasRow ? name + "[" + std::to_string(row) + "]" : name, n);
        CalcValue v;
        v.control = c;
        v.line = n;
        v.row = row;
        const size_t values = w.size() - 2;
        const Word &first = w[2];
        switch (c->kind()) {
            case Kind::Edit:
            case Kind::ComboBox:
            case Kind::Memo:
            case Kind::RichEdit:
                if (values != 1 || !first.quoted)
                    fail(n, "значение " + name + " должно быть одним текстом в кавычках");
                if (c->kind() == Kind::ComboBox && sec.spec->pickListsFixed)
                    pickOnly(static_cast<const ComboBox &>(*c), first.text, sec.separator, n);
                v.texts.push_back(first.text);
                break;
            case Kind::RadioGroup: {
                if (values != 1 || first.quoted) fail(n, "у " + name + " должен быть номер");
                const auto i = Integer(first.text);
                if (!i) fail(n, "номер " + Q(first.text) + " — не целое число");
                const auto &g = static_cast<const RadioGroup &>(*c);
                const long long last = static_cast<long long>(g.items.size()) - 1;
                if (*i < -1 || *i > last)
                    fail(n, "номер " + std::to_string(*i) + " вне допустимых значений от -1 до " +
                                std::to_string(last));
                v.number = *i;
                break;
            }
            case Kind::PageControl: {
                if (values != 1 || first.quoted) fail(n, "у " + name + " должен быть номер");
                const auto i = Integer(first.text);
                if (!i) fail(n, "номер " + Q(first.text) + " — не целое число");
                const long long last =
                    static_cast<long long>(static_cast<const PageControl &>(*c).pages().size()) - 1;
                if (*i < 0 || *i > last)
                    fail(n, "номер " + std::to_string(*i) + " вне допустимых значений от 0 до " +
                                std::to_string(last));
                v.number = *i;
                break;
            }
            case Kind::RadioButton:
            case Kind::CheckBox:
                if (values != 1 || first.quoted || (first.text != "true" && first.text != "false"))
                    fail(n, "значение " + name + " должно быть true или false");
                v.flag = first.text == "true";
                break;
            case Kind::Grid: {
                const auto &g = static_cast<const Grid &>(*c);
                if (row < g.fixedRows || row >= g.rowCount())
                    fail(n, "номер строки таблицы " + std::to_string(row) +
                                " вне допустимых значений от " + std::to_string(g.fixedRows) +
                                " до " + std::to_string(g.rowCount() - 1));
                if (values > static_cast<size_t>(g.colCount()))
                    fail(n, "в строке таблицы больше " + std::to_string(g.colCount()) + " ячеек");
                for (size_t i = 2; i < w.size(); ++i) {
                    if (!w[i].quoted) fail(n, "ячейки таблицы должны быть текстами в кавычках");
                    v.texts.push_back(w[i].text);
                }
                break;
            }
            default:
                fail(n, "неизвестная строка " + Q(line));
        }
        sec.values.push_back(std::move(v));
    }

    std::string name_;
    const char *magic_;
    const std::vector<const CalcSpec *> &windows_;
    std::vector<CalcSection> sections_;
    std::map<std::string, int> seen_;
    int version_ = 0;
    int ended_ = 0;  // the line of the end line
};

}  // namespace

std::string CalcInputText(const Control &c) {
    std::string out;
    AppendInput(out, c);
    return out;
}

std::string CalcInputsText(const CalcSpec &spec) {
    std::string out;
    for (const Control *c : spec.inputs) AppendInput(out, *c);
    return out;
}

std::string CalcInputsKey(const CalcSpec &spec) {
    std::string out;
    for (const Control *c : spec.inputs) AppendInput(out, *c, "", spec.form->ctx.separator);
    return out;
}

std::string CalcSectionText(const CalcSpec &spec, char separator) {
    std::string out = "window " + spec.form->name() + "\n";
    out += std::string("separator ") + (separator == '.' ? "\".\"" : "\",\"") + "\n";
    out += CalcInputsText(spec);
    if (!spec.results.empty()) {
        out += "# Результаты (для читателя, при открытии не читаются):\n";
        for (const Control *c : spec.results) AppendInput(out, *c, "# ");
    }
    return out;
}

std::string CalcFileText(const CalcSpec &spec, char separator) {
    return std::string(kCalcMagic) + " " + std::to_string(kCalcVersion) + "\n" + "# " +
           spec.form->caption() + "\n" + CalcSectionText(spec, separator) + kCalcEnd + "\n";
}

namespace {

size_t Characters(const std::string &text) {
    size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The field as the user knows it: its label where it has one.
std::string FieldName(const Control &c) {
    if (c.kind() == Kind::Edit && !static_cast<const Edit &>(c).labelCaption.empty())
        return "«" + static_cast<const Edit &>(c).labelCaption + "» (" + c.name() + ")";
    return c.name();
}

}  // namespace

std::string CalcTooBig(const CalcSpec &spec, char separator, bool session) {
    const size_t bytes = CalcFileText(spec, separator).size();
    if (bytes <= kCalcMaxBytes) return {};
    // The field (for a table: its row) whose line takes the most room.
    const Control *largest = nullptr;
    int largestRow = -1;
    size_t most = 0;
    std::string largestText;
    for (const Control *c : spec.inputs) {
        if (c->kind() == Kind::Grid) {
            const auto &g = static_cast<const Grid &>(*c);
            for (int r = g.fixedRows; r < g.rowCount(); ++r) {
                std::string row;
                for (int col = 0; col < g.colCount(); ++col) row += g.cell(r, col);
                if (row.size() > most) {
                    most = row.size();
                    largest = c;
                    largestRow = r;
                    largestText = std::move(row);
                }
            }
            continue;
        }
        std::string text;
        if (c->kind() == Kind::Edit) text = static_cast<const Edit &>(*c).text();
        if (c->kind() == Kind::ComboBox) text = static_cast<const ComboBox &>(*c).text();
        if (c->kind() == Kind::Memo || c->kind() == Kind::RichEdit)
            text = JoinLines(static_cast<const Memo &>(*c).lines());
        if (text.size() > most) {
            most = text.size();
            largest = c;
            largestRow = -1;
            largestText = std::move(text);
        }
    }
    std::string out = std::to_string(bytes) + " байт данных окна больше, чем вмещает " +
                      (session ? "сеанс для одного окна" : "файл расчета") + " (не более " +
                      std::to_string(kCalcMaxBytes) + " байт)";
    if (largest) {
        out += "; больше всего места занимает ";
        out += largestRow < 0
                   ? "поле " + FieldName(*largest)
                   : "таблица " + largest->name() + ", строка " + std::to_string(largestRow);
        out += " (" + std::to_string(Characters(largestText)) + " символов)";
    }
    return out;
}

std::vector<CalcSection> ParseCalc(const std::string &bytes, const std::string &name,
                                   const char *magic,
                                   const std::vector<const CalcSpec *> &windows) {
    return Reader(name, magic, windows).read(bytes);
}

namespace {
std::function<void(const std::string &)> &ReReadHook() {
    static std::function<void(const std::string &)> hook;
    return hook;
}
}  // namespace

void SetCalcReReadHook(std::function<void(const std::string &path)> hook) {
    ReReadHook() = std::move(hook);
}

std::vector<CalcSection> ReadCalcFile(const std::string &path, const std::string &name,
                                      const char *magic,
                                      const std::vector<const CalcSpec *> &windows,
                                      FileStamp *stamp) {
    const bool session = std::string(magic) == kSessionMagic;
    const uint64_t limit = session ? kSessionMaxBytes : kCalcMaxBytes;
    PathInfo info;
    if (StatPath(path, info) && info.kind == PathKind::Regular && info.size > limit)
        throw CalcError("Файл «" + name + "» слишком велик для " +
                        (session ? "файла сеанса" : "файла расчета") + " (" +
                        std::to_string(info.size) + " байт, допускается не более " +
                        std::to_string(limit) + ").");
    std::string bytes;
    FileStamp first;
    try {
        bytes = ReadRegularFile(path, limit, &first);
    } catch (const std::exception &e) {
        PathInfo entry;
        if (!StatPath(path, entry, false) && (errno == ENOENT || errno == ENOTDIR))
            throw CalcError("Файл «" + name + "» не найден: его удалили или переименовали.", true);
        throw CalcError("Не удалось прочитать файл «" + name + "»: " + e.what());
    }
    std::vector<CalcSection> sections = ParseCalc(bytes, name, magic, windows);
    // A file another program was writing while we read it: read it again and
    // compare, so that half of an old and half of a new file is never applied.
    if (ReReadHook()) ReReadHook()(path);
    FileStamp second;
    try {
        ReadRegularFile(path, limit, &second);
    } catch (const std::exception &) {
        second.hash = first.hash + 1;
    }
    if (second.hash != first.hash || second.size != first.size ||
        second.mtimeSec != first.mtimeSec || second.mtimeNsec != first.mtimeNsec)
        throw CalcError("Файл «" + name +
                        "» изменился или пропал, пока его читали; откройте его еще раз.");
    if (stamp) *stamp = first;
    return sections;
}

void ApplyCalc(const CalcSection &section, char separator, bool unattended) {
    const CalcSpec &spec = *section.spec;
    Context &ctx = spec.form->ctx;
    const char from = section.separator;
    auto text = [&](const std::string &t) { return ChangeSeparator(t, from, separator); };
    // A step the user would take with a click: its error box, or as the
    // window's notice when nobody is there to click.
    Control *anchor = spec.noticeField;
    for (Control *c : spec.inputs)
        if (!anchor && (c->kind() == Kind::Edit || c->kind() == Kind::ComboBox)) anchor = c;
    auto step = [&](const Handler &h) {
        if (unattended && anchor)
            ctx.typed(*anchor, [&] { ctx.dispatch(h); });
        else
            ctx.dispatch(h);
    };
    if (spec.prepare) ctx.dispatch(spec.prepare);
    for (Control *c : spec.inputs) {
        if (c->kind() == Kind::Grid) {
            auto &g = static_cast<Grid &>(*c);
            std::vector<const CalcValue *> rows(static_cast<size_t>(g.rowCount()), nullptr);
            for (const CalcValue &v : section.values)
                if (v.control == c) rows[static_cast<size_t>(v.row)] = &v;
            for (int r = g.fixedRows; r < g.rowCount(); ++r)
                for (int col = 0; col < g.colCount(); ++col) {
                    const CalcValue *v = rows[static_cast<size_t>(r)];
                    const bool has = v && static_cast<size_t>(col) < v->texts.size();
                    g.setCell(r, col, has ? text(v->texts[static_cast<size_t>(col)]) : "");
                }
            continue;
        }
        const CalcValue *v = nullptr;
        for (const CalcValue &x : section.values)
            if (x.control == c) v = &x;
        if (!v) continue;  // a line the file does not have: the input stays
        switch (c->kind()) {
            // As typed: what the handlers report goes beside the field as the
            // window's notice, without a box for every step on the way.
            case Kind::Edit:
                ctx.typed(*c, [&] { static_cast<Edit &>(*c).setText(text(v->texts[0])); });
                break;
            case Kind::ComboBox:
                ctx.typed(*c, [&] { static_cast<ComboBox &>(*c).setText(text(v->texts[0])); });
                break;
            case Kind::Memo:
            case Kind::RichEdit:
                static_cast<Memo &>(*c).setLines(SplitLines(v->texts[0]));
                break;
            case Kind::RadioGroup:
                step([&] {
                    static_cast<RadioGroup &>(*c).setItemIndex(static_cast<int>(v->number));
                });
                break;
            case Kind::RadioButton:
                step([&] { static_cast<RadioButton &>(*c).setChecked(v->flag); });
                break;
            case Kind::CheckBox:
                step([&] { static_cast<CheckBox &>(*c).setChecked(v->flag); });
                break;
            // The page comes to the front as on a click on its tab, so the
            // tab-change handler runs.
            case Kind::PageControl:
                step([&] {
                    static_cast<PageControl &>(*c).userSelectTab(static_cast<int>(v->number));
                });
                break;
            default:
                break;
        }
    }
    if (spec.recompute) step(spec.recompute);
}

}  // namespace veltra
