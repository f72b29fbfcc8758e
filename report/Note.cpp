#include "report/Note.h"

#include <optional>

#include "core/CalcFile.h"
#include "core/Errors.h"
#include "core/NumText.h"
#include "core/Text.h"

namespace veltra {

namespace {

std::string Q(const std::string &s) { return "«" + s + "»"; }

std::string Trim(const std::string &s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

class NoteReader {
public:
    NoteReader(const std::string &name, const NoteSectionCheck &check)
        : name_(name), check_(check) {}

    Note read(const std::string &bytes) {
        std::string_view text = bytes;
        if (bytes.size() > kNoteMaxBytes)
            fail(0, "файл слишком велик для расчетной записки (" + std::to_string(bytes.size()) +
                        " байт, допускается не более " + std::to_string(kNoteMaxBytes) + ")");
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        const std::vector<std::string> lines = FileLines(text);
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string &line = lines[n];
            for (size_t i = 0; i < line.size();) {
                char32_t cp = 0;
                const size_t len = DecodeUtf8(line, i, cp);
                if (len == 0 || cp == 0)
                    fail(static_cast<int>(n + 1),
                         "недопустимые байты: это не текстовый файл в кодировке UTF-8");
                i += len;
            }
        }
        if (lines.empty()) fail(0, "файл пуст, это не расчетная записка Veltra");
        header(lines[0]);
        Note note;
        bool ended = false;
        NoteSection *section = nullptr;
        int sectionLine = 0;
        std::vector<std::pair<int, std::string>> calc;  // the section's calculation lines
        std::vector<std::string> seenFields;
        bool seenSheet = false;
        for (size_t i = 1; i < lines.size(); ++i) {
            const int n = static_cast<int>(i + 1);
            const std::string &line = lines[i];
            const LineWords split = SplitWords(line);
            if (split.fault != LineWords::Fault::None)
                fail(n, "текст в кавычках не закрыт или в нем неизвестный знак после \\");
            const std::vector<Word> &w = split.words;
            if (w.empty() || (!w[0].quoted && w[0].text[0] == '#')) {
                if (section && !calc.empty()) calc.emplace_back(n, line);
                continue;
            }
            if (ended) fail(n, "после «end note» ничего не должно быть");
            const std::string key = w[0].quoted ? std::string() : w[0].text;
            if (section) {
                if (key == "end" && w.size() == 2 && w[1].text == "section") {
                    finishSection(*section, sectionLine, calc, n);
                    section = nullptr;
                    calc.clear();
                    continue;
                }
                if (calc.empty() && (key == "thickness" || key == "limit")) {
                    if (w.size() != 2 || !w[1].quoted)
                        fail(n, "после «" + key + "» должен стоять текст в кавычках");
                    checkText(w[1].text, n);
                    (key == "thickness" ? section->thickness : section->limit) = w[1].text;
                    continue;
                }
                if (calc.empty() && key != "window")
                    fail(n, "данные раздела начинаются строкой «window ИМЯ»");
                if (calc.empty()) {
                    if (w.size() != 2 || w[1].quoted)
                        fail(n, "после «window» должно стоять имя окна");
                    section->window = w[1].text;
                }
                calc.emplace_back(n, line);
                continue;
            }
            if (key == "title-sheet") {
                if (seenSheet) fail(n, "строка «title-sheet» повторена");
                seenSheet = true;
                if (w.size() != 2 || (w[1].text != "true" && w[1].text != "false"))
                    fail(n, "после «title-sheet» должно стоять true или false");
                note.titleSheet = w[1].text == "true";
            } else if (key == "field") {
                if (w.size() != 3 || w[1].quoted || !w[2].quoted)
                    fail(n, "после «field» должны стоять имя поля и текст в кавычках");
                std::string *field = note.fields.field(w[1].text);
                if (!field) fail(n, "неизвестное поле " + Q(w[1].text));
                for (const std::string &s : seenFields)
                    if (s == w[1].text) fail(n, "поле " + w[1].text + " повторено");
                seenFields.push_back(w[1].text);
                checkText(w[2].text, n);
                *field = w[2].text;
            } else if (key == "section") {
                if (w.size() != 2 || !w[1].quoted)
                    fail(n, "после «section» должно стоять название раздела в кавычках");
                if (note.sections.size() >= kNoteMaxSections)
                    fail(n, "разделов больше " + std::to_string(kNoteMaxSections));
                checkText(w[1].text, n);
                note.sections.push_back({});
                section = &note.sections.back();
                section->title = w[1].text;
                sectionLine = n;
            } else if (key == "end" && w.size() == 2 && w[1].text == "note") {
                ended = true;
            } else {
                fail(n, "неизвестная строка " + Q(line));
            }
        }
        if (section) fail(sectionLine, "раздел не закончен строкой «end section»: файл обрезан");
        if (!ended) fail(0, "нет последней строки «end note»: файл обрезан");
        return note;
    }

private:
    [[noreturn]] void fail(int line, const std::string &why) const {
        std::string text = "Файл «" + name_ + "»";
        if (line > 0) text += ", строка " + std::to_string(line);
        text += ": " + why + ".";
        throw CalcError(text);
    }

    void header(const std::string &line) {
        const std::string want = std::string(kNoteMagic) + " ";
        if (line.rfind(want, 0) != 0)
            fail(1, std::string("это не расчетная записка Veltra: первая строка должна быть «") +
                        kNoteMagic + " " + std::to_string(kNoteVersion) + "», а не " + Q(line));
        const std::string version = line.substr(want.size());
        if (version != std::to_string(kNoteVersion))
            fail(1, "версия формата " + Q(version) +
                        " не поддерживается (программа читает версию " +
                        std::to_string(kNoteVersion) + ")");
    }

    void checkText(const std::string &s, int n) const {
        if (s.size() > kNoteMaxText)
            fail(n, "текст длиннее " + std::to_string(kNoteMaxText) + " байт");
    }

    void finishSection(NoteSection &section, int sectionLine,
                       const std::vector<std::pair<int, std::string>> &calc, int endLine) {
        if (calc.empty()) fail(sectionLine, "в разделе нет данных расчета (строки «window ИМЯ»)");
        // A calculation file of the section's own lines, each on the line it
        // has in the note, so that the messages name the note's lines.
        std::string file = std::string(kCalcMagic) + " " + std::to_string(kCalcVersion) + "\n";
        int at = 2;
        section.inputs.clear();
        for (const auto &[n, line] : calc) {
            for (; at < n; ++at) file += "\n";
            file += line + "\n";
            ++at;
            section.inputs += line + "\n";
        }
        // "end section" closes the calculation's lines as "end" closes a file.
        for (; at < endLine; ++at) file += "\n";
        file += std::string(kCalcEnd) + "\n";
        if (check_) check_(file);
    }

    std::string name_;
    const NoteSectionCheck &check_;
};

// A formula that puts the numbers into the one before it begins with the same
// left-hand side: the pair gets one number.
std::string LeftSide(const std::string &formula) {
    const size_t eq = formula.find(" = ");
    return eq == std::string::npos ? std::string() : formula.substr(0, eq);
}

std::optional<double> Number(const std::string &text, char separator) {
    try {
        std::string t = text;
        for (char &c : t)
            if (c == ',' || c == '.') c = separator;
        return static_cast<double>(StrToFloat(Trim(t), separator));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::string Compare(const std::string &left, double a, const std::string &right, double b,
                    const char *held, const char *failed) {
    return left + (a <= b ? " ≤ " : " > ") + right + ": " + (a <= b ? held : failed);
}

}  // namespace

std::string NoteFileText(const Note &note) {
    if (note.sections.size() > kNoteMaxSections)
        throw Error("В записке " + std::to_string(note.sections.size()) +
                    " разделов, допускается не более " + std::to_string(kNoteMaxSections));
    auto checked = [](const std::string &s, const char *what) {
        if (s.size() > kNoteMaxText)
            throw Error(std::string(what) + " длиннее " + std::to_string(kNoteMaxText) +
                        " байт: «" + s.substr(0, 40) + "...»");
        return CalcQuote(s);
    };
    std::string out = std::string(kNoteMagic) + " " + std::to_string(kNoteVersion) + "\n";
    out += std::string("title-sheet ") + (note.titleSheet ? "true" : "false") + "\n";
    for (const auto &[key, caption] : TitleBlock::Keys())
        out +=
            "field " + key + " " + checked(*note.fields.field(key), "Поле основной надписи") + "\n";
    for (const NoteSection &s : note.sections) {
        out += "section " + checked(s.title, "Название раздела") + "\n";
        out += "thickness " + checked(s.thickness, "Принятая толщина стенки") + "\n";
        out += "limit " + checked(s.limit, "Предел температуры поверхности") + "\n";
        out += s.inputs;
        if (!s.inputs.empty() && s.inputs.back() != '\n') out += "\n";
        out += "end section\n";
    }
    out += "end note\n";
    if (out.size() > kNoteMaxBytes)
        throw Error("Записка больше " + std::to_string(kNoteMaxBytes) + " байт");
    return out;
}

Note ParseNote(const std::string &bytes, const std::string &name, const NoteSectionCheck &check) {
    return NoteReader(name, check).read(bytes);
}

std::string NoteVerdict(const NoteSection &section, const NoteSectionReport &result,
                        char separator) {
    const Report &r = result.report;
    const bool strength = section.window == "Form2", heat = section.window == "teploprov";
    if (!strength && !heat) return "";
    if (!result.fault.empty() || r.quantities.empty()) return "Результата нет: вывода нет.";
    const auto shown = [&](const ReportQuantity &q) {
        return q.key + " = " + Sig4(q.value, separator) + " " + q.unit;
    };
    if (strength) {
        static const char *held = "условие прочности выполнено";
        static const char *failed = "условие прочности не выполнено";
        if (const ReportQuantity *S = r.quantityOf("S")) {
            if (Trim(section.thickness).empty())
                return "Принятая толщина стенки не задана: вывода о прочности нет.";
            const auto accepted = Number(section.thickness, separator);
            if (!accepted)
                return "Принятая толщина стенки «" + section.thickness +
                       "» — не число: вывода о прочности нет.";
            return Compare(shown(*S), S->value, Trim(section.thickness) + " мм", *accepted, held,
                           failed) +
                   ".";
        }
        const ReportQuantity *sigma = r.quantityOf("σ"), *allowed = r.quantityOf("[σ]");
        if (sigma && allowed)
            return Compare(shown(*sigma), sigma->value,
                           "[σ] = " + allowed->text + " " + allowed->unit, allowed->value, held,
                           failed) +
                   ".";
        const ReportQuantity *p = r.quantityOf("p"), *pa = r.quantityOf("[p]");
        if (p && pa)
            return Compare("p = " + p->text + " " + p->unit, p->value, shown(*pa), pa->value, held,
                           failed) +
                   ".";
        return "Результата нет: вывода нет.";
    }
    const ReportQuantity *t = r.quantityOf("t");
    if (!t) return "Результата нет: вывода нет.";
    // Without a limit of its own the section compares with the surface
    // temperature its window was given as the target of the insulation.
    const ReportQuantity *target = r.quantityOf("Tз");
    if (Trim(section.limit).empty() && target)
        return Compare(shown(*t), t->value, "Tз = " + target->text + " °C", target->value,
                       "температура наружной поверхности не выше заданной для изоляции",
                       "температура наружной поверхности выше заданной для изоляции") +
               ".";
    if (Trim(section.limit).empty())
        return "Предел температуры наружной поверхности не задан: вывода нет.";
    const auto limit = Number(section.limit, separator);
    if (!limit)
        return "Предел температуры наружной поверхности «" + section.limit +
               "» — не число: вывода нет.";
    return Compare(shown(*t), t->value, Trim(section.limit) + " °C", *limit,
                   "температура наружной поверхности не выше заданного предела",
                   "температура наружной поверхности выше заданного предела") +
           ".";
}

Report NoteDocument(const Note &note, const std::vector<NoteSectionReport> &sections,
                    char separator) {
    Report doc;
    doc.title = note.fields.title.empty() ? "Расчетная записка" : note.fields.title;
    doc.framed = true;
    doc.titleBlock = note.fields;
    doc.titleSheet = note.titleSheet;

    ReportBlock contents;
    contents.kind = ReportBlock::Kind::Contents;
    contents.text = "Содержание";
    doc.blocks.push_back(contents);
    const size_t contentsAt = 0;
    ReportBlock pageBreak;
    pageBreak.kind = ReportBlock::Kind::PageBreak;
    doc.blocks.push_back(pageBreak);

    auto heading = [&](const std::string &number, const std::string &title) {
        ReportBlock &c = doc.blocks[contentsAt];
        c.table.rows.push_back({number, title});
        c.targets.push_back(doc.blocks.size());
        ReportBlock h;
        h.kind = ReportBlock::Kind::Heading;
        h.level = 1;
        h.text = number.empty() ? title : number + " " + title;
        doc.blocks.push_back(std::move(h));
    };

    std::vector<std::string> summary;
    if (note.sections.empty()) doc.paragraph("В записке нет разделов.");
    for (size_t i = 0; i < note.sections.size(); ++i) {
        const NoteSection &s = note.sections[i];
        const NoteSectionReport &result =
            i < sections.size() ? sections[i] : NoteSectionReport{{}, "раздел не рассчитан"};
        const std::string number = std::to_string(i + 1);
        const std::string title = s.title.empty() ? result.report.title : s.title;
        heading(number, title.empty() ? "Раздел " + number : title);
        if (!result.fault.empty()) {
            doc.heading("Исходные данные");
            for (const std::string &line : FileLines(s.inputs))
                if (!line.empty() && line[0] != '#') doc.paragraph(line);
            doc.paragraph(NoResult(result.fault));
        } else {
            if (!result.report.title.empty()) doc.paragraph(result.report.title + ".");
            int formula = 0;
            std::string previous;
            for (const ReportBlock &b : result.report.blocks) {
                ReportBlock copy = b;
                if (b.kind == ReportBlock::Kind::Formula) {
                    const std::string left = LeftSide(b.text);
                    if (left.empty() || left != previous)
                        copy.number = number + "." + std::to_string(++formula);
                    previous = left;
                } else {
                    previous.clear();
                }
                doc.blocks.push_back(std::move(copy));
            }
        }
        if (s.window == "Form2" && !Trim(s.thickness).empty())
            doc.paragraph("Принятая толщина стенки: " + Trim(s.thickness) + " мм.");
        if (s.window == "teploprov" && !Trim(s.limit).empty())
            doc.paragraph("Предел температуры наружной поверхности: " + Trim(s.limit) + " °C.");
        const std::string verdict = NoteVerdict(s, result, separator);
        if (!verdict.empty()) {
            doc.heading("Заключение");
            doc.paragraph(verdict);
            summary.push_back(number + " " + (title.empty() ? "Раздел " + number : title) + ": " +
                              verdict);
        }
    }
    heading("", "Заключение");
    if (summary.empty())
        doc.paragraph("Расчеты записки выводов о прочности и температуре поверхности не дают.");
    for (const std::string &line : summary) doc.paragraph(line);
    return doc;
}

}  // namespace veltra
