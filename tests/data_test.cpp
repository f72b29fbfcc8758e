// The shipped reference data in data/: file format, pairing of name and value
// files, brick sizes and volumes, fixed list lengths, spot values, and that
// every file survives a load and save unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Form1.h"
#include "bom/Form5.h"
#include "core/NumText.h"
#include "mass/LiningTab.h"
#include "tables/TableEditorTab.h"
#include "tables/TableFile.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = VELTRA_DATA_DIR;
// The trailing slash is part of the folder prefix that goes to LoadTable along with a program
// name; the round-trip test builds its own prefix in the same form.
const std::string kBase = kData + "/";

// Two program names, written with a backslash, whose files belong together line by line: line i of
// values is the value of line i of names. The pointers are not owned, so the text behind them must
// outlive the pair.
struct Pair {
    const char *names;
    const char *values;
};

// The nine editable bases, in the order of the table editor, as the program
// itself addresses them.
std::vector<Pair> EditableBases() {
    std::vector<Pair> pairs;
    Pair p{};
    // BaseFiles fills p through its reference parameters and ends the loop by returning false. The
    // number of bases is not fixed here, so a tenth one would show up in the size check of the
    // DataPairs test.
    for (int k = 0; veltra::TableEditorTab::BaseFiles(k, p.names, p.values); ++k)
        pairs.push_back(p);
    return pairs;
}
// Filled during static initialisation, before main, so BaseFiles must not rely on a dynamically
// initialised global of another source file, whose order is not fixed.
const std::vector<Pair> kPairs = EditableBases();

// The designation list of each kind of rolled product, as the bill of
// materials addresses them.
std::vector<std::string> DesignationLists() {
    std::vector<std::string> names;
    for (int k = 0; k < veltra::TForm5::kKinds; ++k) names.push_back(veltra::TForm5::KindFile(k));
    return names;
}
const std::vector<std::string> kDesignationLists = DesignationLists();

// Binary mode keeps CR and LF as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, which is why callers assert that the result is not empty.
std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file the program reads as a table or a text, as program names.
std::vector<std::string> TableFiles() {
    // This one lies outside tabl, so it is added by hand. Everything found in tabl joins it, in no
    // particular order, so a stray file there has to meet the format rules too.
    std::vector<std::string> names = {"base material.txt"};
    for (const auto &entry : fs::directory_iterator(kData + "/tabl"))
        names.push_back("tabl\\" + entry.path().filename().string());
    return names;
}

// Turns a program name into a real path for reading raw bytes: "tabl\list.tbf" becomes
// tabl/list.tbf under the data folder.
fs::path OnDisk(const std::string &name) {
    std::string rel = name;
    for (char &c : rel)
        if (c == '\\') c = '/';
    return fs::path(kData) / rel;
}

std::vector<std::string> Load(const std::string &name) { return veltra::LoadTable(kBase, name); }

// The value on the line of a name, or "" when the name is not listed.
std::string ValueOf(const Pair &pair, const std::string &name) {
    const auto names = Load(pair.names);
    const auto values = Load(pair.values);
    // The loop stops at the shorter list, so a name without a value line also gives "". If a name
    // occurs twice, the first line wins.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == name) return values[i];
    return "";
}

}  // namespace

TEST(DataFiles, AreWindows1251WithCrLfAfterEveryLineAndNoTrailingBlanks) {
    for (const auto &name : TableFiles()) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(OnDisk(name));
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (size_t i = 0; i < bytes.size(); ++i) {
            // Plain char may be signed, and a Cyrillic byte such as 0xD1 would then be negative
            // and fail the lower bound below.
            const unsigned char c = bytes[i];
            if (c == '\r') {
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
            } else if (c == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at " << i;
            } else {
                // Control characters and 0x98, the one byte Windows-1251 leaves undefined.
                EXPECT_TRUE(c >= 0x20 && c != 0x7F && c != 0x98)
                    << "byte " << int(c) << " at " << i;
            }
            if (c == '\r' && i > 0) {
                EXPECT_NE(bytes[i - 1], ' ') << "trailing blank before " << i;
            }
        }
        // Decoding and encoding again must give the same bytes, since a table passes through UTF-8
        // between load and save.
        std::string back;
        ASSERT_TRUE(veltra::Utf8ToCp1251(veltra::Cp1251ToUtf8(bytes), back));
        EXPECT_EQ(back, bytes);
    }
}

TEST(DataFiles, RoundTripThroughLoadAndSaveUnchanged) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("veltra_data_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "tabl");
    const std::string base = dir.string() + "/";
    for (const auto &name : TableFiles()) {
        SCOPED_TRACE(name);
        const auto items = Load(name);
        veltra::SaveTable(base, name, items);
        std::string rel = name;
        for (char &c : rel)
            if (c == '\\') c = '/';
        // Bytes are compared, not loaded items, so a changed line ending, encoding or missing
        // final CR LF counts as a difference.
        EXPECT_EQ(ReadBytes(dir / rel), ReadBytes(OnDisk(name)));
    }
    fs::remove_all(dir);
}

TEST(DataPairs, NamesAndValuesHaveEqualLengthsUniqueNamesAndPositiveCommaNumbers) {
    ASSERT_EQ(kPairs.size(), 9u);
    for (const auto &pair : kPairs) {
        SCOPED_TRACE(pair.names);
        const auto names = Load(pair.names);
        const auto values = Load(pair.values);
        EXPECT_GE(names.size(), 2u);
        EXPECT_EQ(names.size(), values.size());
        // A set drops duplicates, so equal sizes mean unique names. A lookup by name could never
        // reach the second of two equal ones.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        for (const auto &name : names) EXPECT_FALSE(name.empty());
        for (const auto &value : values) {
            veltra::Extended v = 0;
            EXPECT_TRUE(veltra::TryStrToFloat(value, ',', v)) << value;
            EXPECT_GT(v, 0) << value;
            EXPECT_EQ(value.find('.'), std::string::npos) << value;
        }
    }
}

TEST(DataPairs, ProfileSpotValuesAreTheStandardsOwn) {
    // The х between the sizes is the Cyrillic letter; a Latin x would find no line and ValueOf
    // would return "". Values are compared as text, so "12,20" and "12,2" differ.
    EXPECT_EQ(ValueOf({"tabl\\ur_r.tbf", "tabl\\ur_m.tbf"}, "50х50х5"), "3,77");
    EXPECT_EQ(ValueOf({"tabl\\ur_r.tbf", "tabl\\ur_m.tbf"}, "90х90х9"), "12,20");
    EXPECT_EQ(ValueOf({"tabl\\unr_r.tbf", "tabl\\unr_m.tbf"}, "63х40х5"), "3,91");
    EXPECT_EQ(ValueOf({"tabl\\shk_r.tbf", "tabl\\shk_m.tbf"}, "10У"), "8,59");
    EXPECT_EQ(ValueOf({"tabl\\shk_r.tbf", "tabl\\shk_m.tbf"}, "12П"), "10,4");
    EXPECT_EQ(ValueOf({"tabl\\tavr_r.tbf", "tabl\\tavr_m.tbf"}, "20"), "21,0");
    // The name is taken from the first line of the list, so this checks the value at that position
    // whatever the material is called.
    EXPECT_EQ(ValueOf({"tabl\\list.tbf", "tabl\\list_m.tbf"}, Load("tabl\\list.tbf").at(0)),
              "7850");
}

TEST(DataBricks, NamesHoldThreeSizesAtTheirPositionsAndVolumesMatchTheirProduct) {
    const auto names = Load("tabl\\kirpich.tbf");
    const auto volumes = Load("tabl\\kirpich_v.tbf");
    ASSERT_EQ(names.size(), volumes.size());
    const std::regex threeDigits("[0-9]{3}");
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Characters 6 to 8, 10 to 12 and 14 to 16, counted from 1.
        const std::string a = veltra::Utf8Mid(names[i], 5, 3);
        // Utf8Mid counts characters from 0, not bytes, so 9 is the tenth character even after
        // two-byte Cyrillic letters.
        const std::string b = veltra::Utf8Mid(names[i], 9, 3);
        const std::string c = veltra::Utf8Mid(names[i], 13, 3);
        ASSERT_TRUE(std::regex_match(a, threeDigits) && std::regex_match(b, threeDigits) &&
                    std::regex_match(c, threeDigits));
        // Sizes of 250, 120 and 065 give 1950 after the division. The listed volume may be rounded
        // by up to half a percent, here 9.75 either way.
        const double product = veltra::StrToFloat(a, ',') * veltra::StrToFloat(b, ',') *
                               veltra::StrToFloat(c, ',') / 1000.0;
        const double volume = veltra::StrToFloat(volumes[i], ',');
        EXPECT_NEAR(volume, product, product * 0.005);
    }
}

TEST(DataBricks, DensityListNamesTheBuiltInDensityOfEachOfItsThirtyThreeLines) {
    const auto lines = Load("tabl\\kirpich_ro.tbf");
    ASSERT_EQ(lines.size(), 33u);
    // The whole line must match: some text, exactly two spaces, the density digits and the unit.
    // The [^ ] before the two spaces rules out a third.
    const std::regex tail(".*[^ ]  ([0-9]+) кг/м\\^3");
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, tail)) << lines[i];
        // The line index is the only link between the list and the built-in densities, so moving a
        // line means moving its density as well.
        EXPECT_EQ(std::stoi(m[1]), veltra::LiningTab::BrickDensity(static_cast<int>(i)))
            << "line " << i << ": " << lines[i];
    }
    EXPECT_EQ(veltra::LiningTab::BrickDensity(33), 0);  // the table ends with the list
}

TEST(DataLists, NineBasesSixKindsAndADesignationListForEachKind) {
    const auto bases = Load("base material.txt");
    ASSERT_EQ(bases.size(), 9u);
    // Spot checks at fixed indexes pin the order of the list, not just its length.
    EXPECT_NE(bases[0].find("Изоляц"), std::string::npos);
    EXPECT_NE(bases[1].find("Кирпич"), std::string::npos);
    EXPECT_NE(bases[7].find("равнополочные"), std::string::npos);
    EXPECT_NE(bases[8].find("Обмуровка"), std::string::npos);
    EXPECT_EQ(Load("tabl\\type-material.txt").size(), 6u);
    for (const auto &name : kDesignationLists) {
        SCOPED_TRACE(name);
        const auto items = Load(name);
        EXPECT_GE(items.size(), 3u);
        // The standard's abbreviation must be followed by a space, as in "Труба 57х3,5 ГОСТ
        // 8732-78"; an item with only a size fails.
        const std::regex standard(".*(ГОСТ|ДСТУ|ТУ|СТО) .*");
        for (const auto &item : items) EXPECT_TRUE(std::regex_match(item, standard)) << item;
    }
}

TEST(DataHelp, EveryLinkOfTheContentsLeadsToAnAnchor) {
    const std::string html = ReadBytes(fs::path(kData) / "help" / "veltra.html");
    ASSERT_FALSE(html.empty());
    // All anchors are gathered before any link is checked, because a link may stand above its
    // target.
    std::set<std::string> anchors;
    const std::regex name("<a name=\"([^\"]+)\"");
    for (std::sregex_iterator it(html.begin(), html.end(), name), end; it != end; ++it)
        anchors.insert((*it)[1]);
    const std::regex href("<a href=\"#([^\"]+)\"");
    int links = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it, ++links)
        EXPECT_TRUE(anchors.count((*it)[1])) << (*it)[1];
    // Without this, a page where the pattern finds no link would pass with nothing checked.
    EXPECT_GT(links, 0);
}

// F1 in a window opens the help at that window's own section, and the help
// has it; in the main window F1 is the item "Help", which opens the contents.
TEST(DataHelp, F1InEachWindowOpensASectionTheHelpHas) {
    const std::string html = ReadBytes(fs::path(kData) / "help" / "veltra.html");
    veltra::RecordingServices services([](const std::string &) {});
    veltra::App app(services, ',');
    app.ctx.quit = [] {};
    app.start();
    std::set<std::string> sections;
    for (veltra::Form *f : app.ctx.forms) {
        SCOPED_TRACE(f->name());
        // Cleared for each window, so one that opens no help cannot pass on the file left by the
        // window before.
        services.lastHelpFile.clear();
        EXPECT_TRUE(f->userKey("F1"));
        const std::string &file = services.lastHelpFile;
        const size_t hash = file.find('#');
        EXPECT_EQ(file.substr(0, hash), veltra::TForm1::kHelpFile);
        if (f == app.Form1.get()) {
            EXPECT_EQ(hash, std::string::npos);
            continue;
        }
        // This has to stop the test: npos + 1 wraps to 0, and the whole file name would be taken
        // for the section.
        ASSERT_NE(hash, std::string::npos);
        const std::string section = file.substr(hash + 1);
        EXPECT_NE(html.find("<a name=\"" + section + "\">"), std::string::npos) << section;
        // The insertion fails when another window has already opened the same section, so each
        // window needs its own.
        EXPECT_TRUE(sections.insert(section).second) << section;
    }
    // The one left out is the main window, which adds no section.
    EXPECT_EQ(sections.size(), app.ctx.forms.size() - 1);
}
