// The calculation note as PDF, read back with pdftotext sheet by sheet: the
// main title block with its fields on the first sheet, the short one with the
// sheet's number on the others, the contents with the sections' sheets, the
// conclusions; a window's own report with the title block on its one sheet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/CalcFiles.h"
#include "app/NoteWindow.h"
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
