// Reports on the desktop: the PDF read back with pdftotext (Cyrillic text,
// fonts embedded, A4), a long bill of materials over several pages with its
// header row on each, and the preview window with its header fields.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QWindow>
#if __has_include(<QTest>)
#include <QTest>
#define VELTRA_QTEST 1
#endif
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "bom/Form5.h"
#include "core/Files.h"
#include "report/PageSetup.h"
#include "strength/Form2.h"
#include "tests/gui/GuiTest.h"
#include "ui/ReportView.h"

namespace veltra {
namespace {

// Runs a shell command and returns what it wrote to standard output. The exit status is dropped
// and a failed start gives an empty string, so a broken tool shows up as text missing from the
// callers' checks.
std::string Output(const std::string &command) {
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

bool HavePoppler() { return system("command -v pdftotext >/dev/null 2>&1") == 0; }

// The process id keeps test programs running side by side from sharing a file. The caller removes
// it.
std::string TempPdf(const std::string &name, const std::string &bytes) {
    const std::string path = "/tmp/veltra-report-" + std::to_string(getpid()) + "-" + name;
    WriteFileAtomic(path, bytes);
    return path;
}

TEST(ReportView, WallStrengthPdfHoldsTheCyrillicInputsAndResults) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::Program p;
    ui::QtReportDesk desk;
    SetReportDesk(&desk);
    // The test enters no inputs, so the figures expected below rest on the values the form starts
    // with.
    p.app.Form2->N1471Click();
    const std::string path = "/tmp/veltra-report-" + std::to_string(getpid()) + "-form2.pdf";
    ASSERT_TRUE(ExportReport(*p.app.Form2, *p.app.Form2, path));
    // Takes back the pointer to the local desk, which would dangle after the test.
    SetReportDesk(nullptr);
    // The final dash sends the text to standard output, where Output can collect it.
    const std::string text = Output("pdftotext -enc UTF-8 '" + path + "' -");
    for (const char *want : {"Расчет на прочность обечайки", "Допускаемое напряжение", "Сталь 20",
                             "2,93959731543624", "≈ 2,940 мм", "[σ]", "φ"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    const std::string fonts = Output("pdffonts '" + path + "'");
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    // Every font embedded: the column "emb" is the fifth from the end.
    std::istringstream lines(fonts);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        // The first two lines are the column titles and a rule of dashes.
        if (++row <= 2 || line.empty()) continue;
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        // With fewer than five words the unsigned index below would wrap around.
        ASSERT_GE(w.size(), 5u) << line;
        // Counted from the end because a font type such as "CID TrueType" is two words, while emb,
        // sub, uni and the two numbers of the object ID always close the line. With 9 words the
        // index is 4.
        EXPECT_EQ(w[w.size() - 5], "yes") << "not embedded: " << line;
    }
    EXPECT_NE(Output("pdfinfo '" + path + "'").find("(A4)"), std::string::npos);
    std::remove(path.c_str());
}

// The extent of the words pdftotext finds on the pages, in millimetres from
// the top left corner, and the size of the first page.
struct Extent {
    double left = 1e9, top = 1e9, right = 0, bottom = 0, width = 0, height = 0;
};
Extent WordsExtent(const std::string &path) {
    Extent e;
    const std::string html = Output("pdftotext -bbox '" + path + "' -");
    auto attr = [](const std::string &s, size_t at, const char *name) {
        const size_t p = s.find(std::string(name) + "=\"", at);
        return p == std::string::npos ? 0.0 : std::stod(s.substr(p + std::strlen(name) + 2));
    };
    const double mm = 25.4 / 72;
    const size_t page = html.find("<page ");
    if (page != std::string::npos) {
        e.width = attr(html, page, "width") * mm;
        e.height = attr(html, page, "height") * mm;
    }
    for (size_t at = html.find("<word "); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        e.left = std::min(e.left, attr(html, at, "xMin") * mm);
        e.top = std::min(e.top, attr(html, at, "yMin") * mm);
        e.right = std::max(e.right, attr(html, at, "xMax") * mm);
        e.bottom = std::max(e.bottom, attr(html, at, "yMax") * mm);
    }
    return e;
}

TEST(ReportView, PdfIsOnThePageSetUpWithExactlyItsMargins) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::Program p;
    ui::QtReportDesk desk;
    SetReportDesk(&desk);
    p.app.Form2->N1471Click();
    const std::string path = "/tmp/veltra-report-" + std::to_string(getpid()) + "-setup.pdf";
    // The PDF as the preview saves it (the desk's), of a report without the
    // title block whatever the working folder holds.
    Report r = CompleteReport(*p.app.Form2, *p.app.Form2);
    r.framed = false;
    auto save = [&] { return SaveReportFile(*p.app.Form2, r, path); };
    // The default: A4 portrait, the text 20 mm from the left and top edges
    // (the document's own 2 cm used to come on top of the page's margins).
    ASSERT_TRUE(save());
    Extent e = WordsExtent(path);
    EXPECT_NEAR(e.width, 210, 0.5);
    EXPECT_NEAR(e.height, 297, 0.5);
    EXPECT_NEAR(e.left, 20, 0.6);
    EXPECT_NEAR(e.top, 20, 0.6);
    // A5 landscape, margins 25, 15, 10, 10 mm: the PDF the preview saves
    // follows the setup in force.
    PageSetup s;
    s.paperWidth = 148;
    s.paperHeight = 210;
    s.paperName = "A5";
    s.landscape = true;
    s.left = 25;
    s.top = 15;
    s.right = 10;
    s.bottom = 10;
    desk.setPageSetup(*p.app.Form2, s);
    ASSERT_TRUE(save());
    SetReportDesk(nullptr);
    e = WordsExtent(path);
    EXPECT_NEAR(e.width, 210, 0.5);
    EXPECT_NEAR(e.height, 148, 0.5);
    EXPECT_NEAR(e.left, 25, 0.6);
    EXPECT_NEAR(e.top, 15, 0.6);
    EXPECT_LE(e.right, 210 - 10 + 0.3);
    EXPECT_LE(e.bottom, 148 - 10 + 0.3);
    EXPECT_GT(e.right, 210 - 10 - 15);
    std::remove(path.c_str());
    // Kept for the next run: a desk of a new run opens reports on it.
    const std::string file = PageSetupFile(p.app.ctx.baseDir);
    EXPECT_EQ(LoadPageSetup(file), s);
    ui::QtReportDesk next;
    SetReportDesk(&next);
    p.app.Form2->userKey("Ctrl+P");
    SetReportDesk(nullptr);
    EXPECT_EQ(next.pageSetup(), s);
    std::remove(file.c_str());
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QTextBrowser *>(QStringLiteral("ReportText")))
            w->close();
}

TEST(ReportView, LongBillOfMaterialsRepeatsItsHeaderOnEveryPage) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // No Program is built here, so the QApplication has to be created explicitly.
    test::Qt();
    Report r;
    r.title = "Ведомость материалов";
    ReportTable t;
    t.header = {"№", "Материал", "Мас.деталей, кг", "Мас.заготовок, кг"};
    t.widths = {1, 12, 3, 3};
    for (int i = 1; i <= 400; ++i)
        t.rows.push_back(
            {std::to_string(i), "Лист 10 ГОСТ 19903-74 / Ст3сп " + std::to_string(i), "1,5", "2"});
    // The totals agree with the rows: 400 x 1,5 = 600 and 400 x 2 = 800.
    t.rows.push_back({"", "Итого", "600", "800"});
    t.totals = true;
    r.table(t);
    const std::string path = TempPdf("bom.pdf", ui::ReportPdf(r));
    const std::string text = Output("pdftotext -enc UTF-8 '" + path + "' -");
    std::remove(path.c_str());
    size_t pages = 0, headers = 0;
    // pdftotext ends each page with a form feed. For "A\fB\f" the pieces start at 0 and 2, and the
    // next start, 4, is the end of the text. Without a closing feed the rest counts as the last
    // page.
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\f', at);
        if (end == std::string::npos) end = text.size();
        const std::string page = text.substr(at, end - at);
        if (page.find_first_not_of(" \n") == std::string::npos) continue;
        ++pages;
        // The search is case-sensitive: the title has the word only in lower case and no row
        // contains it, so a match means the header row.
        if (page.find("Материал") != std::string::npos) ++headers;
    }
    EXPECT_GE(pages, 5u);
    EXPECT_EQ(headers, pages);
    EXPECT_NE(text.find("Лист 10 ГОСТ 19903-74 / Ст3сп 400"), std::string::npos);
    EXPECT_NE(text.find("Итого"), std::string::npos);
}

// With the report time fixed, the PDF carries it as its creation date too,
// so that the same report gives the same bytes (framed or not).
TEST(ReportView, PdfCreationDateFollowsTheFixedReportTime) {
    test::Qt();
    const char *was = std::getenv("VELTRA_REPORT_TIME");
    const std::string saved = was ? was : "";
    setenv("VELTRA_REPORT_TIME", "2026-01-15 10:30", 1);
    for (const bool framed : {false, true}) {
        Report r;
        r.title = "Расчет";
        r.paragraph("Текст");
        r.framed = framed;
        const std::string first = ui::ReportPdf(r);
        EXPECT_NE(first.find("/CreationDate (D:20260115103000"), std::string::npos)
            << first.substr(0, 600);
        sleep(1);
        EXPECT_EQ(ui::ReportPdf(r), first) << "framed " << framed;
    }
    if (was)
        setenv("VELTRA_REPORT_TIME", saved.c_str(), 1);
    else
        unsetenv("VELTRA_REPORT_TIME");
}

TEST(ReportView, PreviewShowsTheReportAndRemembersTheHeaderFields) {
    test::Program p;
    ui::QtReportDesk desk;
    SetReportDesk(&desk);
    p.app.Form2->N1471Click();
    p.app.Form2->userKey("Ctrl+P");
    SetReportDesk(nullptr);
    QWidget *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() &&
            w->findChild<QTextBrowser *>(QStringLiteral("ReportText"), Qt::FindDirectChildrenOnly))
            preview = w;
    ASSERT_NE(preview, nullptr);
    // The whole preview, its buttons at the bottom too, is on the screen.
    const QRect screen = preview->screen()->availableGeometry();
    EXPECT_LE(preview->frameGeometry().height(), screen.height());
    EXPECT_LE(preview->frameGeometry().width(), screen.width());
    auto *text = preview->findChild<QTextBrowser *>(QStringLiteral("ReportText"));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("2,93959731543624")));
    for (const char *name : {"PrintButton", "PageButton", "PdfButton", "RtfButton", "CloseButton"})
        EXPECT_NE(preview->findChild<QPushButton *>(QString::fromLatin1(name)), nullptr) << name;
    auto edits = preview->findChildren<QLineEdit *>();
    ASSERT_EQ(edits.size(), 3);
    edits[0]->setText(QStringLiteral("Котел Е-50"));
    emit edits[0]->editingFinished();
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Объект: Котел Е-50")));
    const std::string file = ReportFieldsFile(p.app.ctx.baseDir);
    EXPECT_EQ(LoadReportFields(file).object, "Котел Е-50");
    std::remove(file.c_str());
    preview->close();
}

// Another run sharing the folder changed the remembered header fields while
// the preview was open: what it changed stays where this preview did not
// change the same field; where both did, its file is kept beside and named.
TEST(ReportView, HeaderFieldsAnotherRunChangedMeanwhileAreKept) {
    test::Qt();
    std::vector<std::string> lines;
    RecordingServices services{[&](const std::string &l) { lines.push_back(l); }};
    App app{services, ','};
    app.ctx.quit = [] {};
    app.start();
    ui::AppView view{app, false};
    const std::string file = ReportFieldsFile(app.ctx.baseDir);
    const auto copies = [&] {
        std::vector<std::string> out;
        for (const auto &e :
             std::filesystem::directory_iterator(app.ctx.baseDir.empty() ? "." : app.ctx.baseDir)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("report-fields.2", 0) == 0) out.push_back(e.path().string());
        }
        return out;
    };
    std::remove(file.c_str());
    for (const std::string &c : copies()) std::remove(c.c_str());
    SaveReportFields(file, {"Котел Е-50", "", ""});
    ui::QtReportDesk desk;
    SetReportDesk(&desk);
    app.Form2->N1471Click();
    app.Form2->userKey("Ctrl+P");
    SetReportDesk(nullptr);
    QWidget *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() &&
            w->findChild<QTextBrowser *>(QStringLiteral("ReportText"), Qt::FindDirectChildrenOnly))
            preview = w;
    ASSERT_NE(preview, nullptr);
    auto edits = preview->findChildren<QLineEdit *>();
    ASSERT_EQ(edits.size(), 3);
    lines.clear();

    SaveReportFields(file, {"Котел Е-50", "ВК-01", ""});  // the other run
    edits[2]->setText(QStringLiteral("Петров"));
    emit edits[2]->editingFinished();
    EXPECT_EQ(LoadReportFields(file), (ReportFields{"Котел Е-50", "ВК-01", "Петров"}));
    EXPECT_EQ(edits[1]->text(), QStringLiteral("ВК-01"));
    EXPECT_TRUE(copies().empty());
    EXPECT_TRUE(lines.empty());

    SaveReportFields(file, {"Котел Е-75", "ВК-01", "Петров"});  // the other run
    edits[0]->setText(QStringLiteral("Котел Е-100"));
    emit edits[0]->editingFinished();
    EXPECT_EQ(LoadReportFields(file), (ReportFields{"Котел Е-100", "ВК-01", "Петров"}));
    const std::vector<std::string> kept = copies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(LoadReportFields(kept[0]).object, "Котел Е-75");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("изменила и другая копия программы"), std::string::npos) << lines[0];
    preview->close();
    std::remove(file.c_str());
    for (const std::string &c : kept) std::remove(c.c_str());
}

// A system without a printer: both printing commands say so instead of doing
// nothing, and offer the PDF, which is then saved as "Сохранить PDF" saves it.
TEST(ReportView, WithoutAPrinterPrintingOffersThePdf) {
    test::Qt();
    // No print server to ask: no printer, whatever this machine has.
    qputenv("CUPS_SERVER", "/nonexistent/veltra-test/cups.sock");
    std::vector<std::string> lines;
    RecordingServices services{[&](const std::string &l) { lines.push_back(l); }};
    App app{services, ','};
    app.ctx.quit = [] {};
    app.start();
    ui::AppView view{app, false};
    ui::QtReportDesk desk;
    SetReportDesk(&desk);
    app.Form2->N1471Click();
    app.Form2->userKey("Ctrl+P");
    QWidget *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() &&
            w->findChild<QTextBrowser *>(QStringLiteral("ReportText"), Qt::FindDirectChildrenOnly))
            preview = w;
    ASSERT_NE(preview, nullptr);
    lines.clear();
    const std::string question =
        "message warning \"Принтер не установлен: отчет напечатать нельзя. Его можно сохранить "
        "в PDF и напечатать там, где принтер есть. Сохранить PDF?\"";
    services.queueAnswer(false);
    preview->findChild<QPushButton *>(QStringLiteral("PageButton"))->click();
    EXPECT_EQ(lines, std::vector<std::string>{question + " -> no"});
    lines.clear();
    const std::string pdf = testing::TempDir() + "veltra-no-printer.pdf";
    std::remove(pdf.c_str());
    services.queueAnswer(true);
    services.queueSaveName(pdf);
    preview->findChild<QPushButton *>(QStringLiteral("PrintButton"))->click();
    EXPECT_EQ(lines, (std::vector<std::string>{question + " -> yes",
                                               "saveas " + RecordingServices::Quote(pdf)}));
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    std::remove(pdf.c_str());
    preview->close();
    SetReportDesk(nullptr);
    qunsetenv("CUPS_SERVER");
}

#ifdef VELTRA_QTEST
// Runs the event loop until cond holds, for at most two seconds.
template <class F>
bool Eventually(F cond) {
    for (int i = 0; i < 200 && !cond(); ++i) QTest::qWait(10);
    return cond();
}

// The preview of the modal bill of materials window opens in front of it,
// owned by it, and takes clicks and keys while that window stays open: the
// click below goes through the window system, where modality is enforced.
TEST(ReportView, PreviewOfTheModalBillOfMaterialsTakesClicksAndKeys) {
    test::Program p;
    ui::QtReportDesk desk;
    SetReportDesk(&desk);
    p.app.Form1->N20.userClick();
    ASSERT_TRUE(p.app.Form5->modal());
    QWidget *bom = p.view.view(p.app.Form5.get());
    ASSERT_TRUE(bom && bom->isVisible());
    ASSERT_TRUE(Eventually([&] { return QApplication::activeModalWidget() == bom; }));
    p.app.Form5->ReportButton.userClick();
    SetReportDesk(nullptr);
    QWidget *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() &&
            w->findChild<QTextBrowser *>(QStringLiteral("ReportText"), Qt::FindDirectChildrenOnly))
            preview = w;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->parentWidget(), bom);
    EXPECT_TRUE(Eventually([&] { return preview->isActiveWindow(); }));
    auto *object = preview->findChildren<QLineEdit *>().value(0);
    ASSERT_NE(object, nullptr);
    object->clear();
    object->setFocus();
    for (char ch : std::string("E50")) QTest::keyClick(preview->windowHandle(), ch);
    EXPECT_EQ(object->text(), QStringLiteral("E50"));
    auto *close = preview->findChild<QPushButton *>(QStringLiteral("CloseButton"));
    const QPoint at = close->mapTo(preview, close->rect().center());
    QPointer<QWidget> alive(preview);
    QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(Eventually([&] { return !alive || !alive->isVisible(); }));
    EXPECT_TRUE(bom->isVisible());
    p.app.Form5->hide();
    std::remove(ReportFieldsFile(p.app.ctx.baseDir).c_str());
}
#endif

}  // namespace
}  // namespace veltra
