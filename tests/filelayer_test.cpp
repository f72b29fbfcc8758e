// The file writer under faults: every step of a write failing, the process
// killed at every step, links and left-over temporary files in the folder.
// The hook of the file layer makes a chosen step fail (or end the process),
// so each instant of a write is reached on purpose.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/FileOps.h"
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
public:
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

// ---------------------------------------------------------------- attacks

// What a hostile or unlucky user does to the folder of a pair, one row each:
// the row sets the trap, plays the program's part and checks that every file
// is where it should be and that the message tells what happened.
struct Attack {
    const char *name;
    void (*run)(FileLayer &t);
};

class FileAttack : public FileLayer, public ::testing::WithParamInterface<Attack> {};

TEST_P(FileAttack, IsHeld) { GetParam().run(*this); }

// The message of the FileError that f throws ("" for none, "other" for
// another exception).
template <class F>
std::string ErrorOf(F &&f) {
    try {
        f();
    } catch (const FileChangedError &e) {
        return std::string("changed: ") + e.what();
    } catch (const FileError &e) {
        return e.what();
    } catch (...) {
        return "other";
    }
    return "";
}

bool Has(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// A journal as the program writes it, with the given names.
std::string Journal(const std::string &target, const std::string &temp,
                    const std::string &backup = "") {
    const auto field = [](const std::string &s) {
        return std::to_string(s.size()) + ":" + s + "\n";
    };
    return "veltra write journal 2\nforward\n" + field(target) + field(temp) + field(backup);
}

const char *const kTemp = ".veltra-999999-1-00000000000000ab.tmp";

// A journal planted in the folder (shared with others) names files outside
// it, through links or of other kinds: the next load refuses it with a
// message, touches none of them and sets the journal aside.
void PlantedJournals(FileLayer &t) {
    const std::string tabl = t.dir_ + "tabl/";
    fs::create_directory(t.dir_ + "outside");
    const std::string victim = t.dir_ + "outside/victim.tbf";
    const struct {
        std::string target, temp, why;
    } rows[] = {
        {victim, kTemp, "путь «" + victim + "» абсолютный"},
        {"../outside/victim.tbf", kTemp, "путь «../outside/victim.tbf» выходит из папки"},
        {"sub/list.tbf", kTemp, "путь «sub/list.tbf» ведёт в другую папку"},
        {"link.tbf", kTemp, "«link.tbf» — символическая ссылка"},
        {"notes.doc", kTemp, "«notes.doc» не файл таблицы программы"},
        {"list.tbf", "../outside/victim.tbf", "путь «../outside/victim.tbf» выходит из папки"},
        {"list.tbf", "list_m.tbf", "«list_m.tbf» не временный файл программы"},
    };
    ASSERT_EQ(symlink("../outside/victim.tbf", (tabl + "link.tbf").c_str()), 0);
    Write(tabl + "notes.doc", "notes");
    for (const auto &row : rows) {
        Write(victim, "victim");
        Write(tabl + kTemp, "planted");
        Write(tabl + ".veltra-write.journal", Journal(row.target, row.temp));
        const std::string error = ErrorOf([&] { LoadTable(t.dir_, "tabl\\list.tbf"); });
        EXPECT_EQ(error, "В папке \"" + t.dir_ +
                             "tabl\" найден журнал незавершённой записи, который программа не "
                             "выполняет: " +
                             row.why + ". Ни один файл не изменён, журнал переименован в \"" +
                             tabl + ".veltra-write.journal.refused\"")
            << row.target;
        EXPECT_EQ(Read(victim), "victim");
        EXPECT_EQ(Read(tabl + "list.tbf"), t.kOldNames);
        EXPECT_EQ(Read(tabl + "list_m.tbf"), t.kOldValues);
        EXPECT_EQ(Read(tabl + "notes.doc"), "notes");
        EXPECT_EQ(Read(tabl + kTemp), "planted");
        EXPECT_FALSE(fs::exists(tabl + ".veltra-write.journal"));
        // Set aside, it is told once: the next load reads the table.
        EXPECT_EQ(t.PairState(), "old");
    }
}

// Killed after the commit, then the folder is moved or copied: the move is
// finished where the folder now is, and a copy is finished in the copy
// without touching the original.
void MovedOrCopiedAfterAKill(FileLayer &t) {
    const auto killInTheMiddle = [&] {
        Write(t.dir_ + "tabl/list.tbf", t.kOldNames);
        Write(t.dir_ + "tabl/list_m.tbf", t.kOldValues);
        const pid_t pid = fork();
        if (pid == 0) {
            SetFileFaultHook([](FileStep step, const std::string &path) {
                if (step == FileStep::Rename && path.size() > 11 &&
                    path.substr(path.size() - 11) == "/list_m.tbf")
                    _exit(9);  // the names file replaced, the values file not yet
                return 0;
            });
            t.SavePair();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    };
    const auto state = [&](const std::string &dir) {
        const Lines names = LoadTable(dir, "list.tbf"), values = LoadTable(dir, "list_m.tbf");
        return std::to_string(names.size()) + "/" + std::to_string(values.size());
    };
    killInTheMiddle();
    fs::rename(t.dir_ + "tabl", t.dir_ + "moved");
    EXPECT_EQ(state(t.dir_ + "moved/"), "3/3");
    EXPECT_EQ(LoadTable(t.dir_ + "moved/", "list.tbf"), t.kNewNames);

    fs::rename(t.dir_ + "moved", t.dir_ + "tabl");
    killInTheMiddle();
    fs::copy(t.dir_ + "tabl", t.dir_ + "copy", fs::copy_options::recursive);
    const std::string originalValues = Read(t.dir_ + "tabl/list_m.tbf");
    EXPECT_EQ(state(t.dir_ + "copy/"), "3/3");
    EXPECT_EQ(Read(t.dir_ + "tabl/list_m.tbf"), originalValues) << "the original was written";
    EXPECT_TRUE(fs::exists(t.dir_ + "tabl/.veltra-write.journal"));
    EXPECT_EQ(t.PairState(), "new");
    EXPECT_EQ(t.Entries(), t.kPair);
}

// The folder's lock cannot be taken (no locks on a network share), or
// another run holds it: the pair is not written and the message says why.
// A lock left by a killed run is broken; the lock is held while the files
// are replaced and gone afterwards.
void NoLockNoWrite(FileLayer &t) {
    const std::string lock = t.dir_ + "tabl/.veltra-write.lock";
    SetFileFaultHook(
        [](FileStep step, const std::string &) { return step == FileStep::Lock ? ENOLCK : 0; });
    std::string error = ErrorOf([&] { t.SavePair(); });
    EXPECT_EQ(error, "Cannot create file \"" + t.dir_ +
                         "tabl/list.tbf\". Файл блокировки папки \"" + lock +
                         "\" не создан, а без блокировки запись не выполняется: " +
                         SystemErrorText(ENOLCK) + ". Оба файла таблицы оставлены без изменений");
    SetFileFaultHook(nullptr);
    EXPECT_EQ(t.PairState(), "old");

    char host[256] = {};
    gethostname(host, sizeof host - 1);
    Write(lock, std::to_string(getppid()) + " " + host + "\n");  // a running program
    error = ErrorOf([&] { t.SavePair(); });
    EXPECT_TRUE(Has(error, "В эту папку сейчас записывает другая копия программы (процесс " +
                               std::to_string(getppid()) + ", файл блокировки \"" + lock + "\")"))
        << error;
    EXPECT_EQ(t.PairState(), "old");

    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    Write(lock, std::to_string(dead) + " " + host + "\n");
    bool heldWhileReplacing = false;
    SetFileFaultHook([&](FileStep step, const std::string &) {
        if (step == FileStep::Rename)
            heldWhileReplacing = Read(lock) == std::to_string(getpid()) + " " + host + "\n";
        return 0;
    });
    EXPECT_EQ(ErrorOf([&] { t.SavePair(); }), "");
    EXPECT_TRUE(heldWhileReplacing);
    EXPECT_EQ(t.PairState(), "new");
    EXPECT_EQ(t.Entries(), t.kPair);
}

// The system's lock on the lock file speaks before what the file names: a
// held lock file is waited on and the pair refused, whether it names a dead
// process or another computer long ago; one another computer left a few
// seconds ago, that nobody holds, is broken at once. The new lock file is
// held with the system's lock while the files are replaced.
void SystemLockDecides(FileLayer &t) {
    const std::string lock = t.dir_ + "tabl/.veltra-write.lock";
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string deadHere = std::to_string(dead) + " " + fileops::HostName() + "\n";
    struct Row {
        std::string names;
        bool held;
        int ageSec;
    };
    for (const Row &row : {Row{deadHere, true, 0}, Row{"4242 elsewhere.example\n", true, 600}}) {
        Write(lock, row.names);
        fs::last_write_time(lock,
                            fs::file_time_type::clock::now() - std::chrono::seconds(row.ageSec));
        const int other = open(lock.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_TRUE(fileops::LockExclusive(other)) << strerror(errno);
        const std::string error = ErrorOf([&] { t.SavePair(); });
        close(other);
        EXPECT_TRUE(Has(error, "В эту папку сейчас записывает другая копия программы (процесс " +
                                   row.names.substr(0, row.names.find(' ')) +
                                   ", файл блокировки \"" + lock + "\")"))
            << row.names << error;
        EXPECT_EQ(t.PairState(), "old");
        EXPECT_EQ(Read(lock), row.names);
    }

    Write(lock, "4242 elsewhere.example\n");
    fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::seconds(10));
    fileops::LockState whileReplacing = fileops::LockState::Unknown;
    SetFileFaultHook([&](FileStep step, const std::string &) {
        if (step == FileStep::Rename) {
            const int fd = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
            whileReplacing = fileops::LockedElsewhere(fd);
            close(fd);
        }
        return 0;
    });
    EXPECT_EQ(ErrorOf([&] { t.SavePair(); }), "");
    EXPECT_EQ(whileReplacing, fileops::LockState::Held);
    EXPECT_EQ(t.PairState(), "new");
    EXPECT_EQ(t.Entries(), t.kPair);
}

// Another program appends to a file after the first check, while the new
// contents are being written: the check right before the replace sees it.
void ChangedWhileWriting(FileLayer &t) {
    bool appended = false;
    SetFileFaultHook([&](FileStep step, const std::string &) {
        if (step == FileStep::Sync && !appended) {
            appended = true;
            std::ofstream(t.dir_ + "tabl/list_m.tbf", std::ios::app) << "9999\r\n";
        }
        return 0;
    });
    const std::string error = ErrorOf([&] { t.SavePair(); });
    EXPECT_EQ(error, "changed: Файл \"" + t.dir_ +
                         "tabl/list_m.tbf\" изменён другой программой после загрузки");
    EXPECT_EQ(Read(t.dir_ + "tabl/list.tbf"), t.kOldNames);
    EXPECT_EQ(Read(t.dir_ + "tabl/list_m.tbf"), t.kOldValues + "9999\r\n");
    EXPECT_EQ(t.Entries(), t.kPair);
}

// Another program edits a file of the pair at every moment of the save up
// to the replace, in turn (a sync held long enough for it, as a slow disk
// does): appended in place, or written anew under the same name as an
// editor saves. Either way the edit stays and the save says the file was
// changed; the other file of the pair stays old and nothing is left behind.
void ChangedAtAnyMomentBeforeTheReplace(FileLayer &t) {
    const std::string values = t.dir_ + "tabl/list_m.tbf";
    const std::string edited = t.kOldValues + "9999\r\n";
    for (const bool inPlace : {true, false}) {
        for (int moment = 1;; ++moment) {
            Write(t.dir_ + "tabl/list.tbf", t.kOldNames);
            Write(values, t.kOldValues);
            int steps = 0;
            bool replacing = false, edit = false;
            std::string at;
            SetFileFaultHook([&](FileStep step, const std::string &path) {
                const bool target = step == FileStep::Rename && path.size() > 4 &&
                                    path.substr(path.size() - 4) == ".tbf";
                // In place, up to the replace itself; anew, up to the
                // step before (the replace then drops the other's file
                // before anyone could look at it).
                if (replacing) return 0;
                replacing = target;
                if ((target && !inPlace) || ++steps != moment) return 0;
                edit = true;
                at = std::to_string(static_cast<int>(step)) + " " + path;
                if (inPlace) {
                    std::ofstream(values, std::ios::app) << "9999\r\n";
                } else {
                    Write(values + ".new", edited);
                    fs::rename(values + ".new", values);
                }
                return 0;
            });
            const std::string error = ErrorOf([&] { t.SavePair(); });
            SetFileFaultHook(nullptr);
            if (!edit) break;  // past the replace
            EXPECT_EQ(error,
                      "changed: Файл \"" + values + "\" изменён другой программой после загрузки")
                << (inPlace ? "in place at " : "anew at ") << at;
            EXPECT_EQ(Read(t.dir_ + "tabl/list.tbf"), t.kOldNames) << at;
            EXPECT_EQ(Read(values), edited) << at;
            EXPECT_EQ(t.Entries(), t.kPair) << at;
        }
    }
}

// The folder of an export is renamed while the file is written, at every
// step in turn: whatever the write says, neither its temporary file nor the
// folder's lock file is left in the folder under its new name.
void FolderRenamedDuringTheWrite(FileLayer &t) {
    const std::string out = t.dir_ + "out", moved = t.dir_ + "moved";
    for (int moment = 1;; ++moment) {
        fs::remove_all(moved);
        fs::create_directory(out);
        int steps = 0;
        std::string at;
        SetFileFaultHook([&](FileStep step, const std::string &path) {
            if (++steps == moment) {
                at = std::to_string(static_cast<int>(step)) + " " + path;
                fs::rename(out, moved);
            }
            return 0;
        });
        const std::string error =
            ErrorOf([&] { WriteFileAtomic(out + "/report.rtf", "{\\rtf1}"); });
        SetFileFaultHook(nullptr);
        if (at.empty()) break;
        std::set<std::string> left;
        for (const auto &e : fs::directory_iterator(moved))
            left.insert(e.path().filename().string());
        left.erase("report.rtf");
        EXPECT_EQ(left, std::set<std::string>{}) << at << ": " << error;
    }
}

// A file that cannot be read again before the replace has not been shown to
// have changed: an I/O error is reported as such.
void IOErrorWhileChecking(FileLayer &t) {
    SetFileFaultHook(
        [](FileStep step, const std::string &) { return step == FileStep::Check ? EIO : 0; });
    EXPECT_EQ(ErrorOf([&] { t.SavePair(); }),
              "Cannot create file \"" + t.dir_ +
                  "tabl/list.tbf\". Файл не удалось перечитать перед записью, чтобы проверить, "
                  "что другая программа его не изменила: " +
                  SystemErrorText(EIO) + ". Оба файла таблицы оставлены без изменений");
    SetFileFaultHook(nullptr);
    EXPECT_EQ(t.PairState(), "old");
}

// The disk turns read-only in the middle of the replace, so that the write
// can neither finish nor be taken back: the message says which file holds
// what and what the next load does; until then the pair is read in step,
// and afterwards it is what the message said.
void RenamesKeepFailing(FileLayer &t) {
    const struct {
        int firstFailing;  // 0: the names file's rename, 1: the values file's
        bool journalToo;   // the journal cannot be turned round either
        std::string said, stuck, after;
    } rows[] = {
        {0, true,
         "Ни один файл таблицы ещё не заменён. Изменение будет записано до конца при следующем "
         "чтении таблицы",
         "new", "new"},
        {1, true,
         "Файл \"" + t.dir_ + "tabl/list.tbf\" уже заменён новым содержимым, а файл \"" + t.dir_ +
             "tabl/list_m.tbf\" ещё нет. Изменение будет записано до конца",
         "new", "new"},
        {1, false,
         "Файл \"" + t.dir_ + "tabl/list.tbf\" уже заменён новым содержимым, а файл \"" + t.dir_ +
             "tabl/list_m.tbf\" ещё нет. Прежнее содержимое будет восстановлено",
         "old", "old"},
    };
    for (const auto &row : rows) {
        Write(t.dir_ + "tabl/list.tbf", t.kOldNames);
        Write(t.dir_ + "tabl/list_m.tbf", t.kOldValues);
        int renames = 0;
        bool readOnly = false;
        SetFileFaultHook([&](FileStep step, const std::string &path) {
            const bool table = path.size() > 4 && path.substr(path.size() - 4) == ".tbf";
            if (step == FileStep::Rename && table && renames++ == row.firstFailing) readOnly = true;
            if (!readOnly) return 0;
            if (step == FileStep::Rename && (table || row.journalToo)) return EROFS;
            if (step == FileStep::Create && row.journalToo) return EROFS;
            return 0;
        });
        const std::string error = ErrorOf([&] { t.SavePair(); });
        EXPECT_EQ(error.rfind("Cannot create file \"" + t.dir_ + "tabl/list", 0), 0u) << error;
        EXPECT_TRUE(Has(error, SystemErrorText(EROFS) + ". " + row.said)) << error;
        EXPECT_EQ(t.PairState(), row.stuck) << error;
        SetFileFaultHook(nullptr);
        EXPECT_EQ(t.PairState(), row.after) << error;
        EXPECT_EQ(t.Entries(), t.kPair);
    }
}

// A pipe, a device (through a link) or a dangling link where the file is
// written: refused, and left as it is.
void NotARegularTarget(FileLayer &t) {
    const std::string target = t.dir_ + "Filedate.prn";
    const std::string notRegular =
        "Это не обычный файл (канал, устройство или сокет), такой файл не перезаписывается";
    const struct {
        std::function<void()> plant;
        std::string why;
    } rows[] = {
        {[&] { mkfifo(target.c_str(), 0644); }, notRegular},
        {[&] {
             // A device node of the test's own, never a system one.
             const std::string node = t.dir_ + "device";
             if (!fs::exists(fs::symlink_status(node)) &&
                 mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                 mkfifo(node.c_str(), 0644);
             fs::create_symlink(node, target);
         },
         notRegular},
        {[&] { fs::create_symlink(t.dir_ + "nowhere/file", target); },
         "Это ссылка на несуществующий файл, запись через неё не выполняется"},
    };
    for (const auto &row : rows) {
        fs::remove(target);
        row.plant();
        const auto before = fs::symlink_status(target).type();
        EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(target, "position\r\n1\r\n2"); }),
                  "Cannot create file \"" + target + "\". " + row.why);
        EXPECT_EQ(fs::symlink_status(target).type(), before);
        EXPECT_FALSE(fs::exists(t.dir_ + "nowhere"));
    }
}

// Near the length limit of a path, the temporary file's name (longer than
// the table's) is what cannot be made: the message says so.
void TemporaryNameTooLong(FileLayer &t) {
    // The folder's path ends 24 bytes short of the limit: room for the
    // table's name and the lock file's, not for a temporary name.
    std::string deep = t.dir_;
    while (PATH_MAX - 24 - deep.size() > 201) deep += std::string(200, 'd') + "/";
    if (PATH_MAX - 24 - deep.size() > 1)
        deep += std::string(PATH_MAX - 25 - deep.size(), 'e') + "/";
    fs::create_directories(deep);
    const std::string file = deep + "x.tbf";
    ASSERT_LT(file.size(), size_t(PATH_MAX));
    const std::string error = ErrorOf([&] { SaveTable("", file, {"x"}); });
    EXPECT_EQ(
        error.rfind(
            "Cannot create file \"" + file + "\". Путь временного файла \"" + deep + ".veltra-", 0),
        0u)
        << error;
    EXPECT_TRUE(Has(error, "длиннее, чем допускает система, хотя путь самого файла допустим"))
        << error;
    EXPECT_FALSE(fs::exists(file));
}

INSTANTIATE_TEST_SUITE_P(
    Folder, FileAttack,
    ::testing::Values(Attack{"PlantedJournals", PlantedJournals},
                      Attack{"MovedOrCopiedAfterAKill", MovedOrCopiedAfterAKill},
                      Attack{"NoLockNoWrite", NoLockNoWrite},
                      Attack{"SystemLockDecides", SystemLockDecides},
                      Attack{"ChangedWhileWriting", ChangedWhileWriting},
                      Attack{"ChangedAtAnyMomentBeforeTheReplace",
                             ChangedAtAnyMomentBeforeTheReplace},
                      Attack{"IOErrorWhileChecking", IOErrorWhileChecking},
                      Attack{"FolderRenamedDuringTheWrite", FolderRenamedDuringTheWrite},
                      Attack{"RenamesKeepFailing", RenamesKeepFailing},
                      Attack{"NotARegularTarget", NotARegularTarget},
                      Attack{"TemporaryNameTooLong", TemporaryNameTooLong}),
    [](const ::testing::TestParamInfo<Attack> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltra
