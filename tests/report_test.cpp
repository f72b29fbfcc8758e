// The report document without the toolkit: the rounding shown beside each
// result, the plain text, the RTF read back, and a failed save.
#include "report/Report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Context.h"
#include "core/Files.h"
#include "core/Form.h"
#include "report/PageSetup.h"
#include "tests/support/RtfReader.h"
#include "tests/support/TempDir.h"

namespace veltra {
namespace {

TEST(Report, Sig4KeepsFourSignificantDigits) {
    const struct {
        double v;
        char sep;
        const char *want;
    } cases[] = {
        {2.93959731543624, ',', "2,940"},
        {46.6666666666667, ',', "46,67"},
        {12.6, ',', "12,60"},
        {250, ',', "250,0"},
        {0.324935851897722, '.', "0.3249"},
        {-0.04, ',', "-0,04000"},
        {0, ',', "0"},
        {9.99995, ',', "10,00"},
        {12346, ',', "12350"},
        {1.5e-7, ',', "1,500·10^-7"},
    };
    for (const auto &c : cases) EXPECT_EQ(Sig4(c.v, c.sep), c.want) << c.v;
}

// A narrow column gets the room its longest word needs from the others; the
// widths always make the total.
TEST(Report, ColumnsAreNeverNarrowerThanTheirLongestWord) {
    ReportTable t;
    t.header = {"Материал", "s,мм", "V,м.куб"};
    t.rows = {{"Маты минераловатные", "100", "0,785398163397448"}};
    t.widths = {1, 1, 8};
    EXPECT_EQ(LongestWords(t, 3), (std::vector<int>{14, 4, 17}));
    struct Case {
        std::vector<int> least;
        std::vector<int> want;
    } cases[] = {
        {{0, 0, 0}, {100, 100, 800}},        // as the relative widths say
        {{300, 0, 0}, {300, 77, 623}},       // the first takes its least from the others
        {{300, 200, 0}, {300, 200, 500}},    // two of them
        {{600, 600, 600}, {333, 333, 334}},  // no room: shared as the least say
    };
    for (const Case &c : cases) {
        const std::vector<int> w = ColumnWidths(t, 1000, c.least);
        EXPECT_EQ(w, c.want);
        int sum = 0;
        for (int x : w) sum += x;
        EXPECT_EQ(sum, 1000);
    }
}

// A rounded value beside a result only where it has more digits than four.
TEST(Report, ApproxOnlyWhereRoundingAddsSomething) {
    struct Case {
        const char *text;
        double v;
        const char *want;
    } cases[] = {
        {"308", 308, ""},
        {"275,6", 275.6, ""},
        {"0,5", 0.5, ""},
        {"-12,6", -12.6, ""},
        {"0,0001234", 0.0001234, ""},
        {"2,93959731543624", 2.93959731543624, " ≈ 2,940"},
        {"12346", 12346, " ≈ 12350"},
        {"0,000123456", 0.000123456, " ≈ 0,0001235"},
        {"1,23456789E-7", 1.23456789e-7, " ≈ 1,235·10^-7"},
        {"1,5E-7", 1.5e-7, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(Approx(c.text, c.v, ','), c.want) << c.text;
}

Report Sample() {
    Report r;
    r.title = "Расчет {σ} \\ проба";
    r.when = "2026-01-15 10:30";
    r.program = "Veltra 1.0.0";
    r.fields = {"Котел Е-50", "ВК-01.000", "Иванов"};
    r.heading("Исходные данные");
    ReportTable t;
    t.header = {"Обозначение", "Наименование", "Значение"};
    t.rows = {{"p", "Давление", "4,0"}, {"[σ]", "Допускаемое напряжение", "147"}};
    r.table(t);
    r.formula("Sr = 4,0 · 219 / (2 · 1 · 147 + 4,0) = 2,93959731543624 мм ≈ 2,940 мм");
    ReportTable bill;
    bill.header = {"№", "Материал"};
    bill.rows = {{"1", "Лист 10 ГОСТ 19903"}, {"", "Итого"}};
    bill.totals = true;
    r.table(bill);
    r.paragraph("Результата нет: расчет не выполнялся.");
    return r;
}

TEST(Report, PlainTextHasTitleHeaderAndTableRows) {
    const std::vector<std::string> lines = ReportPlainLines(Sample());
    const std::vector<std::string> want = {
        "Расчет {σ} \\ проба",
        "Дата: 2026-01-15 10:30    Veltra 1.0.0",
        "Объект: Котел Е-50",
        "Обозначение чертежа: ВК-01.000",
        "Выполнил: Иванов",
        "Исходные данные",
        "Обозначение | Наименование | Значение",
        "p | Давление | 4,0",
        "[σ] | Допускаемое напряжение | 147",
        "Sr = 4,0 · 219 / (2 · 1 · 147 + 4,0) = 2,93959731543624 мм ≈ 2,940 мм",
        "№ | Материал",
        "1 | Лист 10 ГОСТ 19903",
        " | Итого",
        "Результата нет: расчет не выполнялся.",
    };
    EXPECT_EQ(lines, want);
}

TEST(Report, RtfReadsBackAsThePlainTextWithRealTables) {
    const Report r = Sample();
    const std::string rtf = ReportRtf(r);
    for (unsigned char c : rtf) ASSERT_LT(c, 0x80);
    // A table row per line, the header row repeated on each page, borders.
    EXPECT_NE(rtf.find("\\trhdr"), std::string::npos);
    EXPECT_NE(rtf.find("\\clbrdrt\\brdrs"), std::string::npos);
    // Every row kept on one page.
    size_t rows = 0, kept = 0;
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos;
         at = rtf.find("\\trowd", at + 1)) {
        ++rows;
        if (rtf.compare(at, 40, "\\trowd\\trgaph70\\trleft0\\trkeep") == 0 ||
            rtf.substr(at, 60).find("\\trkeep") != std::string::npos)
            ++kept;
    }
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(kept, rows);
    std::vector<std::string> read = RtfPlainLines(rtf);
    std::erase(read, std::string());
    EXPECT_EQ(read, ReportPlainLines(r));
}

TEST(Report, FailedSaveKeepsTheOldFileAndSaysWhy) {
    TempDir dir("report");
    std::vector<std::string> shown;
    RecordingServices services([&](const std::string &line) { shown.push_back(line); });
    Context ctx(services);
    ctx.baseDir = dir.path();
    Form window(ctx, "Test", "Test");
    const std::string path = dir.path() + "r.rtf";
    WriteFileAtomic(path, "old");
    SetFileFaultHook(
        [](FileStep step, const std::string &) { return step == FileStep::Rename ? 28 : 0; });
    EXPECT_FALSE(SaveReportFile(window, Sample(), path));
    SetFileFaultHook(nullptr);
    EXPECT_EQ(ReadBytes(path), "old");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("message error \"Отчет не сохранен: Cannot create file", 0), 0u)
        << shown[0];

    // An extension that is neither PDF nor RTF, and PDF without a desk.
    EXPECT_FALSE(SaveReportFile(window, Sample(), dir.path() + "r.txt"));
    EXPECT_FALSE(SaveReportFile(window, Sample(), dir.path() + "r.pdf"));
    EXPECT_EQ(shown.size(), 3u);

    EXPECT_TRUE(SaveReportFile(window, Sample(), path));
    EXPECT_EQ(ReadBytes(path), ReportRtf(Sample()));
}

TEST(Report, HeaderFieldsAreRemembered) {
    TempDir dir("fields");
    const std::string file = ReportFieldsFile(dir.path());
    EXPECT_EQ(LoadReportFields(file), ReportFields{});
    const ReportFields f{"Котел = 1", "ВК\n01", "Петров"};
    SaveReportFields(file, f);
    const ReportFields back = LoadReportFields(file);
    EXPECT_EQ(back.object, "Котел = 1");
    EXPECT_EQ(back.drawing, "ВК 01");
    EXPECT_EQ(back.performer, "Петров");

    // As long as a field holds, it comes back; longer is cut to that, never
    // the whole file dropped.
    std::string longest;
    for (size_t i = 0; i < kReportFieldChars; ++i) longest += "Ж";
    SaveReportFields(file, {longest + "Ж", longest + longest, "Петров"});
    EXPECT_EQ(LoadReportFields(file), (ReportFields{longest, longest, "Петров"}));

    // The byte-order mark an editor writes first.
    WriteBytes(file, "\xEF\xBB\xBFobject=Котел\r\nperformer=Иванов\r\n");
    EXPECT_EQ(LoadReportFields(file), (ReportFields{"Котел", "", "Иванов"}));

    // A file too big to be one of ours is not taken silently.
    WriteBytes(file, "object=" + std::string(kReportFieldsMaxBytes, 'x') + "\n");
    std::string why;
    EXPECT_EQ(LoadReportFields(file, &why), ReportFields{});
    EXPECT_NE(why.find("report-fields.txt"), std::string::npos) << why;
    std::filesystem::remove(file);
    why.clear();
    EXPECT_EQ(LoadReportFields(file, &why), ReportFields{});
    EXPECT_EQ(why, "");
}

TEST(Report, PageSetupIsKeptAndAFileThatLeavesNoPageGivesTheDefault) {
    TempDir dir("page");
    const std::string file = PageSetupFile(dir.path());
    EXPECT_EQ(LoadPageSetup(file), PageSetup{});
    PageSetup s;
    s.paperWidth = 297;
    s.paperHeight = 420;
    s.paperName = "A3";
    s.landscape = true;
    s.left = 25.5;
    s.top = 0;
    SavePageSetup(file, s);
    EXPECT_EQ(LoadPageSetup(file), s);
    for (const char *bad :
         {"paper=abc 297 A4\n", "margins=20 20 20\n", "paper=210 297 A4\nmargins=100 20 120 20\n",
          "paper=-210 297 A4\n", "margins=nan 1 1 1\n", "paper=1e400 297 X\n", "\xff\xfe\0\n"}) {
        WriteFileAtomic(file, bad);
        EXPECT_EQ(LoadPageSetup(file), PageSetup{}) << bad;
    }
}

}  // namespace
}  // namespace veltra
