// The bill of materials report as Rich Text Format: what the writer puts in a
// document, that every typed text comes back unchanged, the atomic save, and
// (where LibreOffice is installed) that another program reads the Cyrillic.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/FileSystem.h"
#include "core/Files.h"
#include "report/Rtf.h"
#include "tests/support/RtfReader.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempDir {
public:
    TempDir() {
        path_ =
            fs::temp_directory_path() / ("veltra-rtf-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

TEST(RtfReport, SmallReportIsThisDocument) {
    const std::string doc = RtfDocument({"Масса: 5 кг", "{a}\\b"}, "MS Sans Serif", 10);
    EXPECT_EQ(doc,
              "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
              "{\\fonttbl{\\f0\\fswiss\\fcharset204 MS Sans Serif;}}\r\n"
              "{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
              "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20 "
              "\\'cc\\'e0\\'f1\\'f1\\'e0: 5 \\'ea\\'e3\\par\r\n"
              "\\{a\\}\\\\b\\par\r\n"
              "}\r\n");
}

TEST(RtfReport, DocumentIsSevenBitWithOneParagraphPerLine) {
    const std::vector<std::string> lines = {"Ёлка ∅ 😀", "", "   x", ""};
    const std::string doc = RtfDocument(lines, "MS Sans Serif", 10);
    for (unsigned char c : doc) EXPECT_LT(c, 0x80) << doc;
    size_t pars = 0;
    for (size_t at = doc.find("\\par"); at != std::string::npos; at = doc.find("\\par", at + 1))
        if (doc.compare(at, 5, "\\pard") != 0) ++pars;
    EXPECT_EQ(pars, lines.size());
}

struct RoundTripCase {
    const char *name;
    std::vector<std::string> lines;
};

class RtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTrip, TypedTextComesBackUnchanged) {
    const auto &lines = GetParam().lines;
    EXPECT_EQ(RtfPlainLines(RtfDocument(lines, "MS Sans Serif", 10)), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RtfRoundTrip,
    ::testing::Values(
        RoundTripCase{"Nothing", {}}, RoundTripCase{"OneEmptyLine", {""}},
        RoundTripCase{
            "ReportShape",
            {std::string(12, ' ') + "Наименование узла или сборки : Узел", "",
             std::string(10, ' ') + "Материал" + std::string(78, ' ') + "Масса детали/ заготовки",
             "Лист Б-ПН-10 ГОСТ 19903-74 / Ст3сп            12,5    /   14", "", "",
             "Масса изделия:  13 кг", "Масса материала:  17 кг"}},
        RoundTripCase{"MarkupCharacters", {"{\\rtf1 \\par} \\'e0 \\u1234? {{", "\\", "}"}},
        RoundTripCase{"DigitsAndBlanksAfterABreak", {"1", "2,5", " 3", "  "}},
        RoundTripCase{"AllOfCodePage1251",
                      {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
                       "№ € ‰ « » — – • ™ ґ Ґ є Є ї Ї і І ў Ў ° ± µ ¶ §"}},
        RoundTripCase{"BeyondCodePage1251", {"∅12 ≤ ≥ √", "中文 한국어 ελληνικά", "😀 𝔸"}},
        RoundTripCase{"ControlCharacters",
                      {"a\tb", "c\rd",
                       "e\x01"
                       "f",
                       "g\nh"}}),
    [](const ::testing::TestParamInfo<RoundTripCase> &info) {
        return std::string(info.param.name);
    });

TEST(RtfReport, BrokenUtf8IsWrittenAsReplacementCharacter) {
    const std::string broken = std::string("a\xff") + "b\xd0";
    EXPECT_EQ(RtfPlainLines(RtfDocument({broken}, "MS Sans Serif", 10)),
              std::vector<std::string>{"a\xEF\xBF\xBD"
                                       "b\xEF\xBF\xBD"});
}

TEST(RtfReport, ReaderSkipsFontTablesAndUnicodeFallbacks) {
    const std::string doc =
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}{\\*\\generator Other;}"
        "\\uc2 \\u1046\\'3f\\'3fx\\par {\\b bold}\\~end\\line more}";
    EXPECT_EQ(RtfPlainLines(doc), (std::vector<std::string>{"Жx", "bold\u00A0end\nmore"}));
}

TEST(RtfReport, SaveReplacesTheFileWhole) {
    TempDir dir;
    const fs::path file = dir.path() / "отчет.rtf";
    WriteFileAtomic(Utf8Path(file), std::string(5000, 'x'));
    WriteFileAtomic(Utf8Path(file), "short");
    EXPECT_EQ(ReadAll(file), "short");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(RtfReport, SaveIntoAMissingFolderNamesTheFile) {
    TempDir dir;
    const fs::path file = dir.path() / "нет" / "отчет.rtf";
    try {
        WriteFileAtomic(Utf8Path(file), "x");
        FAIL() << "no error";
    } catch (const FileError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + Utf8Path(file) + "\". No such file or directory");
    }
}

TEST(RtfReport, SaveOverAFolderLeavesItAlone) {
    TempDir dir;
    const fs::path folder = dir.path() / "report.rtf";
    fs::create_directory(folder);
    fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    try {
        WriteFileAtomic("report.rtf", "x");
        ADD_FAILURE() << "no error";
    } catch (const FileError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + Utf8Path(folder) + "\". Is a directory");
    }
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_directory(folder));
}

// Another program's reading of a saved report: LibreOffice converts it to
// plain text. Skipped where LibreOffice is not installed.
TEST(RtfReport, LibreOfficeReadsTheCyrillicReport) {
#ifdef _WIN32
    GTEST_SKIP() << "LibreOffice is run on Linux";
#endif
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "soffice not installed";
    TempDir dir;
    const std::vector<std::string> lines = {
        std::string(12, ' ') + "Наименование узла или сборки : Опора {2} \\ А", "",
        "Лист Б-ПН-10 ГОСТ 19903-74 / Ст3сп ГОСТ 14637-89            12,5    /   14",
        "Масса изделия:  12,5 кг", "Знак ∅ и ёж"};
    const fs::path rtf = dir.path() / "report.rtf";
    WriteFileAtomic(Utf8Path(rtf), RtfDocument(lines, "MS Sans Serif", 10));
    const std::string cmd = "cd '" + dir.path().string() + "' && HOME='" + dir.path().string() +
                            "' soffice --headless --convert-to 'txt:Text (encoded):UTF8' report.rtf"
                            " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string text = ReadAll(dir.path() / "report.txt");
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // byte order mark
    // LibreOffice's reading of a run of blanks puts a six-per-em space
    // (U+2006) before each blank of the run; those are its own additions.
    for (size_t at = text.find("\xE2\x80\x86"); at != std::string::npos;
         at = text.find("\xE2\x80\x86", at))
        text.erase(at, 3);
    std::vector<std::string> got;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        got.push_back(line);
        start = end + 1;
    }
    while (!got.empty() && got.back().empty()) got.pop_back();
    EXPECT_EQ(got, lines);
}

}  // namespace
}  // namespace veltra
