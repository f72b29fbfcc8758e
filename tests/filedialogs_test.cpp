// Where the file dialogs start and the names they propose.
#include "core/FileDialogs.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

TEST(FileDialogs, StartInTheLastFolderOfTheirKindNeverInTheDataFolder) {
    const std::string docs = "/home/u/Документы", data = "/home/u/.local/share/veltra";
    DialogFolders f;
    // The first time: the documents folder.
    EXPECT_EQ(f.startFolder("pdf", docs, data), docs);
    f.remember("PDF", "/home/u/Расчёты Иванова/отчет.pdf");
    EXPECT_EQ(f.startFolder("pdf", docs, data), "/home/u/Расчёты Иванова");
    // Each kind its own folder: a calculation file saved elsewhere leaves
    // the reports' folder alone, and open and save of a kind share theirs.
    f.remember("vcalc", "/mnt/проект/котел.vcalc");
    EXPECT_EQ(f.startFolder("vcalc", docs, data), "/mnt/проект");
    EXPECT_EQ(f.startFolder("pdf", docs, data), "/home/u/Расчёты Иванова");
    EXPECT_EQ(f.startFolder("rtf", docs, data), docs);
    // A file put into the data folder (or under it) brings the next dialog
    // back to the documents folder.
    f.remember("rtf", data + "/tabl/x.rtf");
    EXPECT_EQ(f.startFolder("rtf", docs, data), docs);
    f.remember("rtf", "/x.rtf");
    EXPECT_EQ(f.startFolder("rtf", docs, data), "/");
    // A name without a folder changes nothing.
    f.remember("pdf", "отчет.pdf");
    EXPECT_EQ(f.startFolder("pdf", docs, data), "/home/u/Расчёты Иванова");
}

TEST(FileDialogs, InFolderComparesWholeNames) {
    EXPECT_TRUE(InFolder("/a/b", "/a/b"));
    EXPECT_TRUE(InFolder("/a/b/c.pdf", "/a/b/"));
    EXPECT_TRUE(InFolder("C:\\Users\\u\\AppData\\Roaming\\Veltra\\tabl",
                         "C:/Users/u/AppData/Roaming/Veltra"));
    EXPECT_FALSE(InFolder("/a/bc/d", "/a/b"));
    EXPECT_FALSE(InFolder("/a", "/a/b"));
    EXPECT_FALSE(InFolder("/a", ""));
}

TEST(FileDialogs, ProposedNamesHoldNoCharacterAFileNameCannot) {
    struct Case {
        const char *subject, *date, *ext, *want;
    } cases[] = {
        {"Котел Е-50", "2027-01-02", "pdf", "Котел Е-50 2027-01-02.pdf"},
        {"Расчет на прочность обечаек и коллекторв", "2027-01-02", "vcalc",
         "Расчет на прочность обечаек и коллекторв 2027-01-02.vcalc"},
        {"ТП-1/2: \"вход\" <А>|*?", "2027-01-02", "rtf", "ТП-1_2_ _вход_ _А____ 2027-01-02.rtf"},
        {" . ", "", "pdf", "Veltra.pdf"},
        {"Объект.", "2027-01-02", "pdf", "Объект 2027-01-02.pdf"},
    };
    for (const Case &c : cases) EXPECT_EQ(ProposedFileName(c.subject, c.date, c.ext), c.want);
}

}  // namespace
}  // namespace veltra
