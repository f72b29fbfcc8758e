// Calculation files: texts of any kind survive the format, numbers follow the
// separator, and files that are too big or not files are refused whole.
#include "core/CalcFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/Context.h"
#include "core/Form.h"
#include "support/TempDir.h"

namespace veltra {
namespace {

struct Window : Form {
    explicit Window(Context &ctx)
        : Form(ctx, "W", "Окно"),
          Edit1(add<Edit>(nullptr, "Edit1")),
          Grid1(add<Grid>(nullptr, "Grid1", 3, 4)),
          Memo1(add<Memo>(nullptr, "Memo1")),
          Group1(add<RadioGroup>(nullptr, "Group1")) {
        Group1.items = {"a", "b"};
        spec = {this, {&Edit1, &Grid1, &Memo1, &Group1}, nullptr, {}};
    }
    Edit &Edit1;
    Grid &Grid1;
    Memo &Memo1;
    RadioGroup &Group1;
    CalcSpec spec;
};

struct CalcFileTest : ::testing::Test {
    std::vector<std::string> lines;
    RecordingServices services{[this](const std::string &l) { lines.push_back(l); }};
    Context ctx{services, ','};
};

TEST_F(CalcFileTest, AnyTextComesBackAsItWas) {
    Window a(ctx), b(ctx);
    const std::vector<std::string> texts = {
        "  1,5  ",  "say \"hi\" \\ back\\slash", "tab\there", "# not a comment",
        "Сталь 20", "\\n is not a line break",   "= 5",       ""};
    for (const std::string &t : texts) {
        a.Edit1.setText(t);
        a.Grid1.setCell(2, 1, t + "x");
        a.Memo1.setLines({t, "", "second line"});
        a.Group1.setItemIndex(1);
        const std::string file = CalcFileText(a.spec, ',');
        const auto sections = ParseCalc(file, "f", kCalcMagic, {&b.spec});
        ASSERT_EQ(sections.size(), 1u);
        // b must be named like a for the file to be its own.
        ApplyCalc({&b.spec, sections[0].separator, sections[0].values, {}, false, {}}, ',');
        EXPECT_EQ(b.Edit1.text(), t);
        EXPECT_EQ(b.Grid1.cell(2, 1), t + "x");
        EXPECT_EQ(b.Memo1.lines(), a.Memo1.lines());
        EXPECT_EQ(b.Group1.itemIndex(), 1);
        EXPECT_EQ(CalcInputsText(b.spec), CalcInputsText(a.spec));
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(CalcFileTest, NumbersFollowTheSeparatorOtherTextsStay) {
    Window w(ctx);
    const struct {
        const char *saved, *opened;
    } cases[] = {{"1,5", "1.5"},       {"-2,5E-3", "-2.5E-3"},
                 {"1,5 мм", "1,5 мм"}, {"1,2,3", "1,2,3"},
                 {"7", "7"},           {",", "."}};
    for (const auto &c : cases) {
        const std::string file = std::string(kCalcMagic) + " 1\nwindow W\nseparator \",\"\n" +
                                 "Edit1 = \"" + c.saved + "\"\nGrid1[1] = \"" + c.saved + "\"\n";
        const auto s = ParseCalc(file, "f", kCalcMagic, {&w.spec});
        ApplyCalc(s[0], '.');
        EXPECT_EQ(w.Edit1.text(), c.opened) << c.saved;
        EXPECT_EQ(w.Grid1.cell(1, 0), c.opened) << c.saved;
    }
}

// A file cut short at any line end (a full disk, a copy broken off) is
// refused whole, and so is one with more after its end; a file of the
// earlier format, which had no end line, still opens.
TEST_F(CalcFileTest, AFileCutShortIsRefusedAnEarlierOneOpens) {
    Window w(ctx);
    w.Edit1.setText("7");
    w.Grid1.setCell(1, 0, "x");
    w.Memo1.setLines({"a", "b"});
    const std::string calc = CalcFileText(w.spec, ',');
    const std::string session = std::string(kSessionMagic) + " " + std::to_string(kCalcVersion) +
                                "\n" + CalcSectionText(w.spec, ',') + "end\n";
    for (const auto &[text, magic] : {std::pair{calc, kCalcMagic}, {session, kSessionMagic}}) {
        ASSERT_EQ(ParseCalc(text, "f", magic, {&w.spec})[0].values.size(), 4u);
        int cuts = 0;
        for (size_t end = text.find('\n'); end + 1 < text.size(); end = text.find('\n', end + 1)) {
            ++cuts;
            try {
                ParseCalc(text.substr(0, end + 1), "f", magic, {&w.spec});
                ADD_FAILURE() << "read when cut to " << text.substr(0, end + 1);
            } catch (const CalcError &e) {
                const std::string what = e.what();
                if (what.find("в файле не указано окно") != std::string::npos) continue;
                EXPECT_EQ(what, "Файл «f»: файл обрывается после строки " + std::to_string(cuts) +
                                    ": нет последней строки «end», файл записан не полностью "
                                    "(его обрезали или запись прервалась).");
            }
        }
        EXPECT_GT(cuts, 4);
        try {
            ParseCalc(text + "Edit1 = \"8\"\n", "f", magic, {&w.spec});
            ADD_FAILURE() << "a line after the end was read";
        } catch (const CalcError &e) {
            EXPECT_NE(std::string(e.what()).find("после строки «end»"), std::string::npos)
                << e.what();
        }
    }
    const std::string earlier = std::string(kCalcMagic) + " 1\nwindow W\nEdit1 = \"5\"\n";
    ApplyCalc(ParseCalc(earlier, "f", kCalcMagic, {&w.spec})[0], ',');
    EXPECT_EQ(w.Edit1.text(), "5");
}

TEST_F(CalcFileTest, TooBigOrNotAFileIsRefusedWithItsName) {
    Window w(ctx);
    TempDir dir("calcfile");
    const std::string big = dir.path() + "big.vcalc";
    std::string bytes = std::string(kCalcMagic) + " 1\nwindow W\n";
    while (bytes.size() <= kCalcMaxBytes) bytes += "# " + std::string(100, 'x') + "\n";
    WriteBytes(big, bytes);
    std::filesystem::create_directory(dir.path() + "folder.vcalc");
    const struct {
        std::string path, message;
    } cases[] = {
        {big, "Файл «big.vcalc» слишком велик для файла расчета"},
        {dir.path() + "folder.vcalc", "Не удалось прочитать файл «folder.vcalc»"},
        {dir.path() + "gone.vcalc", "Файл «gone.vcalc» не найден"},
    };
    for (const auto &c : cases) {
        const std::string name = std::filesystem::path(c.path).filename().string();
        try {
            ReadCalcFile(c.path, name, kCalcMagic, {&w.spec});
            ADD_FAILURE() << c.path << " was read";
        } catch (const CalcError &e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// A file another program rewrites, renames or deletes while it is being
// read is refused whole, naming the file: nothing of it reaches the window.
TEST_F(CalcFileTest, AFileChangedOrGoneWhileReadIsRefusedWhole) {
    TempDir dir("calcfile");
    const std::string path = dir.path() + "calc.vcalc";
    const std::string good =
        std::string(kCalcMagic) + " 1\nwindow W\nseparator \",\"\nEdit1 = \"7\"\n";
    const struct {
        const char *what;
        std::function<void()> meanwhile;
    } cases[] = {
        {"rewritten", [&] { WriteBytes(path, good + "Group1 = 1\n"); }},
        {"same size", [&] { WriteBytes(path, good.substr(0, good.size() - 3) + "8\"\n"); }},
        {"deleted", [&] { std::filesystem::remove(path); }},
        {"renamed", [&] { std::filesystem::rename(path, path + ".old"); }},
    };
    for (const auto &c : cases) {
        WriteBytes(path, good);
        Window w(ctx);
        w.Edit1.setText("1");
        SetCalcReReadHook([&](const std::string &) { c.meanwhile(); });
        try {
            ApplyCalc(ReadCalcFile(path, "calc.vcalc", kCalcMagic, {&w.spec})[0], ',');
            ADD_FAILURE() << c.what << ": the file was applied";
        } catch (const CalcError &e) {
            EXPECT_EQ(std::string(e.what()),
                      "Файл «calc.vcalc» изменился или пропал, пока его читали; откройте его еще "
                      "раз.")
                << c.what;
        }
        SetCalcReReadHook(nullptr);
        EXPECT_EQ(w.Edit1.text(), "1") << c.what;
        std::filesystem::remove(path + ".old");
    }
}

}  // namespace
}  // namespace veltra
