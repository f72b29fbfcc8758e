// File faults as the user meets them: a tables folder that cannot be written,
// every reference file missing, a folder where a file should be, a text the
// code page cannot hold, a huge table, a damaged position file and a working
// directory that cannot be written at close. Each must give a clear message,
// keep every file as it was and never crash.
//
// Each case plays a short session (scenario commands) against a fresh program
// in a child process, in a fresh copy of data/: a crash shows as a failed
// test rather than taking the test program down, and a case that needs a
// folder the program cannot write runs the child as the user "nobody" (the
// tests may run as root, which writes regardless of permission bits).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "core/Services.h"
#include "scenario/lib/Scenario.h"
#include "tables/TableFile.h"
#include "tests/support/TempDir.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;

std::string Q(const std::string &s) { return RecordingServices::Quote(s); }

// What a failed write of a table pair adds to the file error.
const std::string kPairKept = "Оба файла таблицы оставлены без изменений";

std::string ReadFile(const std::string &path) { return ReadBytes(path); }
void WriteFile(const std::string &path, const std::string &bytes) { WriteBytes(path, bytes); }

// What a session printed, and how its process ended.
struct Outcome {
    std::vector<std::string> lines;
    bool crashed = false;
    int exitCode = 0;
    std::string text() const {
        std::string t;
        for (const auto &l : lines) t += l + "\n";
        return t;
    }
    bool has(const std::string &line) const {
        for (const auto &l : lines)
            if (l == line) return true;
        return false;
    }
    int errors() const {
        int n = 0;
        for (const auto &l : lines) n += l.rfind("message error ", 0) == 0;
        return n;
    }
};

// A fresh working directory: a copy of data/, readable by everyone.
class FileFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        fs::copy(VELTRA_DATA_DIR, dir_, fs::copy_options::recursive);
        chmod(dir_.c_str(), 0755);
    }

    std::string path(const std::string &rel) const { return dir_ + rel; }

    // Files a session must leave as they were: their bytes before it.
    using Kept = std::vector<std::pair<std::string, std::string>>;
    Kept keep(std::initializer_list<std::string> rels) const {
        Kept k;
        for (const std::string &rel : rels) k.emplace_back(rel, ReadFile(path(rel)));
        return k;
    }
    void expectKept(const Kept &kept) const {
        for (const auto &[rel, bytes] : kept) EXPECT_EQ(ReadFile(path(rel)), bytes) << rel;
    }

    // "Cannot open file ..." / "Cannot create file ..." as the error box line.
    std::string openError(const std::string &rel,
                          const std::string &why = "No such file or directory") const {
        return "message error " + Q("Cannot open file \"" + path(rel) + "\". " + why + ".");
    }
    std::string createError(const std::string &rel, const std::string &why) const {
        return "message error " + Q("Cannot create file \"" + path(rel) + "\". " + why + ".");
    }

    // Plays script against a fresh program started in the working directory.
    // Besides the scenario commands, a line "!remove PATH", "!mkdir PATH",
    // "!readonly PATH" or "!append PATH TEXT" (another program adds a line)
    // changes the working directory at that point of the session.
    // unprivileged: the program runs as the user "nobody". A session that
    // hangs is ended after a minute and counts as crashed.
    Outcome play(const std::string &script, bool unprivileged = false) {
        Outcome out;
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "pipe";
            return out;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            _exit(Child(fds[1], script, unprivileged));
        }
        close(fds[1]);
        std::string all;
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        out.crashed = !WIFEXITED(status);
        out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        size_t start = 0;
        while (start < all.size()) {
            const size_t nl = all.find('\n', start);
            out.lines.push_back(all.substr(start, nl - start));
            start = nl == std::string::npos ? all.size() : nl + 1;
        }
        return out;
    }

    // Whether a child can be made to lose the power to write: as root it
    // must be able to become "nobody".
    static bool CanDropPrivileges() { return geteuid() != 0 || getpwnam("nobody") != nullptr; }

    TempDir tmp_{"faults"};
    const std::string dir_ = tmp_.path();

private:
    int Child(int fd, const std::string &script, bool unprivileged) {
        auto put = [fd](const std::string &line) {
            const std::string l = line + "\n";
            if (write(fd, l.data(), l.size()) < 0) _exit(3);
        };
        if (chdir(dir_.c_str()) != 0) return 4;
        alarm(60);
        if (unprivileged && geteuid() == 0) {
            const passwd *pw = getpwnam("nobody");
            if (!pw || setgroups(0, nullptr) != 0 || setgid(pw->pw_gid) != 0 ||
                setuid(pw->pw_uid) != 0)
                return 5;
        }
        std::vector<scenario::Command> commands;
        try {
            commands = scenario::Parse(script);
        } catch (const scenario::ScriptError &e) {
            put(std::string("script error: ") + e.what());
            return 2;
        }
        RecordingServices services(put);
        App app(services, ',');
        app.ctx.quit = [] {};
        app.start();
        auto driver = scenario::MakeModelDriver(app);
        for (const auto &cmd : commands) {
            const auto &t = cmd.tokens;
            if (t[0] == "!remove" && t.size() == 2) {
                fs::remove_all(t[1]);
            } else if (t[0] == "!mkdir" && t.size() == 2) {
                fs::create_directory(t[1]);
            } else if (t[0] == "!readonly" && t.size() == 2) {
                chmod(t[1].c_str(), 0555);
            } else if (t[0] == "!append" && t.size() == 3) {
                std::string line;
                Utf8ToCp1251(t[2], line);
                std::ofstream(t[1], std::ios::binary | std::ios::app) << line << "\r\n";
            } else {
                std::string error;
                if (scenario::Run("faults", {cmd}, *driver, services, put, &error) == 2) {
                    put("script error: " + error);
                    return 2;
                }
            }
        }
        return 0;
    }
};

// ---------------------------------------------------------------- saving

TEST_F(FileFaults, SavingATableIntoAReadOnlyFolderReportsAndKeepsBothFiles) {
    if (!CanDropPrivileges()) GTEST_SKIP() << "no user to run the save without write access";
    chmod(path("tabl").c_str(), 0555);
    const Kept kept = keep({"tabl/list.tbf", "tabl/list_m.tbf"});
    const Outcome out = play(
        "tab Form1.TabSheet8\n"
        "pick Form1.ComboBox24 3\n"
        "pick Form1.ComboBox25 1\n"
        "set Form1.Edit10 \"Сталь новая\"\n"
        "set Form1.Edit11 7800\n"
        "click Form1.BitBtn2\n"
        "click Form1.BitBtn3\n"
        "click Form1.SpeedButton1\n",
        true);
    ASSERT_FALSE(out.crashed) << out.text();
    // Save, add and delete: each names the file it could not create.
    EXPECT_EQ(out.errors(), 3) << out.text();
    EXPECT_TRUE(out.has(createError("tabl/list.tbf", "Permission denied. " + kPairKept)))
        << out.text();
    expectKept(kept);
    for (const auto &e : fs::directory_iterator(path("tabl")))
        EXPECT_EQ(e.path().extension() == ".tmp", false) << e.path();
}

// A shared folder with the sticky bit: a lock file another user's run left
// there may not be removed by anyone else. The save says which file it is
// and what to do, instead of only "Operation not permitted" for the table.
TEST_F(FileFaults, ALockLeftByAnotherUserInASharedFolderIsNamedWithWhatToDo) {
    if (geteuid() != 0 || !getpwnam("nobody"))
        GTEST_SKIP() << "a lock file of another user needs the tests to run as root";
    chmod(path("tabl").c_str(), 01777);
    chmod(path("tabl/list.tbf").c_str(), 0666);
    chmod(path("tabl/list_m.tbf").c_str(), 0666);
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const std::string lock = path("tabl/.veltra-write.lock");
    WriteFile(lock, std::to_string(dead) + " " + host + "\n");
    const Kept kept = keep({"tabl/list.tbf", "tabl/list_m.tbf", "tabl/.veltra-write.lock"});
    const Outcome out = play(
        "tab Form1.TabSheet8\n"
        "pick Form1.ComboBox24 3\n"
        "pick Form1.ComboBox25 1\n"
        "set Form1.Edit10 \"Сталь новая\"\n"
        "click Form1.BitBtn2\n",
        true);
    ASSERT_FALSE(out.crashed) << out.text();
    EXPECT_TRUE(out.has(
        "message error " +
        Q("Cannot create file \"" + path("tabl/list.tbf") + "\". Файл блокировки папки \"" + lock +
          "\" оставлен программой, которая уже не работает (процесс " + std::to_string(dead) +
          "), а удалить его не удалось: Operation not permitted. Изменение не "
          "записано: пусть владелец этого файла или администратор удалит его, "
          "затем повторите. " +
          kPairKept + ".")))
        << out.text();
    EXPECT_EQ(out.errors(), 1) << out.text();
    expectKept(kept);
}

TEST_F(FileFaults, AddingADesignationIntoAReadOnlyFolderReportsAndKeepsTheList) {
    if (!CanDropPrivileges()) GTEST_SKIP() << "no user to run the save without write access";
    chmod(path("tabl").c_str(), 0555);
    const Kept kept = keep({"tabl/Gosty truba.txt"});
    const Outcome out = play(
        "pick Form5.ComboBox1 3\n"
        "set Form5.ComboBox2 \"Труба 57х3,5 ГОСТ 8732-78\"\n"
        "click Form5.Button2\n",
        true);
    ASSERT_FALSE(out.crashed) << out.text();
    EXPECT_TRUE(out.has(createError("tabl/Gosty truba.txt", "Permission denied"))) << out.text();
    EXPECT_EQ(out.errors(), 1) << out.text();
    expectKept(kept);
}

TEST_F(FileFaults, ClosingInAReadOnlyWorkingDirectoryReportsAndKeepsThePositionFile) {
    if (!CanDropPrivileges()) GTEST_SKIP() << "no user to run the close without write access";
    WriteFile(path("Filedate.prn"), "position\r\n100\r\n200");
    chmod(dir_.c_str(), 0555);
    const Outcome out = play(
        "move Form1 10 20\n"
        "close Form1\n",
        true);
    ASSERT_FALSE(out.crashed) << out.text();
    EXPECT_EQ(out.exitCode, 0) << out.text();
    // The session kept beside it cannot be written either, and says so.
    EXPECT_EQ(out.lines,
              (std::vector<std::string>{createError("Filedate.prn", "Permission denied"),
                                        createError("session.txt", "Permission denied")}));
    EXPECT_EQ(ReadFile(path("Filedate.prn")), "position\r\n100\r\n200");
    EXPECT_FALSE(fs::exists(path("Filedate.prn.tmp")));
}

TEST_F(FileFaults, ATextTheCodePageCannotHoldIsRefusedAndTheFilesStay) {
    const Kept kept = keep({"tabl/list.tbf", "tabl/list_m.tbf", "tabl/Gosty truba.txt"});
    const Outcome out = play(
        "tab Form1.TabSheet8\n"
        "pick Form1.ComboBox24 3\n"
        "pick Form1.ComboBox25 1\n"
        "set Form1.Edit10 \"Сталь ✓ 08Х18Н10Т\"\n"
        "click Form1.BitBtn2\n"
        "click Form1.BitBtn3\n"
        "pick Form5.ComboBox1 3\n"
        "set Form5.ComboBox2 \"Труба ⌀57 ГОСТ 8732-78\"\n"
        "click Form5.Button2\n");
    ASSERT_FALSE(out.crashed) << out.text();
    ASSERT_EQ(out.errors(), 3) << out.text();
    for (const auto &l : out.lines) {
        if (l.rfind("message error ", 0) != 0) continue;
        EXPECT_NE(l.find("Windows-1251"), std::string::npos) << l;
        EXPECT_TRUE(l.find("«✓»") != std::string::npos || l.find("«⌀»") != std::string::npos) << l;
    }
    expectKept(kept);
}

TEST_F(FileFaults, AFolderWhereATableShouldBeIsReportedOnLoadAndOnSave) {
    const Kept kept = keep({"tabl/list_m.tbf"});
    const Outcome out = play(
        "tab Form1.TabSheet8\n"
        "pick Form1.ComboBox24 3\n"
        "!remove tabl/list.tbf\n"
        "!mkdir tabl/list.tbf\n"
        "pick Form1.ComboBox25 1\n"
        "click Form1.BitBtn2\n"
        "tab Form1.TabSheet1\n"
        "pick Form1.ComboBox24 3\n");
    ASSERT_FALSE(out.crashed) << out.text();
    // The save finds the file changed and loads the lists again, which
    // reports the folder; so do the tab change and the choice of the base.
    EXPECT_EQ(out.lines, std::vector<std::string>(3, openError("tabl/list.tbf", "Is a directory")))
        << out.text();
    EXPECT_TRUE(fs::is_directory(path("tabl/list.tbf")));
    // The names file could not be written, so the values file was not either.
    expectKept(kept);
}

// A folder is no position file: the start keeps the designed position
// without a word, and the close reports that it cannot write the file.
TEST_F(FileFaults, AFolderWhereThePositionFileShouldBeIsReportedAtClose) {
    fs::create_directory(path("Filedate.prn"));
    const Outcome out = play(
        "expect Form1 left 351\n"
        "expect Form1 top 229\n"
        "close Form1\n");
    ASSERT_FALSE(out.crashed) << out.text();
    EXPECT_EQ(out.lines, std::vector<std::string>{createError("Filedate.prn", "Is a directory")});
    EXPECT_TRUE(fs::is_directory(path("Filedate.prn")));
}

// ---------------------------------------------------------------- missing files

struct Missing {
    const char *file;    // relative to the working directory
    const char *script;  // the session that reads it (removed before the start
                         // unless the session removes it with "!remove")
    const char *name;    // test name suffix
};

class MissingFile : public FileFaults, public ::testing::WithParamInterface<Missing> {};

// Every load of the catalogue with its file gone: the error box names the
// full path, nothing else goes wrong, and the file is not created.
TEST_P(MissingFile, IsReportedWithItsFullPath) {
    const Missing &m = GetParam();
    // A session that removes the file itself does so once the lists it needs
    // are loaded; the others start without it.
    if (std::string(m.script).find("!remove") == std::string::npos) fs::remove(path(m.file));
    const Outcome out = play(m.script);
    ASSERT_FALSE(out.crashed) << out.text();
    EXPECT_EQ(out.exitCode, 0) << out.text();
    EXPECT_TRUE(out.has(openError(m.file))) << out.text();
    EXPECT_EQ(out.errors(), 1) << out.text();
    EXPECT_FALSE(fs::exists(path(m.file)));
}

const char *const kTabChange = "tab Form1.TabSheet1\n";

INSTANTIATE_TEST_SUITE_P(
    Catalogue, MissingFile,
    ::testing::Values(
        // The tab change, each of its steps.
        Missing{"tabl/ur_r.tbf", kTabChange, "TabChangeUr"},
        Missing{"tabl/ur_m.tbf", kTabChange, "TabChangeUrM"},
        Missing{"tabl/list.tbf", kTabChange, "TabChangeList"},
        Missing{"tabl/list_m.tbf", kTabChange, "TabChangeListM"},
        Missing{"tabl/krug.tbf", kTabChange, "TabChangeKrug"},
        Missing{"tabl/krug_m.tbf", kTabChange, "TabChangeKrugM"},
        Missing{"tabl/obmurovka.tbf", kTabChange, "TabChangeLining"},
        Missing{"tabl/obmurovka_m.tbf", kTabChange, "TabChangeLiningM"},
        Missing{"base material.txt", kTabChange, "TabChangeBases"},
        // The profile types.
        Missing{"tabl/unr_r.tbf", "set Form1.Edit6 1000\npick Form1.ComboBox6 1\n",
                "ProfileUnequal"},
        Missing{"tabl/unr_m.tbf", "set Form1.Edit6 1000\npick Form1.ComboBox6 1\n",
                "ProfileUnequalM"},
        Missing{"tabl/shk_r.tbf", "set Form1.Edit6 1000\npick Form1.ComboBox6 2\n",
                "ProfileChannel"},
        Missing{"tabl/shk_m.tbf", "set Form1.Edit6 1000\npick Form1.ComboBox6 2\n",
                "ProfileChannelM"},
        Missing{"tabl/tavr_r.tbf", "set Form1.Edit6 1000\npick Form1.ComboBox6 3\n", "ProfileBeam"},
        Missing{"tabl/tavr_m.tbf", "set Form1.Edit6 1000\npick Form1.ComboBox6 3\n",
                "ProfileBeamM"},
        // The brick lining mode.
        Missing{"tabl/kirpich.tbf", "click Form1.RadioGroup5 1\n", "Bricks"},
        Missing{"tabl/kirpich_v.tbf", "click Form1.RadioGroup5 1\n", "BrickVolumes"},
        Missing{"tabl/kirpich_ro.tbf", "click Form1.RadioGroup5 1\n", "BrickDensities"},
        // The table editor's bases, names and values files.
        Missing{"tabl/izol.tbf",
                "tab Form1.TabSheet8\n!remove tabl/izol.tbf\npick Form1.ComboBox24 0\n", "Base0"},
        Missing{"tabl/izol_l.tbf", "tab Form1.TabSheet8\npick Form1.ComboBox24 0\n", "Base0Values"},
        Missing{"tabl/kirpich.tbf", "tab Form1.TabSheet8\npick Form1.ComboBox24 1\n", "Base1"},
        Missing{"tabl/kirpich_v.tbf", "tab Form1.TabSheet8\npick Form1.ComboBox24 1\n",
                "Base1Values"},
        Missing{"tabl/krug.tbf",
                "tab Form1.TabSheet8\n!remove tabl/krug.tbf\npick Form1.ComboBox24 2\n", "Base2"},
        Missing{"tabl/krug_m.tbf",
                "tab Form1.TabSheet8\n!remove tabl/krug_m.tbf\npick Form1.ComboBox24 2\n",
                "Base2Values"},
        Missing{"tabl/shk_r.tbf", "tab Form1.TabSheet8\npick Form1.ComboBox24 4\n", "Base4"},
        Missing{"tabl/shk_m.tbf", "tab Form1.TabSheet8\npick Form1.ComboBox24 4\n", "Base4Values"},
        Missing{"tabl/tavr_r.tbf", "tab Form1.TabSheet8\npick Form1.ComboBox24 5\n", "Base5"},
        Missing{"tabl/tavr_m.tbf", "tab Form1.TabSheet8\npick Form1.ComboBox24 5\n", "Base5Values"},
        Missing{"tabl/unr_r.tbf", "tab Form1.TabSheet8\npick Form1.ComboBox24 6\n", "Base6"},
        Missing{"tabl/unr_m.tbf", "tab Form1.TabSheet8\npick Form1.ComboBox24 6\n", "Base6Values"},
        // The read-me viewer.
        Missing{"tabl/readme.txt", "click Form1.ReadMe1\n", "ReadMe"},
        Missing{"tabl/Material GOST.txt", "click Form1.N31\n", "Designations"},
        // Windows that read their lists when they are created.
        Missing{"tabl/izol.tbf", "", "HeatMaterialsAtStart"},
        Missing{"tabl/type-material.txt", "", "BillKindsAtStart"},
        // The designation lists of the bill of materials.
        Missing{"tabl/Gosty List.txt", "pick Form5.ComboBox1 0\n", "Kind0"},
        Missing{"tabl/Gosty fason.txt", "pick Form5.ComboBox1 1\n", "Kind1"},
        Missing{"tabl/Gosty sortovoy.txt", "pick Form5.ComboBox1 2\n", "Kind2"},
        Missing{"tabl/Gosty truba.txt", "pick Form5.ComboBox1 3\n", "Kind3"},
        Missing{"tabl/Gosty pro4ie.txt", "pick Form5.ComboBox1 4\n", "Kind4"},
        Missing{"tabl/Gosty Standart.txt", "pick Form5.ComboBox1 5\n", "Kind5"}),
    [](const ::testing::TestParamInfo<Missing> &info) { return std::string(info.param.name); });

TEST_F(FileFaults, AMissingTableStopsTheTabChangeAndTheListsAfterItKeepTheirItems) {
    const Outcome out = play(
        "tab Form1.TabSheet1\n"
        "print Form1.ComboBox4 count\n"
        "print Form1.ComboBox19 count\n"
        "!remove tabl/list.tbf\n"
        "!remove tabl/krug.tbf\n"
        "tab Form1.TabSheet2\n"
        "print Form1.ComboBox4 count\n"
        "print Form1.ComboBox19 count\n"
        "print Form1.ComboBox7 count\n");
    ASSERT_FALSE(out.crashed) << out.text();
    ASSERT_EQ(out.lines.size(), 6u) << out.text();
    EXPECT_EQ(out.lines[2], openError("tabl/list.tbf"));
    EXPECT_EQ(out.lines[3], out.lines[0]) << "the failing list keeps its items";
    EXPECT_EQ(out.lines[4], out.lines[1]) << "a later list keeps its items";
    EXPECT_NE(out.lines[5], "Form1.ComboBox7 count = 0") << "an earlier list was reloaded";
}

TEST_F(FileFaults, AMissingPictureIsReportedAndTheHoleRowPanelKeepsWorking) {
    fs::remove(path("ris/2_1.bmp"));
    const Outcome out = play(
        "set Form2.Edit3a 147\n"
        "pick Form2.ComboBox2 1\n"
        "click Form2.RadioGroup1 1\n"
        "click Form2.RadioGroup1 0\n"
        "print Form2.Image2 picture\n");
    ASSERT_FALSE(out.crashed) << out.text();
    ASSERT_EQ(out.errors(), 1) << out.text();
    EXPECT_NE(out.text().find("2_1.bmp"), std::string::npos) << out.text();
    EXPECT_TRUE(out.has("Form2.Image2 picture = \"ris/1a.bmp\"")) << out.text();
}

// ---------------------------------------------------------------- big and damaged files

// Tables past the limits (4 MB, 20,000 lines, a line of 16 KB) are refused
// at once with the reason, the lists keep their items, and a table just
// within them loads.
// Whatever is saved opens again: a long text of the bill of materials is
// saved and opened; one too long for the reader is refused before the write
// with the field named, the old file kept; at exit that window keeps only its
// recent files, and the other windows come back at the next start.
TEST_F(FileFaults, WhatIsSavedOpensAgainAndAWindowTooBigLeavesTheSessionWhole) {
    std::string longText, tooLong;
    for (int i = 0; i < 600'000; ++i) longText += "Ж";
    for (int i = 0; i < 2'200'000; ++i) tooLong += "Ж";
    Outcome out = play(
        "click Form1.N20\n"
        "set Form5.RichEdit1 \"" +
        longText +
        "\"\n"
        "savecalc Form5 big.vcalc\n"
        "set Form5.RichEdit1 \"x\"\n"
        "opencalc Form5 big.vcalc\n"
        "print Form5.RichEdit1 count\n"
        "set Form5.RichEdit1 \"" +
        tooLong +
        "\"\n"
        "savecalc Form5 big.vcalc\n"
        "set Form2.Edit3a \"150\"\n"
        "close Form1\n");
    ASSERT_FALSE(out.crashed) << out.text();
    const std::string saved = ReadFile(path("big.vcalc"));
    EXPECT_NE(saved.find(longText), std::string::npos);
    const std::string largest =
        " (не более 4194304 байт); больше всего места занимает поле "
        "RichEdit1 (2200000 символов)";
    const std::string tooBig =
        "4400328 байт данных окна больше, чем вмещает файл расчета" + largest;
    // The session is called what it is.
    const std::string tooBigForSession =
        "4400328 байт данных окна больше, чем вмещает сеанс для одного окна" + largest;
    EXPECT_EQ(out.text(),
              "message confirmation \"Данные окна «Ведомость материалов » изменены и не "
              "сохранены в файл расчета. Открыть «big.vcalc» вместо них?\" -> yes\n"
              "Form5.RichEdit1 count = 1\n"
              "message error \"Расчет не сохранен в «big.vcalc»: " +
                  tooBig +
                  ". Сократите текст поля и сохраните снова.\"\n"
                  "message warning \"Данные окна «Ведомость материалов » не сохранены в сеансе: " +
                  tooBigForSession + ". Данные остальных окон сохранены.\"\n");
    EXPECT_EQ(ReadFile(path("big.vcalc")), saved);

    out = play("print Form2.Edit3a\nprint Form5.CalcRecent1\n");
    EXPECT_EQ(out.text(), "Form2.Edit3a = \"150\"\nForm5.CalcRecent1 = \"1 big.vcalc\"\n");
}

TEST_F(FileFaults, TablesPastTheLimitsAreRefusedWithTheReason) {
    const Outcome before = play("tab Form1.TabSheet2\nprint Form1.ComboBox4 count\n");
    ASSERT_EQ(before.lines.size(), 1u) << before.text();
    const struct {
        std::string bytes;
        std::string why;
    } cases[] = {
        {std::string(50'000'000, 'x'), "Файл больше 4194304 байт, такой большой файл не читается"},
        {"7850\r\n" + std::string(20'000, 'x') + "\r\n",
         "Строка 2 длиннее 16384 байт, такой файл таблицы не читается"},
        {[] {
             std::string many;
             for (size_t i = 0; i <= kMaxTableLines; ++i) many += "1\r\n";
             return many;
         }(),
         "В файле больше 20000 строк, такой большой файл таблицы не читается"},
    };
    for (const auto &c : cases) {
        WriteFile(path("tabl/list.tbf"), c.bytes);
        const Outcome out = play(
            "tab Form1.TabSheet2\n"
            "print Form1.ComboBox4 count\n");
        ASSERT_FALSE(out.crashed) << out.text();
        // The list keeps what it had (nothing: this is the first load).
        EXPECT_EQ(out.lines, (std::vector<std::string>{openError("tabl/list.tbf", c.why),
                                                       "Form1.ComboBox4 count = 0"}))
            << c.why;
    }
    // The largest table within the limits.
    std::string full;
    const std::string line =
        "\xD1\xF2\xE0\xEB\xFC 12\xD5"
        "18\xCD"
        "10\xD2 \xC3\xCE\xD1\xD2 5632-2014 \xB9 1\r\n";
    while (full.size() + line.size() <= kMaxTableBytes &&
           full.size() / line.size() < kMaxTableLines)
        full += line;
    WriteFile(path("tabl/list.tbf"), full);
    const Outcome out = play("tab Form1.TabSheet2\nprint Form1.ComboBox4 count\n");
    EXPECT_EQ(out.lines, std::vector<std::string>{"Form1.ComboBox4 count = " +
                                                  std::to_string(full.size() / line.size())});
}

// A pipe or a device where a table should be is refused without waiting
// for it (a pipe would block the open, a device never ends).
TEST_F(FileFaults, APipeOrADeviceWhereATableShouldBeIsRefusedWithoutWaiting) {
    const std::string why =
        "Это не обычный файл (канал, устройство или сокет), такой файл не читается";
    fs::remove(path("tabl/list.tbf"));
    ASSERT_EQ(mkfifo(path("tabl/list.tbf").c_str(), 0644), 0);
    Outcome out = play("tab Form1.TabSheet2\n");
    ASSERT_FALSE(out.crashed) << "hung or crashed: " << out.text();
    EXPECT_EQ(out.lines, std::vector<std::string>{openError("tabl/list.tbf", why)});

    fs::remove(path("tabl/list.tbf"));
    fs::create_symlink("/dev/zero", path("tabl/list.tbf"));
    out = play("tab Form1.TabSheet2\n");
    ASSERT_FALSE(out.crashed) << "hung or crashed: " << out.text();
    EXPECT_EQ(out.lines, std::vector<std::string>{openError("tabl/list.tbf", why)});

    // A hole-layout picture.
    fs::remove(path("ris/2_1.bmp"));
    ASSERT_EQ(mkfifo(path("ris/2_1.bmp").c_str(), 0644), 0);
    out = play("set Form2.Edit3a 147\npick Form2.ComboBox2 1\nclick Form2.RadioGroup1 1\n");
    ASSERT_FALSE(out.crashed) << "hung or crashed: " << out.text();
    EXPECT_EQ(out.lines,
              std::vector<std::string>{"message error " +
                                       Q("Cannot open file \"ris/2_1.bmp\". " + why + ".")});
}

// The second file of a pair cannot be written: the first stays as it was
// too, and the message says so.
TEST_F(FileFaults, AReadOnlyValuesFileLeavesBothFilesOfThePairAsTheyWere) {
    if (!CanDropPrivileges()) GTEST_SKIP() << "no user to run the save without write access";
    chmod(path("tabl").c_str(), 0777);
    chmod(path("tabl/list.tbf").c_str(), 0666);
    chmod(path("tabl/list_m.tbf").c_str(), 0444);
    const Kept kept = keep({"tabl/list.tbf", "tabl/list_m.tbf"});
    const Outcome out = play(
        "tab Form1.TabSheet8\n"
        "pick Form1.ComboBox24 3\n"
        "pick Form1.ComboBox25 1\n"
        "click Form1.SpeedButton1\n",
        true);
    ASSERT_FALSE(out.crashed) << out.text();
    EXPECT_EQ(out.lines, std::vector<std::string>{
                             createError("tabl/list_m.tbf", "Permission denied. " + kPairKept)});
    expectKept(kept);
}

// The window position is written through a fresh temporary file: a link
// where the old fixed name was is left alone.
TEST_F(FileFaults, ClosingDoesNotWriteThroughALinkBesideThePositionFile) {
    const std::string names = ReadFile(path("tabl/list.tbf"));
    fs::create_symlink("tabl/list.tbf", path("Filedate.prn.tmp"));
    const Outcome out = play("move Form1 10 20\nclose Form1\n");
    ASSERT_FALSE(out.crashed) << out.text();
    EXPECT_EQ(out.lines, std::vector<std::string>{});
    EXPECT_EQ(ReadFile(path("tabl/list.tbf")), names);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("Filedate.prn"))));
    EXPECT_EQ(ReadFile(path("Filedate.prn")), "position\r\n10\r\n20");
}

// A list read only in part (up to a NUL byte, or with a byte the code page
// does not have) is never saved over its file.
struct PartialCase {
    const char *file;
    std::string bytes;
    const char *why;
    const char *script;
    const char *name;
};

class PartlyReadTable : public FileFaults, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(PartlyReadTable, IsNeverSavedOver) {
    const PartialCase &p = GetParam();
    std::string bytes = p.bytes;
    if (bytes.empty()) {  // a NUL in line 5 of the real file
        bytes = ReadFile(path(p.file));
        size_t at = 0;
        for (int line = 1; line < 5; ++line) at = bytes.find("\r\n", at) + 2;
        bytes[at + 1] = '\0';
    }
    WriteFile(path(p.file), bytes);
    const std::string values = ReadFile(path("tabl/list_m.tbf"));
    const Outcome out = play(p.script);
    ASSERT_FALSE(out.crashed) << out.text();
    EXPECT_EQ(out.lines, (std::vector<std::string>{
                             "message error " +
                             Q("Файл \"" + path(p.file) + "\" прочитан не полностью: " + p.why +
                               ". Чтобы не потерять остальное, файл не перезаписан.")}));
    EXPECT_EQ(ReadFile(path(p.file)), bytes);
    EXPECT_EQ(ReadFile(path("tabl/list_m.tbf")), values);
}

const char *const kAddToBase3 =
    "tab Form1.TabSheet8\npick Form1.ComboBox24 3\nset Form1.Edit10 Новая\nset Form1.Edit11 "
    "1\nclick Form1.BitBtn3\n";

INSTANTIATE_TEST_SUITE_P(
    Tables, PartlyReadTable,
    ::testing::Values(
        PartialCase{"tabl/list.tbf", "", "в строке 5 нулевой байт, дальше файл не прочитан",
                    kAddToBase3, "NulInLine5"},
        PartialCase{"tabl/list_m.tbf",
                    "7850\r\n78\x98"
                    "0\r\n",
                    "в строке 2 байт 0x98, которого нет в кодировке Windows-1251", kAddToBase3,
                    "UnassignedByte"},
        PartialCase{
            "tabl/Gosty truba.txt", "", "в строке 5 нулевой байт, дальше файл не прочитан",
            "pick Form5.ComboBox1 3\nset Form5.ComboBox2 \"Труба 57х3,5\"\nclick Form5.Button2\n",
            "DesignationList"}),
    [](const ::testing::TestParamInfo<PartialCase> &info) { return std::string(info.param.name); });

// Another program (or a second copy of this one) changed the files after
// they were loaded: the save writes nothing, says so, and loads the lists
// again so that the user sees what the files hold now.
TEST_F(FileFaults, FilesChangedOutsideAreNotSavedOverAndTheListsAreLoadedAgain) {
    const std::string names = ReadFile(path("tabl/list.tbf"));
    const std::string kinds = ReadFile(path("tabl/Gosty truba.txt"));
    const Outcome out = play(
        "tab Form1.TabSheet8\n"
        "pick Form1.ComboBox24 3\n"
        "print Form1.ComboBox25 count\n"
        "!append tabl/list.tbf Чужая\n"
        "!append tabl/list_m.tbf 1000\n"
        "set Form1.Edit10 Новая\n"
        "set Form1.Edit11 1\n"
        "click Form1.BitBtn3\n"
        "print Form1.ComboBox25 count\n"
        "pick Form5.ComboBox1 3\n"
        "print Form5.ComboBox2 count\n"
        "!append \"tabl/Gosty truba.txt\" Чужая\n"
        "set Form5.ComboBox2 Новая\n"
        "click Form5.Button2\n"
        "print Form5.ComboBox2 count\n");
    ASSERT_FALSE(out.crashed) << out.text();
    ASSERT_EQ(out.lines.size(), 6u) << out.text();
    const auto count = [](const std::string &line) {
        return std::stoi(line.substr(line.rfind(' ') + 1));
    };
    EXPECT_EQ(
        out.lines[1],
        "message error " + Q("Файл \"" + path("tabl/list.tbf") +
                             "\" изменён другой программой после загрузки: изменение не записано, "
                             "списки базы загружены из файла заново."));
    EXPECT_EQ(count(out.lines[2]), count(out.lines[0]) + 1) << "the other program's line shows";
    EXPECT_EQ(out.lines[4], "message error " +
                                Q("Файл \"" + path("tabl/Gosty truba.txt") +
                                  "\" изменён другой программой после загрузки: материал в базу не "
                                  "добавлен, список загружен из файла заново."));
    EXPECT_EQ(count(out.lines[5]), count(out.lines[3]) + 1);
    EXPECT_EQ(ReadFile(path("tabl/list.tbf")), names + "\xD7\xF3\xE6\xE0\xFF\r\n");
    EXPECT_EQ(ReadFile(path("tabl/Gosty truba.txt")), kinds + "\xD7\xF3\xE6\xE0\xFF\r\n");
}

struct DamagedPosition {
    const char *bytes;
    size_t size;
    const char *name;
    const char *quoted = nullptr;  // the text the message quotes, where it is plain
};

class DamagedPositionFile : public FileFaults,
                            public ::testing::WithParamInterface<DamagedPosition> {};

// A position file that does not hold two integers: the error box at start,
// the designed position, working reference lists, and a good file at close.
TEST_P(DamagedPositionFile, IsReportedAndRewrittenAtClose) {
    const DamagedPosition &d = GetParam();
    WriteFile(path("Filedate.prn"), std::string(d.bytes, d.size));
    const Outcome out = play(
        "expect Form1 left 351\n"
        "expect Form1 top 229\n"
        "tab Form1.TabSheet2\n"
        "close Form1\n");
    ASSERT_FALSE(out.crashed) << out.text();
    ASSERT_EQ(out.lines.size(), 1u) << out.text();
    EXPECT_EQ(out.lines[0].rfind("message error \"'", 0), 0u) << out.lines[0];
    EXPECT_NE(out.lines[0].find("' is not a valid integer value.\""), std::string::npos)
        << out.lines[0];
    if (d.quoted) {
        EXPECT_EQ(out.lines[0], "message error " + Q(std::string("'") + d.quoted +
                                                     "' is not a valid integer value."));
    }
    EXPECT_EQ(ReadFile(path("Filedate.prn")), "position\r\n351\r\n229");
}

const char kJunk[] = "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe\x80\x98\x01";

INSTANTIATE_TEST_SUITE_P(
    Position, DamagedPositionFile,
    ::testing::Values(DamagedPosition{"position\r\nabc\r\n229", 18, "LetterOnLine2", "abc"},
                      DamagedPosition{"", 0, "Empty"},
                      DamagedPosition{"position\r\n", 10, "OneLine"},
                      DamagedPosition{kJunk, sizeof kJunk - 1, "BinaryJunk"},
                      DamagedPosition{"position\r\n99999999999\r\n1", 24, "Overflow"}),
    [](const ::testing::TestParamInfo<DamagedPosition> &info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------- attacks

// What a hostile or unlucky user does to the files a session reads and
// writes, one row each: the files as the row leaves them, the session, and
// what the program must say. Every file the row names stays as it was.
struct SessionAttack {
    const char *name;
    void (*prepare)(const std::string &dir);
    std::string script;
    // The lines the session prints; "DIR/" stands for the working directory
    // and "PID/" for the test's own process.
    std::vector<std::string> lines;
    std::vector<const char *> kept;  // files left as they were
    bool unprivileged = false;       // the session runs as the user "nobody"
};

class AttackedSession : public FileFaults, public ::testing::WithParamInterface<SessionAttack> {};

TEST_P(AttackedSession, IsHeld) {
    const SessionAttack &a = GetParam();
    a.prepare(dir_);
    std::vector<std::pair<std::string, fs::file_type>> kinds;
    Kept kept;
    for (const char *rel : a.kept) {
        kinds.emplace_back(rel, fs::symlink_status(path(rel)).type());
        if (fs::is_regular_file(fs::symlink_status(path(rel))))
            kept.emplace_back(rel, ReadFile(path(rel)));
    }
    if (a.unprivileged && !CanDropPrivileges()) GTEST_SKIP() << "no user to run the session as";
    const Outcome out = play(a.script, a.unprivileged);
    ASSERT_FALSE(out.crashed) << out.text();
    std::vector<std::string> want;
    for (std::string line : a.lines) {
        for (size_t at; (at = line.find("DIR/")) != std::string::npos;) line.replace(at, 4, dir_);
        for (size_t at; (at = line.find("PID/")) != std::string::npos;)
            line.replace(at, 4, std::to_string(getpid()));
        want.push_back(line);
    }
    EXPECT_EQ(out.lines, want) << out.text();
    expectKept(kept);
    for (const auto &[rel, kind] : kinds)
        EXPECT_EQ(fs::symlink_status(path(rel)).type(), kind) << rel;
}

const std::string kNotRegular =
    "Это не обычный файл (канал, устройство или сокет), такой файл не перезаписывается.";

// A table of n lines (names or values).
std::string Lines(size_t n, const std::string &line) {
    std::string all;
    for (size_t i = 0; i < n; ++i) all += line + "\r\n";
    return all;
}

const std::string kLong(kMaxTableLineBytes + 1, 'x');
const std::string kLongShown = std::string(60, 'x') + "…";

INSTANTIATE_TEST_SUITE_P(
    Files, AttackedSession,
    ::testing::Values(
        // The position file and the report: a pipe, a device, a dangling link.
        SessionAttack{
            "PositionFileIsAPipe",
            [](const std::string &dir) { mkfifo((dir + "Filedate.prn").c_str(), 0644); },
            "close Form1\n",
            {"message error \"Cannot open file \\\"DIR/Filedate.prn\\\". Это не обычный "
             "файл (канал, устройство или сокет), такой файл не читается.\"",
             "message error \"Cannot create file \\\"DIR/Filedate.prn\\\". " + kNotRegular + "\""},
            {"Filedate.prn"}},
        SessionAttack{
            "PositionFileIsALinkToADevice",
            [](const std::string &dir) {
                // A device node of the test's own (a pipe where nodes cannot
                // be made), never a system one.
                const std::string node = dir + "device";
                if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    mkfifo(node.c_str(), 0644);
                fs::create_symlink(node, dir + "Filedate.prn");
            },
            "close Form1\n",
            {"message error \"Cannot open file \\\"DIR/Filedate.prn\\\". Это не обычный "
             "файл (канал, устройство или сокет), такой файл не читается.\"",
             "message error \"Cannot create file \\\"DIR/Filedate.prn\\\". " + kNotRegular + "\""},
            {"Filedate.prn"}},
        SessionAttack{"PositionFileIsADanglingLink",
                      [](const std::string &dir) {
                          fs::create_symlink("gone/Filedate.prn", dir + "Filedate.prn");
                      },
                      "close Form1\n",
                      {"message error \"Cannot create file \\\"DIR/Filedate.prn\\\". Это ссылка на "
                       "несуществующий файл, запись через неё не выполняется.\""},
                      {"Filedate.prn"}},
        SessionAttack{
            "ReportOverAPipe",
            [](const std::string &dir) { mkfifo((dir + "report.rtf").c_str(), 0644); },
            "saveas report.rtf\nclick Form5.N2\n",
            {"saveas \"report.rtf\"",
             "message error \"Cannot create file \\\"DIR/report.rtf\\\". " + kNotRegular + "\""},
            {"report.rtf"}},
        // Another copy of the program holds the lock of a table folder that
        // may be written but not listed: the save waits, then is refused.
        SessionAttack{"LockedFolderWithoutReadPermission",
                      [](const std::string &dir) {
                          char host[256] = {};
                          gethostname(host, sizeof host - 1);
                          WriteFile(dir + "tabl/.veltra-write.lock",
                                    std::to_string(getpid()) + " " + host + "\n");
                          chmod((dir + "tabl").c_str(), 0333);
                      },
                      "tab Form1.TabSheet8\npick Form1.ComboBox24 3\nset Form1.Edit10 Новая\n"
                      "set Form1.Edit11 1\nclick Form1.BitBtn3\n",
                      {"message error \"Cannot create file \\\"DIR/tabl/list.tbf\\\". В эту папку "
                       "сейчас записывает другая копия программы (процесс PID/, файл блокировки "
                       "\\\"DIR/tabl/.veltra-write.lock\\\"): изменение не записано, повторите его "
                       "позже. Оба файла таблицы оставлены без изменений.\""},
                      {"tabl/list.tbf", "tabl/list_m.tbf"},
                      true},
        // A lock left by a killed run in a folder the user may not write:
        // it cannot be broken, and the save says why at once.
        SessionAttack{"StaleLockInAReadOnlyFolder",
                      [](const std::string &dir) {
                          const pid_t dead = fork();
                          if (dead == 0) _exit(0);
                          waitpid(dead, nullptr, 0);
                          char host[256] = {};
                          gethostname(host, sizeof host - 1);
                          WriteFile(dir + "tabl/.veltra-write.lock",
                                    std::to_string(dead) + " " + host + "\n");
                          chmod((dir + "tabl").c_str(), 0555);
                      },
                      "tab Form1.TabSheet8\npick Form1.ComboBox24 3\nset Form1.Edit10 Новая\n"
                      "set Form1.Edit11 1\nclick Form1.BitBtn3\n",
                      {"message error \"Cannot create file \\\"DIR/tabl/list.tbf\\\". Permission "
                       "denied. Оба файла таблицы оставлены без изменений.\""},
                      {"tabl/list.tbf", "tabl/list_m.tbf", "tabl/.veltra-write.lock"},
                      true},
        // Lists the loader would refuse are not written.
        SessionAttack{
            "AddToAFullTable",
            [](const std::string &dir) {
                WriteFile(dir + "tabl/list.tbf", Lines(kMaxTableLines, "Name"));
                WriteFile(dir + "tabl/list_m.tbf", Lines(kMaxTableLines, "1"));
            },
            "tab Form1.TabSheet8\npick Form1.ComboBox24 3\nset Form1.Edit10 Новая\n"
            "set Form1.Edit11 1\nclick Form1.BitBtn3\nprint Form1.ComboBox25 count\n",
            {"message error \"В таблице \\\"DIR/tabl/list.tbf\\\" было бы 20001 строка, а "
             "файл таблицы может содержать не больше 20000: изменение не записано, файл "
             "не изменён.\"",
             "Form1.ComboBox25 count = 20000"},
            {"tabl/list.tbf", "tabl/list_m.tbf"}},
        SessionAttack{
            "LongEntryInTheEditor",
            [](const std::string &) {},
            "tab Form1.TabSheet8\npick Form1.ComboBox24 3\nprint Form1.ComboBox25 count\n"
            "set Form1.Edit10 " +
                kLong + "\nset Form1.Edit11 1\nclick Form1.BitBtn3\nprint Form1.ComboBox25 count\n",
            {"Form1.ComboBox25 count = 18",
             "message error \"Текст «" + kLongShown +
                 "» занимает 16385 байт, а строка таблицы \\\"DIR/tabl/list.tbf\\\" может "
                 "быть не длиннее 16384 байт: изменение не записано, файл не изменён.\"",
             "Form1.ComboBox25 count = 18"},
            {"tabl/list.tbf", "tabl/list_m.tbf"}},
        SessionAttack{"LongEntryInTheBill",
                      [](const std::string &) {},
                      "pick Form5.ComboBox1 3\nset Form5.ComboBox2 " + kLong +
                          "\nclick Form5.Button2\nprint Form5.ComboBox2 count\n",
                      {"message error \"Текст «" + kLongShown +
                           "» занимает 16385 байт, а строка таблицы \\\"DIR/tabl/Gosty "
                           "truba.txt\\\" может быть не длиннее 16384 байт: изменение не записано, "
                           "файл не изменён.\"",
                       "Form5.ComboBox2 count = 16"},
                      {"tabl/Gosty truba.txt"}},
        // A pair out of step (a line added to one file by hand, or a junk
        // line at its end) is reported at load and never saved on.
        SessionAttack{"PairOutOfStep",
                      [](const std::string &dir) {
                          WriteFile(dir + "tabl/list.tbf",
                                    ReadFile(dir + "tabl/list.tbf") + "Extra\r\n");
                      },
                      "tab Form1.TabSheet8\npick Form1.ComboBox24 3\nset Form1.Edit10 Новая\n"
                      "set Form1.Edit11 1\nclick Form1.BitBtn3\n",
                      {"message warning \"В файле \\\"DIR/tabl/list.tbf\\\" 19 строк, а в файле "
                       "\\\"DIR/tabl/list_m.tbf\\\" 18: строки названий и значений этой базы не "
                       "соответствуют друг другу. Изменения базы не будут записаны, пока файлы не "
                       "исправлены.\"",
                       "message error \"В файле \\\"DIR/tabl/list.tbf\\\" 19 строк, а в файле "
                       "\\\"DIR/tabl/list_m.tbf\\\" 18: строки названий и значений этой базы не "
                       "соответствуют друг другу: изменение не записано.\""},
                      {"tabl/list.tbf", "tabl/list_m.tbf"}},
        SessionAttack{"TrailingJunkLine",
                      [](const std::string &dir) {
                          WriteFile(dir + "tabl/list_m.tbf",
                                    ReadFile(dir + "tabl/list_m.tbf") + " \x1A");
                      },
                      "tab Form1.TabSheet8\npick Form1.ComboBox24 3\nset Form1.Edit10 Новая\n"
                      "set Form1.Edit11 1\nclick Form1.BitBtn3\n",
                      {"message warning \"В файле \\\"DIR/tabl/list.tbf\\\" 18 строк, а в файле "
                       "\\\"DIR/tabl/list_m.tbf\\\" 19: строки названий и значений этой базы не "
                       "соответствуют друг другу. Изменения базы не будут записаны, пока файлы не "
                       "исправлены.\"",
                       "message error \"В файле \\\"DIR/tabl/list.tbf\\\" 18 строк, а в файле "
                       "\\\"DIR/tabl/list_m.tbf\\\" 19: строки названий и значений этой базы не "
                       "соответствуют друг другу: изменение не записано.\""},
                      {"tabl/list.tbf", "tabl/list_m.tbf"}},
        // Tables saved in another encoding say what was found.
        SessionAttack{
            "Utf8Table",
            [](const std::string &dir) { WriteFile(dir + "tabl/list.tbf", "Сталь\r\nМедь\r\n"); },
            "tab Form1.TabSheet2\n",
            {"message error \"Cannot open file \\\"DIR/tabl/list.tbf\\\". Файл записан в "
             "кодировке UTF-8, а файлы таблиц программы хранятся в кодировке "
             "Windows-1251; сохраните его в этой кодировке.\""},
            {"tabl/list.tbf"}},
        SessionAttack{
            "Utf16TableIsNotSavedOver",
            [](const std::string &dir) {
                WriteFile(dir + "tabl/shk_r.tbf",
                          std::string("\xFF\xFES\0t\0e\0e\0l\0\r\0\n\0", 16));
            },
            "tab Form1.TabSheet8\npick Form1.ComboBox24 4\nset Form1.Edit10 Новая\n"
            "set Form1.Edit11 1\nclick Form1.BitBtn3\n",
            {"message error \"Cannot open file \\\"DIR/tabl/shk_r.tbf\\\". Файл записан в "
             "кодировке "
             "UTF-16, а файлы таблиц программы хранятся в кодировке Windows-1251; сохраните его "
             "в этой кодировке.\"",
             "message error \"Список не был загружен из файла \\\"DIR/tabl/shk_r.tbf\\\", запись в "
             "этот файл отменена.\""},
            {"tabl/shk_r.tbf", "tabl/shk_m.tbf"}}),
    [](const ::testing::TestParamInfo<SessionAttack> &info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace veltra
