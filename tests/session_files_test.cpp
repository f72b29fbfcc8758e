// The session file where runs meet: damaged sessions set aside one after
// another, two runs sharing a folder, and recent files that are gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CalcFiles.h"
#include "app/Form1.h"
#include "core/Services.h"
#include "strength/Form2.h"
#include "tests/support/TempDir.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;

// A program in a fresh copy of data/, with what it says recorded.
struct Program {
    std::vector<std::string> lines;
    RecordingServices services{[this](const std::string &l) { lines.push_back(l); }};
    App app{services, ','};
    Program() {
        app.ctx.quit = [] {};
        app.start();
    }
    // The user closes the main window: the session is kept.
    void close() { app.Form1->userClose(); }
    // The lines that speak of the session.
    std::vector<std::string> sessionLines() const {
        std::vector<std::string> out;
        for (const std::string &l : lines)
            if (l.find("сеанс") != std::string::npos) out.push_back(l);
        return out;
    }
};

class SessionFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp_.path().empty());
        // Into a folder the copy makes (copying into one that is there
        // fails on Windows).
        fs::copy(VELTRA_DATA_DIR, NativePath(dir_), fs::copy_options::recursive);
        fs::current_path(NativePath(dir_));
    }
    void TearDown() override { fs::current_path(here_); }

    std::string path(const std::string &rel) const { return dir_ + rel; }
    // The session files of other runs kept beside this one's.
    std::vector<std::string> keptCopies() const {
        std::vector<std::string> out;
        for (const auto &e : fs::directory_iterator(NativePath(dir_))) {
            const std::string name = Utf8Path(e.path().filename());
            if (name.rfind("session.2", 0) == 0) out.push_back(name);
        }
        return out;
    }

    TempDir tmp_{"session"};
    const std::string dir_ = tmp_.path() + "work" + kPathSeparator;
    const fs::path here_ = fs::current_path();
};

const std::string kWarning = "message warning ";

// Every damaged session keeps a name of its own: taken names (a file, a
// folder) are passed over, and a second damaged session leaves the first.
TEST_F(SessionFiles, EveryDamagedSessionIsKeptUnderANameOfItsOwn) {
    fs::create_directory(NativePath(path("session.damaged.txt")));
    WriteBytes(path("session.damaged.txt/note"), "a folder of the user's");
    WriteBytes(path("session.damaged-2.txt"), "an older damaged session");
    const std::string first = "Veltra session 1\nwindow Nope\n";
    WriteBytes(path("session.txt"), first);
    {
        Program run;
        ASSERT_EQ(run.sessionLines().size(), 1u);
        EXPECT_NE(run.sessionLines()[0].find("сохранен под именем «session.damaged-3.txt»"),
                  std::string::npos)
            << run.sessionLines()[0];
        run.close();
    }
    EXPECT_EQ(ReadBytes(path("session.damaged-3.txt")), first);
    EXPECT_EQ(ReadBytes(path("session.damaged-2.txt")), "an older damaged session");
    EXPECT_EQ(ReadBytes(path("session.damaged.txt/note")), "a folder of the user's");
    EXPECT_EQ(ReadBytes(path("session.txt")).rfind("Veltra session ", 0), 0u);

    const std::string second = "Veltra session 1\nwindow Form2\nComboBox4 = 1500\n";
    WriteBytes(path("session.txt"), second);
    Program again;
    ASSERT_EQ(again.sessionLines().size(), 1u);
    EXPECT_NE(again.sessionLines()[0].find("«session.damaged-4.txt»"), std::string::npos)
        << again.sessionLines()[0];
    EXPECT_EQ(ReadBytes(path("session.damaged-4.txt")), second);
    EXPECT_EQ(ReadBytes(path("session.damaged-3.txt")), first);

    // An empty one is named for what it is.
    WriteBytes(path("session.txt"), "");
    Program empty;
    ASSERT_EQ(empty.sessionLines().size(), 1u);
    EXPECT_NE(empty.sessionLines()[0].find("файл пуст, это не файл сеанса Veltra"),
              std::string::npos)
        << empty.sessionLines()[0];
}

// The calculation note kept with the session: the same for its damaged file.
TEST_F(SessionFiles, EveryDamagedNoteIsKeptUnderANameOfItsOwn) {
    fs::create_directory(NativePath(path("note.damaged.vnote")));
    WriteBytes(path("note.damaged.vnote/note"), "a folder of the user's");
    const std::string first = "not a note\n", second = "not a note either\n";
    WriteBytes(path("note.vnote"), first);
    {
        Program run;
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_NE(run.lines[0].find("«note.damaged-2.vnote»"), std::string::npos) << run.lines[0];
        run.close();
    }
    EXPECT_EQ(ReadBytes(path("note.damaged-2.vnote")), first);
    EXPECT_EQ(ReadBytes(path("note.damaged.vnote/note")), "a folder of the user's");
    WriteBytes(path("note.vnote"), second);
    Program again;
    ASSERT_EQ(again.lines.size(), 1u);
    EXPECT_NE(again.lines[0].find("«note.damaged-3.vnote»"), std::string::npos) << again.lines[0];
    EXPECT_EQ(ReadBytes(path("note.damaged-3.vnote")), second);
    EXPECT_EQ(ReadBytes(path("note.damaged-2.vnote")), first);
}

// Two runs in one folder, each with its own inputs: the one closed last
// finds the other's session written since it read its own and keeps it
// beside it, takes over its recent files, and the next start says so once.
TEST_F(SessionFiles, ASessionAnotherRunWroteMeanwhileIsKeptBesideIt) {
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "after an earlier session" : "the first session in the folder");
        fs::remove(NativePath(path("session.txt")));
        for (const std::string &name : keptCopies()) fs::remove(NativePath(path(name)));
        if (earlier) Program().close();

        auto a = std::make_unique<Program>();
        auto b = std::make_unique<Program>();
        a->app.Form2->ComboBox4.userSetText("1500");
        b->app.Form2->ComboBox4.userSetText("2000");
        b->services.queueDialogPath("drum.vcalc");
        b->app.calc->window("Form2")->CalcSave.userClick();
        b->close();
        const std::string theirs = ReadBytes(path("session.txt"));
        a->close();

        const std::vector<std::string> copies = keptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(path(copies[0])), theirs);
        const std::string ours = ReadBytes(path("session.txt"));
        EXPECT_NE(ours.find("ComboBox4 = \"1500\""), std::string::npos) << ours;
        EXPECT_NE(ours.find("recent " + RecordingServices::Quote(path("drum.vcalc"))),
                  std::string::npos)
            << ours;
        a.reset();
        b.reset();

        Program next;
        ASSERT_EQ(next.sessionLines().size(), 1u);
        EXPECT_EQ(next.sessionLines()[0].rfind(kWarning, 0), 0u);
        EXPECT_NE(next.sessionLines()[0].find("«" + copies[0] + "»"), std::string::npos)
            << next.sessionLines()[0];
        EXPECT_EQ(next.app.Form2->ComboBox4.text(), "1500");
        next.close();
        EXPECT_TRUE(Program().sessionLines().empty());
    }
}

// A recent file that is gone leaves the list when opening it fails.
TEST_F(SessionFiles, ARecentFileThatIsGoneLeavesTheList) {
    Program run;
    CalcWindow &w = *run.app.calc->window("Form2");
    run.services.queueDialogPath("drum.vcalc");
    w.CalcSave.userClick();
    run.services.queueDialogPath("holes.vcalc");
    w.CalcSave.userClick();
    ASSERT_EQ(w.recent.size(), 2u);
    fs::remove(NativePath(path("drum.vcalc")));
    run.lines.clear();
    w.recentItems[1]->userClick();
    EXPECT_EQ(run.lines,
              std::vector<std::string>{"message error " +
                                       RecordingServices::Quote("Файл «" + path("drum.vcalc") +
                                                                "» не найден: его удалили или "
                                                                "переименовали. Он убран из списка "
                                                                "последних расчетов.")});
    EXPECT_EQ(w.recent, std::vector<std::string>{path("holes.vcalc")});
    EXPECT_FALSE(w.recentItems[1]->visible());
}

}  // namespace
}  // namespace veltra
