// The file writer under faults: every step of a write failing, the process
// killed at every step, links and left-over temporary files in the folder.
// The hook of the file layer makes a chosen step fail (or end the process),
// so each instant of a write is reached on purpose.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/Files.h"
#include "tables/TableFile.h"
#include "tests/support/TempDir.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string Read(const std::string &path) { return ReadBytes(path); }
void Write(const std::string &path, const std::string &bytes) { WriteBytes(path, bytes); }

// Fails (or ends the process at) the n-th step of the writes that follow.
class StepFault {
public:
    StepFault(int n, int err, bool kill = false) {
        SetFileFaultHook([this, n, err, kill](FileStep, const std::string &) {
            if (++steps_ != n) return 0;
            if (kill) _exit(9);
            hit_ = true;
            return err;
        });
    }
    ~StepFault() { SetFileFaultHook(nullptr); }
    bool hit() const { return hit_; }
    int steps() const { return steps_; }

private:
    int steps_ = 0;
    bool hit_ = false;
};

class FileLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        fs::create_directory(dir_ + "tabl");
        Write(dir_ + "tabl/list.tbf", kOldNames);
        Write(dir_ + "tabl/list_m.tbf", kOldValues);
    }
    void TearDown() override { SetFileFaultHook(nullptr); }

    // Saves the new pair as the table editor does, over what a load saw.
    void SavePair() {
        LoadedTable names = LoadTableStamped(dir_, "tabl\\list.tbf");
        LoadedTable values = LoadTableStamped(dir_, "tabl\\list_m.tbf");
        SaveTables(dir_,
                   {{"tabl\\list.tbf", &kNewNames, &names.stamp},
                    {"tabl\\list_m.tbf", &kNewValues, &values.stamp}},
                   nullptr);
    }

    // "old", "new" or a description of a mixed state. Reads the way the
    // program does, so an interrupted write is finished first.
    std::string PairState() {
        const Lines names = LoadTable(dir_, "tabl\\list.tbf");
        const Lines values = LoadTable(dir_, "tabl\\list_m.tbf");
        if (names == Lines{"Сталь", "Медь"} && values == Lines{"7850", "8900"}) return "old";
        if (names == kNewNames && values == kNewValues) return "new";
        return "mixed: " + std::to_string(names.size()) + " names, " +
               std::to_string(values.size()) + " values";
    }

    std::set<std::string> Entries() {
        std::set<std::string> out;
        for (const auto &e : fs::directory_iterator(dir_ + "tabl"))
            out.insert(e.path().filename().string());
        return out;
    }

    const std::string kOldNames = "\xD1\xF2\xE0\xEB\xFC\r\n\xCC\xE5\xE4\xFC\r\n";
    const std::string kOldValues = "7850\r\n8900\r\n";
    const Lines kNewNames = {"Сталь", "Медь", "Латунь"};
    const Lines kNewValues = {"7850", "8900", "8500"};
    const std::set<std::string> kPair = {"list.tbf", "list_m.tbf"};
    TempDir tmp_{"files"};
    const std::string dir_ = tmp_.path();
};

// Every step of a pair write failing in turn (an I/O error, a full disk):
// the write either reports the file that failed, and both files stay old,
// or (a step after the commit) goes through, and both are new.
TEST_F(FileLayer, APairWriteFailingAtAnyStepLeavesBothFilesOldOrBothNew) {
    for (const int err : {EIO, ENOSPC}) {
        for (int n = 1;; ++n) {
            Write(dir_ + "tabl/list.tbf", kOldNames);
            Write(dir_ + "tabl/list_m.tbf", kOldValues);
            std::string error;
            bool hit;
            {
                StepFault fault(n, err);
                try {
                    SavePair();
                } catch (const FileError &e) {
                    error = e.what();
                }
                hit = fault.hit();
            }
            if (!hit) break;  // past the last step
            const std::string state = PairState();
            if (error.empty()) {
                EXPECT_EQ(state, "new") << "step " << n;
            } else {
                EXPECT_EQ(state, "old") << "step " << n << ": " << error;
                EXPECT_EQ(error.rfind("Cannot create file \"" + dir_ + "tabl/", 0), 0u) << error;
                EXPECT_NE(error.find(SystemErrorText(err) +
                                     ". Оба файла таблицы оставлены без изменений"),
                          std::string::npos)
                    << error;
            }
            EXPECT_EQ(Entries(), kPair) << "step " << n;
        }
    }
}

// The process killed at every step of a pair write: the next load finds
// both files old or both new, and the next save leaves nothing behind.
TEST_F(FileLayer, APairWriteKilledAtAnyStepLeavesBothFilesOldOrBothNew) {
    std::set<std::string> states;
    for (int n = 1;; ++n) {
        Write(dir_ + "tabl/list.tbf", kOldNames);
        Write(dir_ + "tabl/list_m.tbf", kOldValues);
        const pid_t pid = fork();
        if (pid == 0) {
            StepFault fault(n, 0, true);
            try {
                SavePair();
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "step " << n;
        const std::string state = PairState();
        states.insert(state);
        EXPECT_TRUE(state == "old" || state == "new") << "killed at step " << n << ": " << state;
        SaveTable(dir_, "tabl\\other.tbf", {"x"});  // any later save in the folder
        fs::remove(dir_ + "tabl/other.tbf");
        EXPECT_EQ(Entries(), kPair) << "killed at step " << n;
        if (WEXITSTATUS(status) == 0) break;  // not killed: past the last step
        ASSERT_EQ(WEXITSTATUS(status), 9) << "step " << n;
    }
    // Kills before the commit keep the old pair, after it give the new one.
    EXPECT_EQ(states, (std::set<std::string>{"old", "new"}));
}

// A link where a temporary name might be expected is never written through,
// and temporary files left by a killed program are removed by the next save
// in their folder (those of a running program are not).
TEST_F(FileLayer, TemporaryFilesAreFreshAndStaleOnesAreRemoved) {
    const std::string tabl = dir_ + "tabl/";
    ASSERT_EQ(symlink("list.tbf", (tabl + "x.tbf.tmp").c_str()), 0);
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string stale = ".veltra-" + std::to_string(dead) + "-1-00.tmp";
    const std::string running = ".veltra-" + std::to_string(getppid()) + "-1-00.tmp";
    Write(tabl + stale, "half");
    Write(tabl + running, "busy");
    SaveTable(dir_, "tabl\\x.tbf", {"новое"});
    EXPECT_EQ(Read(tabl + "x.tbf"), "\xED\xEE\xE2\xEE\xE5\r\n");
    EXPECT_EQ(Read(tabl + "list.tbf"), kOldNames);
    struct stat st;
    ASSERT_EQ(lstat((tabl + "x.tbf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_FALSE(fs::exists(tabl + stale));
    EXPECT_TRUE(fs::exists(tabl + running));
}

// A table that changed after it was loaded, or was loaded only in part, is
// not written over.
TEST_F(FileLayer, ASaveChecksTheFileIsStillWhatWasLoaded) {
    LoadedTable names = LoadTableStamped(dir_, "tabl\\list.tbf");
    LoadedTable values = LoadTableStamped(dir_, "tabl\\list_m.tbf");
    const auto save = [&] {
        SaveTables(dir_,
                   {{"tabl\\list.tbf", &kNewNames, &names.stamp},
                    {"tabl\\list_m.tbf", &kNewValues, &values.stamp}},
                   nullptr);
    };
    // Same size, same modification time, other bytes: the hash tells.
    struct stat st;
    ASSERT_EQ(stat((dir_ + "tabl/list_m.tbf").c_str(), &st), 0);
    Write(dir_ + "tabl/list_m.tbf", "7851\r\n8900\r\n");
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir_ + "tabl/list_m.tbf").c_str(), times, 0), 0);
    try {
        save();
        ADD_FAILURE() << "no error";
    } catch (const FileChangedError &e) {
        EXPECT_EQ(e.path, dir_ + "tabl/list_m.tbf");
        EXPECT_EQ(std::string(e.what()),
                  "Файл \"" + dir_ + "tabl/list_m.tbf\" изменён другой программой после загрузки");
    }
    EXPECT_EQ(Read(dir_ + "tabl/list.tbf"), kOldNames);
    EXPECT_EQ(Read(dir_ + "tabl/list_m.tbf"), "7851\r\n8900\r\n");

    // Removed after the load: also a change.
    values = LoadTableStamped(dir_, "tabl\\list_m.tbf");
    fs::remove(dir_ + "tabl/list.tbf");
    EXPECT_THROW(save(), FileChangedError);
    EXPECT_FALSE(fs::exists(dir_ + "tabl/list.tbf"));

    // A save over its own last write goes through.
    Write(dir_ + "tabl/list.tbf", kOldNames);
    names = LoadTableStamped(dir_, "tabl\\list.tbf");
    std::vector<FileStamp> written;
    SaveTables(dir_, {{"tabl\\list.tbf", &kNewNames, &names.stamp}}, &written);
    SaveTables(dir_, {{"tabl\\list.tbf", &kNewNames, &written[0]}}, &written);
    EXPECT_EQ(LoadTable(dir_, "tabl\\list.tbf"), kNewNames);
}

}  // namespace
}  // namespace veltra
