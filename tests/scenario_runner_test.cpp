// The scenario language itself: tokens, exit statuses and the lines printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "scenario/lib/Scenario.h"

namespace veltra::scenario {
namespace {

struct RunResult {
    int status;
    std::vector<std::string> lines;
    std::string error;
};

// A fresh copy of the shipped data to run in, made once.
const std::string &WorkDir() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        fs::path d = fs::temp_directory_path() / ("veltra-runner-test-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::copy(VELTRA_DATA_DIR, d, fs::copy_options::recursive);
        return d.string();
    }();
    return dir;
}

RunResult RunText(const std::string &text) {
    RunResult r;
    const std::string here = std::filesystem::current_path().string();
    std::filesystem::current_path(WorkDir());
    struct Back {
        std::string dir;
        ~Back() { std::filesystem::current_path(dir); }
    } back{here};
    auto sink = [&r](const std::string &l) { r.lines.push_back(l); };
    RecordingServices services(sink);
    App app(services, ',');
    app.start();
    auto driver = MakeModelDriver(app);
    std::vector<Command> cmds;
    try {
        cmds = Parse(text);
    } catch (const ScriptError &e) {
        r.status = 2;
        r.error = e.what();
        return r;
    }
    r.status = Run("t.scn", cmds, *driver, services, sink, &r.error);
    return r;
}

TEST(ScenarioParse, QuotedTextsAndEscapes) {
    auto cmds =
        Parse("# comment\n\n  set Form1.Edit1 \"a \\\"b\\\" \\\\ \\t\\n\"\r\nprint clipboard\n");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[0].tokens, (std::vector<std::string>{"set", "Form1.Edit1", "a \"b\" \\ \t\n"}));
    EXPECT_EQ(cmds[1].line, 4);
}

TEST(ScenarioParse, BadSyntaxIsAScriptError) {
    EXPECT_THROW(Parse("set Form1.Edit1 \"open"), ScriptError);
    EXPECT_THROW(Parse("set Form1.Edit1 \"a\\q\""), ScriptError);
    EXPECT_THROW(Parse("set Form1.Edit1 \"a\"b"), ScriptError);
}

TEST(ScenarioRun, PrintsValuesAsTheFormatSays) {
    auto r = RunText(
        "print Form1.Edit1\nprint Form1.N5 checked\nprint Form1.ComboBox1 index\n"
        "print Form1.ComboBox1 item 3\nprint clipboard\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.lines,
              (std::vector<std::string>{"Form1.Edit1 = \"1000\"", "Form1.N5 checked = true",
                                        "Form1.ComboBox1 index = 24",
                                        "Form1.ComboBox1 item 3 = \"13,5\"", "clipboard = \"\""}));
}

TEST(ScenarioRun, AFailedExpectationPrintsTheLineAndExitsWithOne) {
    auto r = RunText("expect Form1.Edit1 999\nexpect Form1.N5 checked true\nexpect clipboard x\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.lines,
              (std::vector<std::string>{"FAIL line 1: Form1.Edit1 = \"1000\" (expected \"999\")",
                                        "FAIL line 3: clipboard = \"\" (expected \"x\")"}));
}

TEST(ScenarioRun, UnknownNamesAreScriptErrors) {
    for (const char *text : {"print Form9.Edit1\n", "print Form1.Edit999\n", "jump Form1\n",
                             "print Form1.Edit1 colour\n", "pick Form1.Edit1 0\n",
                             "pick Form1.ComboBox1 99\n", "close Form1\nprint Form1\n"}) {
        auto r = RunText(text);
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(ScenarioRun, QuestionsTakeQueuedAnswersAndDialogsQueuedNames) {
    std::vector<std::string> lines;
    RecordingServices s([&](const std::string &l) { lines.push_back(l); });
    s.queueAnswer(false);
    EXPECT_FALSE(s.question(MsgKind::Confirmation, "Q?"));
    EXPECT_TRUE(s.question(MsgKind::Confirmation, "Q2?"));
    EXPECT_FALSE(s.saveDialog({}).has_value());
    s.queueSaveName("r.rtf");
    EXPECT_EQ(s.saveDialog({}).value(), "r.rtf");
    EXPECT_EQ(lines, (std::vector<std::string>{"message confirmation \"Q?\" -> no",
                                               "message confirmation \"Q2?\" -> yes",
                                               "saveas cancelled", "saveas \"r.rtf\""}));
}

}  // namespace
}  // namespace veltra::scenario
