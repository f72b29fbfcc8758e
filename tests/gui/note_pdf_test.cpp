// The calculation note as PDF, read back with pdftotext sheet by sheet: the
// main title block with its fields on the first sheet, the short one with the
// sheet's number on the others, the contents with the sections' sheets, the
// conclusions; a window's own report with the title block on its one sheet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CalcFiles.h"
#include "app/NoteWindow.h"
#include "bom/Form5.h"
#include "core/Files.h"
#include "strength/Form2.h"
#include "tests/gui/GuiTest.h"
#include "ui/ReportView.h"

namespace veltra {
namespace {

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

int Pages(const std::string &path) {
    const std::string info = Output("pdfinfo '" + path + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

bool HavePoppler() { return system("command -v pdftotext >/dev/null 2>&1") == 0; }

std::string Written(const std::string &name, const std::string &bytes) {
    const std::string path = "/tmp/veltra-note-" + std::to_string(getpid()) + "-" + name;
    WriteFileAtomic(path, bytes);
    return path;
}

std::string Sheet(const std::string &path, int n) {
    const std::string page = std::to_string(n);
    return Output("pdftotext -layout -enc UTF-8 -f " + page + " -l " + page + " '" + path + "' -");
}

// The words of the last lines of a sheet, where its title block is.
std::string Foot(const std::string &text, int lines) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.find_first_not_of(" \f") != std::string::npos) all.push_back(l);
    std::string out;
    for (size_t i = all.size() > static_cast<size_t>(lines) ? all.size() - lines : 0;
         i < all.size(); ++i)
        out += all[i] + "\n";
    return out;
}

TEST(NotePdf, TheSheetsCarryTheirTitleBlocksNumbersContentsAndConclusions) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::Program p;
    TNote &note = *p.app.note;
    CalcWindow &w = *p.app.calc->window("Form2");
    p.app.Form2->N1471Click();
    note.addSection(w);
    p.app.Form2->RadioGroup2.setItemIndex(1);
    note.addSection(w);
    Note n = note.note();
    n.sections[0].title = "Обечайка барабана";
    n.sections[0].thickness = "40";
    n.sections[1].title = "Обечайка: напряжение";
    n.fields.designation = "ЦКБ.123.456 РР";
    n.fields.title = "Барабан. Расчет на прочность";
    n.fields.organization = "ООО Котлостроитель";
    n.fields.developer = "Иванов";
    n.fields.checker = "Петров";
    note.setNote(n);
    const std::string path =
        Written("note.pdf", ui::ReportPdf(CompleteReport(note, note), PageSetup{}));

    EXPECT_EQ(Pages(path), 3);
    const std::string first = Sheet(path, 1), second = Sheet(path, 2), third = Sheet(path, 3);
    for (const char *want :
         {"Содержание", "Обечайка барабана", "Обечайка: напряжение", "Изм.", "№ докум.", "Подп.",
          "Разраб.", "Иванов", "Пров.", "Петров", "Т.контр.", "Н.контр.", "Утв.", "Лит.", "Листов",
          "ЦКБ.123.456 РР", "Барабан. Расчет на прочность", "ООО Котлостроитель"})
        EXPECT_NE(first.find(want), std::string::npos) << want << "\n" << first;
    // The contents: each section and the closing conclusion with its sheet.
    EXPECT_NE(first.find("1"), std::string::npos);
    std::istringstream contents(first);
    int listed = 0;
    for (std::string l; std::getline(contents, l);) {
        if (l.find("Обечайка барабана") != std::string::npos &&
            l.find_last_of("0123456789") > l.find("Обечайка"))
            ++listed;
        if (l.find("Обечайка: напряжение") != std::string::npos &&
            l.find_last_of("0123456789") > l.find("Обечайка"))
            ++listed;
    }
    EXPECT_EQ(listed, 2) << first;
    // "Лист" and "Листов" side by side with 1 and 3 under them.
    const std::string foot = Foot(first, 8);
    EXPECT_NE(foot.find("Листов"), std::string::npos) << foot;
    std::istringstream rows(foot);
    bool numbers = false;
    for (std::string l; std::getline(rows, l);) {
        std::istringstream words(l);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.size() >= 2 && w[w.size() - 2] == "1" && w.back() == "3") numbers = true;
    }
    EXPECT_TRUE(numbers) << foot;
    // The following sheets: the short block, its designation and number.
    for (const auto &[text, number] : {std::pair{second, "2"}, std::pair{third, "3"}}) {
        const std::string f = Foot(text, 4);
        EXPECT_NE(f.find("Лист"), std::string::npos) << f;
        EXPECT_EQ(f.find("Листов"), std::string::npos) << f;
        EXPECT_EQ(f.find("Разраб."), std::string::npos) << f;
        EXPECT_NE(f.find("ЦКБ.123.456 РР"), std::string::npos) << f;
        EXPECT_NE(f.find(std::string(" ") + number + "\n"), std::string::npos) << f;
    }
    const std::string all = first + second + third;
    EXPECT_NE(all.find("S = 3,940 мм ≤ 40 мм: условие прочности выполнено."), std::string::npos)
        << all;
    EXPECT_NE(all.find("σ = 46,67 МПа ≤ [σ] = 147 МПа: условие прочности выполнено."),
              std::string::npos);
    EXPECT_NE(all.find("(1.1)"), std::string::npos);
    std::remove(path.c_str());

    // A window's own report with the title block: one sheet, "Лист" left empty.
    Report r = CompleteReport(*p.app.Form2, *p.app.Form2);
    r.framed = true;
    r.titleBlock = n.fields;
    const std::string own = Written("own.pdf", ui::ReportPdf(r, PageSetup{}));
    EXPECT_EQ(Pages(own), 1);
    const std::string ownFoot = Foot(Sheet(own, 1), 8);
    EXPECT_NE(ownFoot.find("Иванов"), std::string::npos) << ownFoot;
    std::istringstream ownRows(ownFoot);
    bool one = false;
    for (std::string l; std::getline(ownRows, l);) {
        std::istringstream words(l);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (!w.empty() && w.back() == "1") one = true;
        EXPECT_FALSE(w.size() >= 2 && w[w.size() - 2] == "1" && w.back() == "1") << l;
    }
    EXPECT_TRUE(one) << ownFoot;
    std::remove(own.c_str());
}

}  // namespace
}  // namespace veltra

namespace veltra {
namespace {

// The lines of each sheet of a PDF.
std::vector<std::vector<std::string>> SheetLines(const std::string &path, int pages) {
    std::vector<std::vector<std::string>> out;
    for (int i = 1; i <= pages; ++i) {
        std::vector<std::string> lines;
        std::istringstream in(Sheet(path, i));
        for (std::string l; std::getline(in, l);)
            if (l.find_first_not_of(" \f") != std::string::npos) lines.push_back(l);
        out.push_back(std::move(lines));
    }
    return out;
}

TEST(NotePdf, ALongNoteAndALongListKeepTheFrameOnEverySheetAndNoRowSplit) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::Program p;
    TNote &note = *p.app.note;
    p.app.Form2->N1471Click();
    for (int i = 0; i < 50; ++i) note.addSection(*p.app.calc->window("Form2"));
    Note n = note.note();
    n.fields.designation = "ЦКБ.50";
    note.setNote(n);
    const std::string path = Written("long.pdf", ui::ReportPdf(CompleteReport(note, note)));
    const int pages = Pages(path);
    ASSERT_GT(pages, 20);
    const auto sheets = SheetLines(path, pages);
    for (int i = 0; i < pages; ++i) {
        const std::string foot = sheets[i].empty() ? "" : sheets[i].back();
        std::string all;
        for (const std::string &l : sheets[i]) all += l + "\n";
        EXPECT_NE(all.find("ЦКБ.50"), std::string::npos) << "sheet " << i + 1;
        EXPECT_NE(all.find(i == 0 ? "Листов" : "Лист"), std::string::npos) << "sheet " << i + 1;
    }
    std::remove(path.c_str());

    // 400 lines of the bill of materials: every sheet the table runs on
    // starts with its header, and every line stands whole on one sheet.
    TForm5 &bom = *p.app.Form5;
    for (int r = 1; r <= 400; ++r) {
        char name[32];
        std::snprintf(name, sizeof name, "Материал %03d", r);
        bom.StringGrid1.setCell(r, 0, name);
        bom.StringGrid1.setCell(r, 1, "1");
        bom.StringGrid1.setCell(r, 2, "2");
    }
    bom.showTotals();
    Report r = CompleteReport(bom, bom);
    r.framed = true;
    r.titleBlock = n.fields;
    const std::string list = Written("list.pdf", ui::ReportPdf(r));
    const int listPages = Pages(list);
    ASSERT_GT(listPages, 5);
    const auto listSheets = SheetLines(list, listPages);
    std::vector<int> seen(401, 0);
    for (int i = 0; i < listPages; ++i) {
        bool header = false, row = false;
        for (const std::string &l : listSheets[i]) {
            if (l.find(", кг") != std::string::npos) header = true;
            const size_t at = l.find("Материал ");
            if (at == std::string::npos) continue;
            const int number = std::atoi(l.c_str() + at + std::string("Материал ").size());
            if (number < 1 || number > 400) continue;
            row = true;
            ++seen[static_cast<size_t>(number)];
            // The whole line: its number, its name and both masses.
            EXPECT_NE(l.find(" 1 "), std::string::npos) << l;
        }
        if (row) {
            EXPECT_TRUE(header) << "sheet " << i + 1;
        }
        std::string all;
        for (const std::string &l : listSheets[i]) all += l + "\n";
        EXPECT_NE(all.find("ЦКБ.50"), std::string::npos) << "sheet " << i + 1;
    }
    for (int k = 1; k <= 400; ++k) EXPECT_EQ(seen[static_cast<size_t>(k)], 1) << k;
    std::remove(list.c_str());
}

}  // namespace
}  // namespace veltra

namespace veltra {
namespace {

// The note's preview shows its title block's fields; one changed there is the
// note window's field too, and remembered.
// The preview writes the title block into the working folder: this test has
// a folder of its own, so that the tests running beside it never see it.
struct OwnFolder {
    std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("veltra-note-pdf-" + std::to_string(getpid()));
    OwnFolder() {
        std::filesystem::remove_all(dir);
        std::filesystem::copy(VELTRA_DATA_DIR, dir, std::filesystem::copy_options::recursive);
        std::filesystem::current_path(dir);
    }
    ~OwnFolder() {
        std::filesystem::current_path(was);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST(NotePdf, TheTitleBlockFieldsAreEditableInThePreview) {
    OwnFolder own;
    test::Program p;
    TNote &note = *p.app.note;
    p.app.Form2->N1471Click();
    note.addSection(*p.app.calc->window("Form2"));
    ui::QtReportDesk desk;
    SetReportDesk(&desk);
    note.ReportButton.userClick();
    SetReportDesk(nullptr);
    QLineEdit *developer = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto *e = w->findChild<QLineEdit *>(QStringLiteral("Fielddeveloper")))
                developer = e;
    ASSERT_NE(developer, nullptr);
    developer->setText(QStringLiteral("Иванов"));
    emit developer->editingFinished();
    EXPECT_EQ(note.note().fields.developer, "Иванов");
    EXPECT_EQ(note.fields[4]->text(), "Иванов");
    const std::string file = TitleBlockFile(p.app.ctx.baseDir);
    EXPECT_EQ(LoadTitleBlock(file).developer, "Иванов");
    std::remove(file.c_str());
    developer->window()->close();
}

}  // namespace
}  // namespace veltra
