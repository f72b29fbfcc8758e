// Reference table files: code page, line splitting, name lookup, load and save.
#include "tables/TableFile.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/Errors.h"

namespace veltra {
namespace {

using Lines = std::vector<std::string>;

// A fresh directory under /tmp, removed with its contents afterwards.
class TableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/veltra-tablefile-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = std::string(tmpl) + "/";
    }
    void TearDown() override {
        std::system(("chmod -R u+rwx '" + dir_ + "' 2>/dev/null; rm -rf '" + dir_ + "'").c_str());
    }

    void Write(const std::string &rel, const std::string &bytes) {
        std::ofstream(dir_ + rel, std::ios::binary) << bytes;
    }
    std::string Read(const std::string &rel) {
        std::ifstream in(dir_ + rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void MakeDir(const std::string &rel) { ASSERT_EQ(mkdir((dir_ + rel).c_str(), 0755), 0); }
    std::set<std::string> Entries(const std::string &rel) {
        std::set<std::string> names;
        if (DIR *d = opendir((dir_ + rel).c_str())) {
            while (dirent *e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.insert(e->d_name);
            closedir(d);
        }
        return names;
    }
    template <class F>
    std::string FileErrorOf(F &&f) {
        try {
            f();
        } catch (const FileError &e) {
            return e.what();
        }
        return "(no FileError)";
    }

    std::string dir_;
};

// "Таблица №1 – «сталь»" in Windows-1251 and in UTF-8.
const std::string kCp1251Text =
    "\xD2\xE0\xE1\xEB\xE8\xF6\xE0 \xB9"
    "1 \x96 \xAB\xF1\xF2\xE0\xEB\xFC\xBB";
const std::string kUtf8Text = "Таблица №1 – «сталь»";

// ---------------------------------------------------------------------------
// Windows-1251

TEST(Cp1251Test, KnownCharacters) {
    const struct {
        unsigned char byte;
        const char *utf8;
    } cases[] = {
        {0x41, "A"},      {0x80, "Ђ"}, {0x88, "€"}, {0x96, "–"}, {0x97, "—"}, {0x99, "™"},
        {0xA0, "\u00A0"}, {0xA5, "Ґ"}, {0xA8, "Ё"}, {0xB4, "ґ"}, {0xB8, "ё"}, {0xB9, "№"},
        {0xC0, "А"},      {0xDF, "Я"}, {0xE0, "а"}, {0xFF, "я"},
    };
    for (const auto &c : cases) {
        const std::string byte(1, char(c.byte));
        EXPECT_EQ(Cp1251ToUtf8(byte), c.utf8) << int(c.byte);
        std::string back;
        EXPECT_TRUE(Utf8ToCp1251(c.utf8, back)) << int(c.byte);
        EXPECT_EQ(back, byte) << int(c.byte);
    }
    EXPECT_EQ(Cp1251ToUtf8(kCp1251Text), kUtf8Text);
}

TEST(Cp1251Test, EveryAssignedByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x98) all.push_back(char(b));
    std::string back;
    ASSERT_TRUE(Utf8ToCp1251(Cp1251ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(Cp1251Test, UnassignedByteReadsAsReplacementAndCannotBeWritten) {
    const std::string text = Cp1251ToUtf8("a\x98z");
    EXPECT_EQ(text, "a\uFFFDz");
    std::string out = "untouched";
    EXPECT_FALSE(Utf8ToCp1251(text, out));
    EXPECT_EQ(out, "untouched");
}

TEST(Cp1251Test, RefusesWhatItCannotRepresent) {
    const char *cases[] = {
        "é",                 // Latin-1 letter outside the code page
        "\u00A0\u00A1",      // ¡ is not in Windows-1251
        "Ω",                 // Greek
        "😀",                 // outside the BMP
        "\x98",              // stray continuation byte
        "\xD0",              // truncated sequence
        "\xC0\xB0",          // overlong form
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
    };
    for (const char *c : cases) {
        std::string out;
        EXPECT_FALSE(Utf8ToCp1251(std::string("ok ") + c, out)) << c;
    }
}

// ---------------------------------------------------------------------------
// Lines

TEST_F(TableFileTest, LineEndsEmptyLinesAndNul) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\nB\n", {"A", "B"}},
        {"A\rB\r", {"A", "B"}},
        {"A\r\nB", {"A", "B"}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"A\n\rB", {"A", "", "B"}},
        {"A\r\r\nB", {"A", "", "B"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"\n\n\n", {"", "", ""}},
        {" a b \r\n\t", {" a b ", "\t"}},
        {"A\0B\r\nC"s, {"A"}},
        {"A\r\n\0B"s, {"A"}},
        {"\0A"s, {}},
    };
    for (const auto &c : cases) {
        Write("lines.tbf", c.text);
        EXPECT_EQ(LoadTable(dir_, "lines.tbf"), c.lines) << testing::PrintToString(c.text);
    }
}

// ---------------------------------------------------------------------------
// Paths

TEST(AbsolutePathTest, NormalisesLexically) {
    EXPECT_EQ(AbsolutePath("/a/./b//c/../d/"), "/a/b/d");
    EXPECT_EQ(AbsolutePath("/../x"), "/x");
    EXPECT_EQ(AbsolutePath("/"), "/");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(AbsolutePath("tabl/../tabl/./x.tbf"),
              std::string(cwd == std::string("/") ? "" : cwd) + "/tabl/x.tbf");
}

TEST_F(TableFileTest, AbsolutePathKeepsSymbolicLinks) {
    MakeDir("real");
    ASSERT_EQ(symlink((dir_ + "real").c_str(), (dir_ + "link").c_str()), 0);
    EXPECT_EQ(AbsolutePath(dir_ + "link/x.tbf"), dir_ + "link/x.tbf");
    EXPECT_EQ(AbsolutePath(ResolvePath(dir_, "link\\x.tbf")), dir_ + "link/x.tbf");
}

TEST_F(TableFileTest, ResolvePathMatchesEachPartWithoutCase) {
    MakeDir("tabl");
    Write("tabl/Gosty list.txt", "");
    Write("tabl/Таблица Ёлок.tbf", "");
    const struct {
        const char *name, *path;
    } cases[] = {
        {"tabl\\Gosty list.txt", "tabl/Gosty list.txt"},
        {"tabl\\Gosty List.txt", "tabl/Gosty list.txt"},
        {"TABL\\GOSTY LIST.TXT", "tabl/Gosty list.txt"},
        {"tabl/gosty list.txt", "tabl/Gosty list.txt"},
        {"tabl\\ТАБЛИЦА ёЛОК.TBF", "tabl/Таблица Ёлок.tbf"},
        // Missing parts are used as written, so a new file can be created.
        {"tabl\\New File.tbf", "tabl/New File.tbf"},
        {"Nope\\Gosty list.txt", "Nope/Gosty list.txt"},
        {"tabl\\Gosty list.txt\\x", "tabl/Gosty list.txt/x"},
    };
    for (const auto &c : cases) EXPECT_EQ(ResolvePath(dir_, c.name), dir_ + c.path) << c.name;

    // The program's own directory form ends in a backslash.
    EXPECT_EQ(ResolvePath(dir_.substr(0, dir_.size() - 1) + "\\", "TABL\\gosty LIST.txt"),
              dir_ + "tabl/Gosty list.txt");
}

// Runs f with the working directory set to dir, then restores it.
template <class F>
void InDirectory(const std::string &dir, F &&f) {
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    f();
    ASSERT_EQ(chdir(old), 0);
}

TEST_F(TableFileTest, RelativeNamesResolveAgainstWorkingDirectory) {
    MakeDir("tabl");
    Write("tabl/izol.tbf", "\xC2\xE0\xF2\xE0\r\n");
    InDirectory(dir_, [&] {
        EXPECT_EQ(ResolvePath("", "TABL\\Izol.tbf"), "tabl/izol.tbf");
        EXPECT_EQ(LoadTable("", "tabl\\IZOL.tbf"), Lines{"Вата"});
        EXPECT_TRUE(FileExists("", "tabl\\izol.TBF"));
        EXPECT_EQ(FileErrorOf([] { LoadTable("", "tabl\\missing.tbf"); }),
                  "Cannot open file \"" + dir_ + "tabl/missing.tbf\". No such file or directory");
    });
}

TEST_F(TableFileTest, FileExists) {
    MakeDir("tabl");
    Write("tabl/a.tbf", "");
    EXPECT_TRUE(FileExists(dir_, "tabl\\a.tbf"));
    EXPECT_TRUE(FileExists(dir_, "Tabl\\A.TBF"));
    EXPECT_FALSE(FileExists(dir_, "tabl\\b.tbf"));
    EXPECT_FALSE(FileExists(dir_, "tabl"));
}

// ---------------------------------------------------------------------------
// Loading

TEST_F(TableFileTest, LoadsEveryLineEndStyleAlike) {
    const Lines expected = {kUtf8Text, "", "7850", "  с пробелами  "};
    const std::string lines[] = {kCp1251Text, "", "7850",
                                 "  \xF1 \xEF\xF0\xEE\xE1\xE5\xEB\xE0\xEC\xE8  "};
    for (const char *eol : {"\r\n", "\n", "\r"}) {
        std::string text;
        for (const auto &l : lines) text += l + eol;
        Write("t.tbf", text);
        EXPECT_EQ(LoadTable(dir_, "t.tbf"), expected) << testing::PrintToString(eol);
        Write("t.tbf", text.substr(0, text.size() - std::string(eol).size()));
        EXPECT_EQ(LoadTextLines(dir_, "t.tbf"), expected) << "no final break";
    }
    Write("t.tbf", std::string("A\r\nB\0C\r\nD\r\n", 11));
    EXPECT_EQ(LoadTable(dir_, "t.tbf"), (Lines{"A", "B"}));
    Write("t.tbf", "");
    EXPECT_EQ(LoadTable(dir_, "t.tbf"), Lines{});
}

TEST_F(TableFileTest, OpenFailuresNameTheAbsolutePath) {
    MakeDir("tabl");
    MakeDir("tabl/ur_r.tbf");
    EXPECT_EQ(FileErrorOf([&] { LoadTable(dir_, "tabl\\list.tbf"); }),
              "Cannot open file \"" + dir_ + "tabl/list.tbf\". No such file or directory");
    EXPECT_EQ(FileErrorOf([&] { LoadTextLines(dir_, "tabl\\..\\tabl\\readme.txt"); }),
              "Cannot open file \"" + dir_ + "tabl/readme.txt\". No such file or directory");
    EXPECT_EQ(FileErrorOf([&] { LoadTable(dir_, "tabl\\UR_R.tbf"); }),
              "Cannot open file \"" + dir_ + "tabl/ur_r.tbf\". Is a directory");
    if (geteuid() != 0) {
        Write("tabl/secret.tbf", "x\r\n");
        ASSERT_EQ(chmod((dir_ + "tabl/secret.tbf").c_str(), 0), 0);
        EXPECT_EQ(FileErrorOf([&] { LoadTable(dir_, "tabl\\secret.tbf"); }),
                  "Cannot open file \"" + dir_ + "tabl/secret.tbf\". Permission denied");
    }
}

TEST_F(TableFileTest, TheLargestTableLoadsWhole) {
    // The largest table that is read: Cyrillic lines of ~50 bytes up to the
    // size limit. How long loads take is measured in bench/.
    const std::string line = kCp1251Text + " " + kCp1251Text +
                             " \xB9"
                             "12345\r\n";
    const size_t kBigLines =
        std::min(kMaxTableLines, static_cast<size_t>(kMaxTableBytes / line.size()));
    std::string big;
    big.reserve(line.size() * kBigLines);
    for (size_t i = 0; i < kBigLines; ++i) big += line;
    Write("big.tbf", big);
    big = std::string();

    const Lines items = LoadTable(dir_, "big.tbf");
    ASSERT_EQ(items.size(), kBigLines);
    EXPECT_EQ(items.back(), kUtf8Text + " " + kUtf8Text + " №12345");
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(TableFileTest, SaveWritesCrLfAfterEveryItemAndRoundTrips) {
    const std::string original = kCp1251Text + "\r\n\r\n7850\r\n\xB8\xEB\xEA\xE0\r\n";
    Write("t.tbf", original);
    const Lines items = LoadTable(dir_, "t.tbf");
    ASSERT_EQ(items, (Lines{kUtf8Text, "", "7850", "ёлка"}));
    SaveTable(dir_, "t.tbf", items);
    EXPECT_EQ(Read("t.tbf"), original);

    Write("lf.tbf", "a\nb");
    SaveTable(dir_, "lf.tbf", LoadTable(dir_, "lf.tbf"));
    EXPECT_EQ(Read("lf.tbf"), "a\r\nb\r\n");

    SaveTable(dir_, "empty.tbf", {});
    EXPECT_EQ(Read("empty.tbf"), "");
    SaveTable(dir_, "blank.tbf", {""});
    EXPECT_EQ(Read("blank.tbf"), "\r\n");
    EXPECT_EQ(LoadTable(dir_, "blank.tbf"), Lines{""});
    EXPECT_EQ(Entries(""), (std::set<std::string>{"t.tbf", "lf.tbf", "empty.tbf", "blank.tbf"}));
}

TEST_F(TableFileTest, SaveReplacesTheFileMatchedWithoutCase) {
    MakeDir("tabl");
    Write("tabl/Gosty list.txt", "\xC3\xCE\xD1\xD2 380\r\n");
    Lines items = LoadTable(dir_, "tabl\\Gosty List.txt");
    items.push_back("ГОСТ 1050-88");
    SaveTable(dir_, "tabl\\Gosty List.txt", items);
    EXPECT_EQ(Entries("tabl"), std::set<std::string>{"Gosty list.txt"});
    EXPECT_EQ(LoadTable(dir_, "tabl\\Gosty list.txt"), (Lines{"ГОСТ 380", "ГОСТ 1050-88"}));
}

TEST_F(TableFileTest, SaveKeepsPermissionsAndSymbolicLinks) {
    Write("t.tbf", "old\r\n");
    ASSERT_EQ(chmod((dir_ + "t.tbf").c_str(), 0640), 0);
    ASSERT_EQ(symlink("t.tbf", (dir_ + "link.tbf").c_str()), 0);
    SaveTable(dir_, "link.tbf", {"new"});
    struct stat st;
    ASSERT_EQ(lstat((dir_ + "link.tbf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat((dir_ + "t.tbf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Read("t.tbf"), "new\r\n");

    const mode_t mask = umask(022);
    SaveTable(dir_, "fresh.tbf", {"x"});
    umask(mask);
    ASSERT_EQ(stat((dir_ + "fresh.tbf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(TableFileTest, UnrepresentableTextIsRefusedBeforeWriting) {
    Write("t.tbf", "old\r\n");
    try {
        SaveTable(dir_, "t.tbf", {"Сталь", "Сталь 20 — ✓ годна", "ещё"});
        FAIL() << "no error";
    } catch (const FileError &e) {
        FAIL() << "FileError: " << e.what();
    } catch (const Error &e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("«Сталь 20 — ✓ годна»"), std::string::npos) << msg;
        EXPECT_NE(msg.find("«✓»"), std::string::npos) << msg;
        EXPECT_NE(msg.find("Windows-1251"), std::string::npos) << msg;
    }
    try {
        SaveTable(dir_, "new.tbf", {"a\xFF"});
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find("«a\uFFFD»"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read("t.tbf"), "old\r\n");
    EXPECT_EQ(Entries(""), std::set<std::string>{"t.tbf"});
}

// Windows-1251 bytes that the loader would take for another encoding ("яю"
// at the start is the UTF-16 mark FF FE; "Р°" alone is well-formed UTF-8)
// are refused at save, so nothing is written that cannot be read back.
TEST_F(TableFileTest, TextThatWouldReadAsAnotherEncodingIsRefusedAtSave) {
    Write("t.tbf", "old\r\n");
    for (const Lines &items : {Lines{"яю", "Сталь"}, Lines{"Р°"}, Lines{"10", "ТЂ"}}) {
        try {
            SaveTable(dir_, "t.tbf", items);
            FAIL() << "saved " << items[0];
        } catch (const FileError &e) {
            FAIL() << "FileError: " << e.what();
        } catch (const Error &e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("Windows-1251"), std::string::npos) << msg;
            EXPECT_NE(msg.find("файл не изменён"), std::string::npos) << msg;
        }
    }
    EXPECT_EQ(Read("t.tbf"), "old\r\n");
    // Ordinary Cyrillic text around the same letters saves and reads back.
    const Lines fine{"Сталь яю", "Р° и ТЂ", "ёлка"};
    SaveTable(dir_, "t.tbf", fine);
    EXPECT_EQ(LoadTable(dir_, "t.tbf"), fine);
    EXPECT_EQ(Entries(""), std::set<std::string>{"t.tbf"});
}

TEST_F(TableFileTest, CreateFailuresLeaveTheOldFile) {
    Write("plain", "not a directory");
    EXPECT_EQ(FileErrorOf([&] { SaveTable(dir_, "plain\\x.tbf", {"a"}); }),
              "Cannot create file \"" + dir_ + "plain/x.tbf\". Not a directory");
    EXPECT_EQ(FileErrorOf([&] { SaveTable(dir_, "nodir\\x.tbf", {"a"}); }),
              "Cannot create file \"" + dir_ + "nodir/x.tbf\". No such file or directory");

    MakeDir("tabl");
    MakeDir("tabl/list.tbf");
    Write("tabl/list.tbf/keep", "k");
    EXPECT_EQ(FileErrorOf([&] { SaveTable(dir_, "tabl\\List.tbf", {"a"}); }),
              "Cannot create file \"" + dir_ + "tabl/list.tbf\". Is a directory");
    EXPECT_EQ(Entries("tabl"), std::set<std::string>{"list.tbf"});
    EXPECT_EQ(Read("tabl/list.tbf/keep"), "k");

    // A write that fails half way (the file size limit holds for root too):
    // the old file stays and no temporary file is left behind.
    Write("tabl/krug.tbf", "old\r\n");
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error =
        FileErrorOf([&] { SaveTable(dir_, "tabl\\krug.tbf", Lines(1000, "Сталь 20")); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, "Cannot create file \"" + dir_ + "tabl/krug.tbf\". File too large");
    EXPECT_EQ(Read("tabl/krug.tbf"), "old\r\n");
    EXPECT_EQ(Entries("tabl"), (std::set<std::string>{"list.tbf", "krug.tbf"}));

    if (geteuid() != 0) {  // root writes regardless of permission bits
        ASSERT_EQ(chmod((dir_ + "tabl/krug.tbf").c_str(), 0444), 0);
        EXPECT_EQ(FileErrorOf([&] { SaveTable(dir_, "tabl\\krug.tbf", {"new"}); }),
                  "Cannot create file \"" + dir_ + "tabl/krug.tbf\". Permission denied");
        ASSERT_EQ(chmod((dir_ + "tabl/krug.tbf").c_str(), 0644), 0);
        ASSERT_EQ(chmod((dir_ + "tabl").c_str(), 0555), 0);
        EXPECT_EQ(FileErrorOf([&] { SaveTable(dir_, "tabl\\krug.tbf", {"new"}); }),
                  "Cannot create file \"" + dir_ + "tabl/krug.tbf\". Permission denied");
        EXPECT_EQ(Read("tabl/krug.tbf"), "old\r\n");
    }
}

}  // namespace
}  // namespace veltra
