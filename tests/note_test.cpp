// The calculation note without the toolkit: its file read back whole and its
// limits, the verdicts it draws and the ones it refuses to draw, and its RTF
// read back with the title blocks in the page footers.
#include "report/Note.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/App.h"
#include "app/CalcFiles.h"
#include "app/CommandLine.h"
#include "app/NoteWindow.h"
#include "core/CalcFile.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "strength/Form2.h"
#include "tests/support/RtfReader.h"
#include "tests/support/TempDir.h"

namespace veltra {
namespace {

struct Started {
    RecordingServices services{[](const std::string &) {}};
    App app{services, ','};
    Started() {
        app.ctx.quit = [] {};
        app.start();
    }
    TNote &note() { return *app.note; }
};

bool Has(const std::vector<std::string> &lines, const std::string &want) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &l) { return l.find(want) != std::string::npos; });
}

std::string Joined(const std::vector<std::string> &lines) {
    std::string s;
    for (const std::string &l : lines) s += l + "\n";
    return s;
}

TEST(Note, FileReadsBackAsWrittenAndIsRefusedPastItsLimits) {
    Started s;
    s.app.Form2->N1471Click();
    s.note().addSection(*s.app.calc->window("Form2"));
    Note n = s.note().note();
    n.sections[0].title = "Обечайка \"А\"\nвторая строка";
    n.sections[0].thickness = "40";
    n.fields.designation = "ЦКБ.123";
    n.titleSheet = true;
    const std::string text = NoteFileText(n);
    const Note back = ParseNote(text, "n.vnote", nullptr);
    EXPECT_EQ(back, n);

    // Limits are checked when the note is written, not found at the read.
    Note longTitle = n;
    longTitle.sections[0].title.assign(kNoteMaxText + 1, 'x');
    EXPECT_THROW(NoteFileText(longTitle), Error);
    Note many = n;
    many.sections.resize(kNoteMaxSections + 1, n.sections[0]);
    EXPECT_THROW(NoteFileText(many), Error);

    // Each line of a cut or changed file is refused with its place.
    const std::string cut = text.substr(0, text.rfind("end note"));
    try {
        ParseNote(cut, "n.vnote", nullptr);
        ADD_FAILURE() << "a cut note was read";
    } catch (const CalcError &e) {
        EXPECT_NE(std::string(e.what()).find("обрезан"), std::string::npos) << e.what();
    }
    std::string twice = text;
    twice.insert(twice.find("field title"), "field title \"x\"\n");
    EXPECT_THROW(ParseNote(twice, "n.vnote", nullptr), CalcError);
}

TEST(Note, AGivenNoteFileOpensInTheNoteWindow) {
    Started s;
    s.app.Form2->N1471Click();
    s.note().addSection(*s.app.calc->window("Form2"));
    TempDir dir("note");
    const std::string path = dir.path() + "Барабан.VNOTE";
    WriteFileAtomic(path, NoteFileText(s.note().note()));
    Started other;
    OpenGivenFile(other.app, path);
    EXPECT_TRUE(other.note().visible());
    EXPECT_EQ(other.note().note(), s.note().note());
}

TEST(Note, VerdictsCompareOnlyWhatTheCalculationGaveAndSayWhatIsMissing) {
    auto strength = [](const char *key, double value, const char *text) {
        NoteSectionReport r;
        r.report.quantity(key, value, text, std::string(key) == "S" ? "мм" : "МПа");
        return r;
    };
    NoteSectionReport stress = strength("σ", 46.6666666666667, "46,6666666666667");
    stress.report.quantity("[σ]", 147, "147", "МПа");
    NoteSectionReport pressure = strength("[p]", 12.6, "12,6");
    pressure.report.quantity("p", 14, "14", "МПа");
    NoteSectionReport heat;
    heat.report.quantity("t", 38.298755186722, "38,298755186722", "°C");
    NoteSectionReport failed;
    failed.fault = "неизвестное окно";
    const struct {
        const char *window, *thickness, *limit;
        NoteSectionReport result;
        const char *want;
    } cases[] = {
        {"Form2", "40", "", strength("S", 3.93959731543624, "3,93959731543624"),
         "S = 3,940 мм ≤ 40 мм: условие прочности выполнено."},
        {"Form2", " 3,9 ", "", strength("S", 3.93959731543624, "3,93959731543624"),
         "S = 3,940 мм > 3,9 мм: условие прочности не выполнено."},
        {"Form2", "3.94", "", strength("S", 3.94, "3,94"),
         "S = 3,940 мм ≤ 3.94 мм: условие прочности выполнено."},
        {"Form2", "", "", strength("S", 3.9, "3,9"),
         "Принятая толщина стенки не задана: вывода о прочности нет."},
        {"Form2", "сорок", "", strength("S", 3.9, "3,9"),
         "Принятая толщина стенки «сорок» — не число: вывода о прочности нет."},
        {"Form2", "", "", stress, "σ = 46,67 МПа ≤ [σ] = 147 МПа: условие прочности выполнено."},
        {"Form2", "", "", pressure,
         "p = 14 МПа > [p] = 12,60 МПа: условие прочности не выполнено."},
        {"Form2", "40", "", NoteSectionReport{}, "Результата нет: вывода нет."},
        {"Form2", "40", "", failed, "Результата нет: вывода нет."},
        {"teploprov", "", "45", heat,
         "t = 38,30 °C ≤ 45 °C: температура наружной поверхности не выше заданного предела."},
        {"teploprov", "", "38", heat,
         "t = 38,30 °C > 38 °C: температура наружной поверхности выше заданного предела."},
        {"teploprov", "", "", heat,
         "Предел температуры наружной поверхности не задан: вывода нет."},
        // Nothing else is judged.
        {"smolpro4n", "40", "45", heat, ""},
        {"Form5", "", "", NoteSectionReport{}, ""},
    };
    for (const auto &c : cases) {
        NoteSection s;
        s.window = c.window;
        s.thickness = c.thickness;
        s.limit = c.limit;
        EXPECT_EQ(NoteVerdict(s, c.result, ','), c.want) << c.window << " " << c.thickness;
    }
}

TEST(Note, RtfHasTheTitleBlocksInTheFootersAndTheSheetNumbersAsFields) {
    Started s;
    s.app.Form2->N1471Click();
    CalcWindow &w = *s.app.calc->window("Form2");
    s.note().addSection(w);
    s.note().addSection(w);
    Note n = s.note().note();
    n.sections[0].title = "Обечайка барабана";
    n.fields.designation = "ЦКБ.123.456 РР";
    n.fields.organization = "ООО Котлостроитель";
    n.fields.developer = "Иванов";
    n.fields.approver = "Сидоров";
    s.note().setNote(n);
    Report r = CompleteReport(s.note(), s.note());
    const std::string rtf = ReportRtf(r);

    const std::vector<std::string> first = RtfDestinationLines(rtf, "footerf");
    const std::vector<std::string> next = RtfDestinationLines(rtf, "footer");
    for (const char *want : {"Изм. | Лист | № докум. | Подп. | Дата", "Разраб. | Иванов", "Пров.",
                             "Т.контр.", "Н.контр.", "Утв. | Сидоров", "ЦКБ.123.456 РР",
                             "Лит. | Лист | Листов", "ООО Котлостроитель"})
        EXPECT_TRUE(Has(first, want)) << want << "\n" << Joined(first);
    EXPECT_TRUE(Has(next, "ЦКБ.123.456 РР")) << Joined(next);
    EXPECT_FALSE(Has(next, "Разраб.")) << Joined(next);
    // Word and Writer count the sheets: PAGE and NUMPAGES fields.
    EXPECT_NE(rtf.find("{\\field{\\*\\fldinst PAGE}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\field{\\*\\fldinst NUMPAGES}"), std::string::npos);
    EXPECT_NE(rtf.find("\\titlepg"), std::string::npos);

    const std::vector<std::string> body = RtfPlainLines(rtf);
    EXPECT_FALSE(Has(body, "Разраб.")) << "the footers stay out of the body";
    for (const char *want : {"Содержание", "1\tОбечайка барабана\t", "2 Расчет на прочность",
                             "\t(1.1)", "\t(2.2)", "Заключение"})
        EXPECT_TRUE(Has(body, want)) << want << "\n" << Joined(body);
}

}  // namespace
}  // namespace veltra
