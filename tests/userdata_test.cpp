// The working directory of an installed program: the user's copy of the
// installed data, made on the first start and topped up later without ever
// replacing the user's files.
#include "app/UserData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/Files.h"
#include "tests/support/TempDir.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp_.path().empty());
        root_ = tmp_.path();
        // An installation: tables, pictures, a file with a blank in its name.
        installed_ = root_ / "usr" / "share" / "veltra";
        Write(installed_ / "tabl" / "list.tbf", "list v1");
        Write(installed_ / "tabl" / "krug.tbf", "krug v1");
        Write(installed_ / "ris" / "5.bmp", "BM");
        Write(installed_ / "base material.txt", "base v1");
        home_ = root_ / "home";
        fs::create_directories(home_);
        user_ = home_ / ".local" / "share" / "veltra";
    }
    static void Write(const fs::path &p, const std::string &text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const fs::path &p) { return ReadBytes(Utf8Path(p)); }
    static std::string Joined(const std::vector<std::string> &lines) {
        std::string all;
        for (const std::string &l : lines) all += l + "\n";
        return all;
    }

    TempDir tmp_{"userdata"};
    fs::path root_, installed_, home_, user_;
};

#ifdef _WIN32
TEST_F(UserDataTest, UserFolderIsInTheApplicationData) {
    EXPECT_EQ(WindowsUserDataDir(L"C:\\Users\\Иванов\\AppData\\Roaming"),
              fs::path(L"C:\\Users\\Иванов\\AppData\\Roaming\\Veltra"));
    EXPECT_EQ(WindowsUserDataDir(L"relative"), fs::path());
    EXPECT_EQ(WindowsUserDataDir(L""), fs::path());
    EXPECT_EQ(WindowsUserDataDir(nullptr), fs::path());
    EXPECT_EQ(InstalledDataDir(L"C:\\Programs\\Veltra\\bin"),
              fs::path(L"C:\\Programs\\Veltra\\share\\veltra"));
}
#else
TEST_F(UserDataTest, UserFolderComesFromTheEnvironment) {
    EXPECT_EQ(UserDataDir("/x/data", "/home/u"), fs::path("/x/data/veltra"));
    // XDG_DATA_HOME must be absolute to count; otherwise the default under HOME.
    EXPECT_EQ(UserDataDir("rel/data", "/home/u"), fs::path("/home/u/.local/share/veltra"));
    EXPECT_EQ(UserDataDir("", "/home/u"), fs::path("/home/u/.local/share/veltra"));
    EXPECT_EQ(UserDataDir(nullptr, "/home/u"), fs::path("/home/u/.local/share/veltra"));
    EXPECT_EQ(UserDataDir(nullptr, nullptr), fs::path());
    EXPECT_EQ(UserDataDir(nullptr, ""), fs::path());
    EXPECT_EQ(InstalledDataDir("/opt/veltra/bin"), fs::path("/opt/veltra/share/veltra"));
    EXPECT_EQ(InstalledDataDir(""), fs::path());
}
#endif

TEST_F(UserDataTest, StartInAFolderWithTablesStaysThere) {
    const fs::path work = root_ / "work";
    fs::create_directories(work / "tabl");
    const UserDataResult r = PrepareUserData(work, installed_, user_);
    EXPECT_TRUE(r.dir.empty());
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(fs::exists(user_));
    // A file named tabl is not a table folder.
    const fs::path odd = root_ / "odd";
    Write(odd / "tabl", "x");
    EXPECT_EQ(PrepareUserData(odd, installed_, user_).dir, user_);
}

TEST_F(UserDataTest, FirstStartCopiesTheInstalledData) {
    fs::permissions(installed_ / "tabl" / "list.tbf",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const UserDataResult r = PrepareUserData(home_, installed_, user_);
    EXPECT_EQ(r.dir, user_);
    EXPECT_EQ(Joined(r.messages), "");
    EXPECT_EQ(Read(user_ / "tabl" / "list.tbf"), "list v1");
    EXPECT_EQ(Read(user_ / "tabl" / "krug.tbf"), "krug v1");
    EXPECT_EQ(Read(user_ / "ris" / "5.bmp"), "BM");
    EXPECT_EQ(Read(user_ / "base material.txt"), "base v1");
    // The user's copy of a read-only installed table can be saved.
    EXPECT_NE(fs::status(user_ / "tabl" / "list.tbf").permissions() & fs::perms::owner_write,
              fs::perms::none);
    // No scratch files are left behind.
    for (const auto &e : fs::recursive_directory_iterator(user_))
        EXPECT_EQ(e.path().filename().string().rfind(".veltra-copy", 0), std::string::npos)
            << e.path();
}

TEST_F(UserDataTest, LaterStartsAddNewFilesAndKeepTheUsersOwn) {
    ASSERT_EQ(PrepareUserData(home_, installed_, user_).dir, user_);
    Write(user_ / "tabl" / "list.tbf", "edited by the user");
    fs::remove(user_ / "tabl" / "krug.tbf");
#ifdef _WIN32
    Write(user_ / "ris" / "6.bmp", "mine");
#else
    fs::create_symlink("nowhere", user_ / "ris" / "6.bmp");  // a dangling link is the user's too
#endif
    // An upgrade: changed tables, a new table, a new folder, a new picture.
    Write(installed_ / "tabl" / "list.tbf", "list v2");
    Write(installed_ / "tabl" / "new.tbf", "new v2");
    Write(installed_ / "help" / "veltra.html", "<html>");
    Write(installed_ / "ris" / "6.bmp", "BM6");
    const UserDataResult r = PrepareUserData(home_, installed_, user_);
    EXPECT_EQ(r.dir, user_);
    EXPECT_EQ(Joined(r.messages), "");
    EXPECT_EQ(Read(user_ / "tabl" / "list.tbf"), "edited by the user");
    EXPECT_EQ(Read(user_ / "tabl" / "new.tbf"), "new v2");
    EXPECT_EQ(Read(user_ / "help" / "veltra.html"), "<html>");
    EXPECT_EQ(Read(user_ / "tabl" / "krug.tbf"), "krug v1");  // a missing table comes back
#ifdef _WIN32
    EXPECT_EQ(Read(user_ / "ris" / "6.bmp"), "mine");
#else
    EXPECT_TRUE(fs::is_symlink(user_ / "ris" / "6.bmp"));
#endif
}

TEST_F(UserDataTest, FailuresNameTheFolderAndTheProgramGoesOn) {
    // The user folder cannot be created: a file stands where a folder must be.
    Write(home_ / ".local", "not a folder");
    UserDataResult r = PrepareUserData(home_, installed_, user_);
    EXPECT_TRUE(r.dir.empty());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("Не удалось создать папку «" + user_.string() + "»"),
              std::string::npos)
        << r.messages[0];
    fs::remove(home_ / ".local");

    // A part cannot be copied: the rest is, and the message names what failed.
    Write(user_ / "ris", "a file where the pictures go");
    r = PrepareUserData(home_, installed_, user_);
    EXPECT_EQ(r.dir, user_);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("«" + (user_ / "ris").string() + "»"), std::string::npos)
        << r.messages[0];
    EXPECT_EQ(Read(user_ / "tabl" / "list.tbf"), "list v1");
    EXPECT_EQ(Read(user_ / "ris"), "a file where the pictures go");

    // No home folder at all.
    r = PrepareUserData(home_, installed_, fs::path());
    EXPECT_TRUE(r.dir.empty());
    EXPECT_EQ(r.messages.size(), 1u);

    // No installed data and no tables of the user's: said once, by name.
    const fs::path other = root_ / "other";
    r = PrepareUserData(home_, root_ / "missing", other);
    EXPECT_EQ(r.dir, other);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("«" + (root_ / "missing").string() + "»"), std::string::npos);
    // Once the user has tables, a missing installation is no news.
    fs::create_directories(other / "tabl");
    EXPECT_TRUE(PrepareUserData(home_, root_ / "missing", other).messages.empty());
}

// The first start's copy goes through the program's one writer: a link
// planted under a name a copy might use is never written through, every
// file is flushed to disk before it appears, and a copy that fails halfway
// leaves no file behind.
TEST_F(UserDataTest, CopiesAreMadeThroughTheAtomicWriter) {
    const fs::path victim = root_ / "victim.txt";
    Write(victim, "victim");
    fs::create_directories(user_ / "tabl");
#ifndef _WIN32
    fs::create_symlink(victim, user_ / "tabl" / ".veltra-copy.list.tbf");
#endif
    std::set<std::string> synced;
    SetFileFaultHook([&](FileStep step, const std::string &path) {
        if (step == FileStep::Sync) synced.insert(fs::path(path).parent_path().string());
        return 0;
    });
    UserDataResult r = PrepareUserData(home_, installed_, user_);
    SetFileFaultHook(nullptr);
    EXPECT_EQ(Joined(r.messages), "");
    EXPECT_EQ(Read(victim), "victim");
    EXPECT_EQ(Read(user_ / "tabl" / "list.tbf"), "list v1");
    EXPECT_TRUE(synced.count((user_ / "tabl").string()));
    EXPECT_TRUE(synced.count((user_ / "ris").string()));

    // A flush that fails: the file is not there, the message names it.
    fs::remove(user_ / "tabl" / "krug.tbf");
    SetFileFaultHook(
        [](FileStep step, const std::string &) { return step == FileStep::Sync ? EIO : 0; });
    r = PrepareUserData(home_, installed_, user_);
    SetFileFaultHook(nullptr);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("«" + (user_ / "tabl" / "krug.tbf").string() + "»"),
              std::string::npos)
        << r.messages[0];
    EXPECT_FALSE(fs::exists(user_ / "tabl" / "krug.tbf"));
    for (const auto &e : fs::directory_iterator(user_ / "tabl"))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

}  // namespace
}  // namespace veltra
