// The file layer on Windows (run under Wine by scripts/windows-core.sh):
// atomic replace and pair writes through the wide API, the folder's lock,
// Cyrillic and long paths, CR LF tables read byte for byte, device names and
// links refused, a file another program holds open without sharing left
// whole with a clear message, and a file changed since its load not
// overwritten.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/FileOps.h"
#include "core/FileSystem.h"
#include "core/Files.h"
#include "core/WinPath.h"
#include "tables/TableFile.h"
#include "tests/support/TempDir.h"

namespace veltra {
namespace {

class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
    std::string At(const std::string &name) const { return dir_.path() + name; }
    static std::vector<std::string> Entries(const std::string &dir) {
        std::vector<std::string> names;
        ListFolder(dir, names);
        return names;
    }
    static std::string CreateError(const std::string &path, const std::string &bytes) {
        try {
            WriteFileAtomic(path, bytes);
        } catch (const FileError &e) {
            return e.what();
        }
        return "no error";
    }

    TempDir dir_{"winfiles"};
};

TEST_F(WindowsFiles, ReplacesWholeFilesAndLeavesNothingBeside) {
    const std::string path = At("Документы\\таблица.tbf");
    ASSERT_TRUE(::CreateDirectoryW(WidePath(At("Документы")).c_str(), nullptr));
    WriteFileAtomic(path, std::string(5000, 'x'));
    WriteFileAtomic(path, "a\r\nb\r\n\x1a tail");  // CR LF and Ctrl-Z are plain bytes
    EXPECT_EQ(ReadRegularFile(path, 1000), "a\r\nb\r\n\x1a tail");
    EXPECT_EQ(Entries(At("Документы")), std::vector<std::string>{"таблица.tbf"});
    // The name as the system lists it: UTF-16 on disk, not the ANSI code page.
    WIN32_FIND_DATAW found;
    const HANDLE h = ::FindFirstFileW(WidePath(path).c_str(), &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ::FindClose(h);
    EXPECT_EQ(std::wstring(found.cFileName), L"таблица.tbf");
}

TEST_F(WindowsFiles, PairIsWrittenAsOneAndKeepsTheOldOnAFailure) {
    const std::string a = At("list.tbf"), b = At("list_m.tbf");
    WriteFileAtomic(a, "old a");
    WriteFileAtomic(b, "old b");
    WriteFiles({FileWrite{a, "new a", nullptr}, FileWrite{b, "new b", nullptr}});
    EXPECT_EQ(ReadRegularFile(a, 100), "new a");
    EXPECT_EQ(ReadRegularFile(b, 100), "new b");
    // The second rename fails: both keep what they had.
    int renames = 0;
    SetFileFaultHook([&](FileStep step, const std::string &) {
        return step == FileStep::Rename && ++renames == 3 ? EACCES : 0;
    });
    EXPECT_THROW(WriteFiles({FileWrite{a, "third a", nullptr}, FileWrite{b, "third b", nullptr}}),
                 FileError);
    SetFileFaultHook(nullptr);
    EXPECT_EQ(ReadRegularFile(a, 100), "new a");
    EXPECT_EQ(ReadRegularFile(b, 100), "new b");
    EXPECT_EQ(Entries(dir_.path()).size(), 2u);
}

TEST_F(WindowsFiles, PathsLongerThanTheOldLimit) {
    std::string path = dir_.path();
    for (int i = 0; i < 12; ++i) {
        path += "папка-с-длинным-именем-" + std::to_string(i) + "\\";
        ASSERT_TRUE(::CreateDirectoryW(WidePath(path).c_str(), nullptr)) << path;
    }
    path += "таблица.tbf";
    ASSERT_GT(Utf16(path).size(), 260u);
    WriteFileAtomic(path, "deep");
    EXPECT_EQ(ReadRegularFile(path, 100), "deep");
    EXPECT_EQ(AbsolutePath(path), path);
}

TEST_F(WindowsFiles, DeviceNamesAreNeverFiles) {
    for (const char *name : {"CON", "nul", "NUL.txt", "com1", "LPT9.tbf", "aux "}) {
        const std::string path = At(name);
        // Refused as a device, never written through to one.
        const std::string error = CreateError(path, "x");
        EXPECT_EQ(error.rfind("Cannot create file \"" + path + "\". ", 0), 0u) << error;
        EXPECT_NE(error.find("устройств"), std::string::npos) << error;
        EXPECT_THROW(ReadRegularFile(path, 100), FileError) << name;
    }
    EXPECT_FALSE(IsDeviceName(L"CONSOLE"));
    EXPECT_FALSE(IsDeviceName(L"com10"));
    EXPECT_EQ(Entries(dir_.path()).size(), 0u);
}

TEST_F(WindowsFiles, FileHeldOpenWithoutSharingIsLeftWhole) {
    const std::string path = At("izol.tbf");
    WriteFileAtomic(path, "the user's table");
    // A spreadsheet keeps the file open and lets others only read it.
    const HANDLE held = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string error = CreateError(path, "new contents");
    ::CloseHandle(held);
    EXPECT_EQ(error, "Cannot create file \"" + path + "\". " + kFileInUseText);
    EXPECT_EQ(ReadRegularFile(path, 100), "the user's table");
    EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"izol.tbf"});
    WriteFileAtomic(path, "new contents");  // closed: the write goes through
    EXPECT_EQ(ReadRegularFile(path, 100), "new contents");
}

TEST_F(WindowsFiles, AnotherRunsLockHoldsTheFolderAndAStaleOneIsBroken) {
    const std::string path = At("list.tbf"), lock = At(".veltra-write.lock");
    WriteFileAtomic(path, "old");
    // A running program of this computer holds the folder.
    WriteBytes(lock, std::to_string(fileops::ProcessId()) + " " + fileops::HostName() + "\n");
    const std::string error = CreateError(path, "new");
    EXPECT_NE(error.find("другая копия программы"), std::string::npos) << error;
    EXPECT_EQ(ReadRegularFile(path, 100), "old");
    // Its program is gone: the lock is broken and the write goes through.
    WriteBytes(lock, "999999 " + fileops::HostName() + "\n");
    WriteFileAtomic(path, "new");
    EXPECT_EQ(ReadRegularFile(path, 100), "new");
    EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"list.tbf"});
}

// The system's lock decides before what the lock file names: held with
// LockFileEx by another handle, a lock naming a dead process or another
// computer is waited on and the write refused; one another computer left a
// few seconds ago, that nobody holds, is broken at once.
TEST_F(WindowsFiles, LockFileHeldBySystemLockIsLiveWhateverItNames) {
    const std::string path = At("list.tbf"), lock = At(".veltra-write.lock");
    WriteFileAtomic(path, "old");
    const auto plant = [&](const std::string &names, int ageSec) {
        WriteBytes(lock, names);
        const HANDLE h =
            ::CreateFileW(WidePath(lock).c_str(), FILE_WRITE_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        FILETIME now;
        ::GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER t;
        t.LowPart = now.dwLowDateTime;
        t.HighPart = now.dwHighDateTime;
        t.QuadPart -= static_cast<ULONGLONG>(ageSec) * 10'000'000;
        const FILETIME then{t.LowPart, t.HighPart};
        ASSERT_TRUE(::SetFileTime(h, nullptr, nullptr, &then));
        ::CloseHandle(h);
    };
    for (const auto &[names, ageSec] :
         {std::pair<std::string, int>{"999999 " + fileops::HostName() + "\n", 0},
          {"4242 elsewhere.example\n", 600}}) {
        plant(names, ageSec);
        // Another run holds it as the program does: open for writing, others may read.
        const HANDLE held = ::CreateFileW(WidePath(lock).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(fileops::LockExclusive(reinterpret_cast<fileops::File>(held)));
        const std::string error = CreateError(path, "new");
        ::CloseHandle(held);
        EXPECT_NE(error.find("другая копия программы (процесс " + names.substr(0, names.find(' '))),
                  std::string::npos)
            << error;
        EXPECT_EQ(ReadRegularFile(path, 100), "old");
        EXPECT_EQ(ReadRegularFile(lock, 100), names);
    }
    plant("4242 elsewhere.example\n", 10);
    // Ours is held while the file is replaced: another run sees the lock and
    // cannot remove the file.
    bool heldAndKept = false;
    SetFileFaultHook([&](FileStep step, const std::string &) {
        if (step == FileStep::Rename) {
            PathInfo info;
            const fileops::File f = fileops::OpenForReading(lock, info);
            heldAndKept = f != fileops::kNoFile &&
                          fileops::LockedElsewhere(f) == fileops::LockState::Held &&
                          !::DeleteFileW(WidePath(lock).c_str());
            if (f != fileops::kNoFile) fileops::Close(f);
        }
        return 0;
    });
    WriteFileAtomic(path, "new");
    SetFileFaultHook(nullptr);
    EXPECT_TRUE(heldAndKept);
    EXPECT_EQ(ReadRegularFile(path, 100), "new");
    EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"list.tbf"});
}

TEST_F(WindowsFiles, LinksAreNotWrittenThrough) {
    const std::string target = At("real.tbf"), link = At("link.tbf");
    WriteFileAtomic(target, "real");
    if (!::CreateSymbolicLinkW(WidePath(link).c_str(), L"real.tbf", 0))
        GTEST_SKIP() << "symbolic links are not available here";
    PathInfo info;
    if (!StatPath(link, info, false) || info.kind != PathKind::Link)
        GTEST_SKIP() << "this system does not show its links as reparse points (Wine)";
    EXPECT_EQ(CreateError(link, "through"),
              "Cannot create file \"" + link + "\". " + SystemErrorText(kErrReparsePoint));
    EXPECT_EQ(ReadRegularFile(target, 100), "real");
}

TEST_F(WindowsFiles, AFileChangedSinceItsLoadIsNotOverwritten) {
    const std::string path = At("list.tbf");
    SaveTable(dir_.path(), "list.tbf", {"один", "два"});
    LoadedTable loaded = LoadTableStamped(dir_.path(), "list.tbf");
    EXPECT_EQ(loaded.items, (std::vector<std::string>{"один", "два"}));
    // Another program saves meanwhile.
    ::Sleep(20);
    WriteFileAtomic(path, "other\r\n");
    std::vector<std::string> mine = {"мой"};
    EXPECT_THROW(SaveTables(dir_.path(), {TableSave{"list.tbf", &mine, &loaded.stamp}}, nullptr),
                 FileChangedError);
    EXPECT_EQ(ReadRegularFile(path, 100), "other\r\n");
}

TEST_F(WindowsFiles, PathsAreShownTheWindowsWay) {
    EXPECT_TRUE(IsAbsolutePath("C:\\x"));
    EXPECT_TRUE(IsAbsolutePath("c:/x"));
    EXPECT_TRUE(IsAbsolutePath("\\\\server\\share\\x"));
    EXPECT_FALSE(IsAbsolutePath("tabl\\list.tbf"));
    EXPECT_EQ(AbsolutePath("C:/a/./b/../c.tbf"), "C:\\a\\c.tbf");
    EXPECT_EQ(AbsolutePath("\\\\server\\share\\a\\..\\b.tbf"), "\\\\server\\share\\b.tbf");
    EXPECT_EQ(WidePath("C:/a/b"), L"\\\\?\\C:\\a\\b");
    EXPECT_EQ(WidePath("\\\\server\\share\\b"), L"\\\\?\\UNC\\server\\share\\b");
    EXPECT_EQ(AbsolutePath(At("tabl/x.tbf")), dir_.path() + "tabl\\x.tbf");
    // As a file dialog gives it, and relative.
    EXPECT_EQ(ShownPath("C:/users/u/Расчёты Иванова/котел.vcalc"),
              "C:\\users\\u\\Расчёты Иванова\\котел.vcalc");
    EXPECT_EQ(ShownPath("bad/x.vcalc"), "bad\\x.vcalc");
}

}  // namespace
}  // namespace veltra
#endif
