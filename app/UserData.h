#pragma once
// The working directory of an installed program. The program reads and writes
// its tables relative to the directory it starts in. Started from a folder
// with tabl/ (a laid-out working directory), it stays there; started anywhere
// else (the applications menu starts it in the home folder) it moves to the
// user's own copy of the installed data, $XDG_DATA_HOME/veltra (on Windows
// %APPDATA%\Veltra), made on the
// first start and topped up with files new in the installed data on later
// starts. A file the user already has is never replaced, so edited tables
// survive upgrades.
#include <filesystem>
#include <string>
#include <vector>

namespace veltra {

// The outcome of choosing the working directory: the directory (empty when
// the program stays where it started) and messages for the user, in Russian.
struct UserDataResult {
    std::filesystem::path dir;
    std::vector<std::string> messages;
};

// The user's data folder from the environment: $XDG_DATA_HOME/veltra when
// XDG_DATA_HOME is an absolute path, otherwise HOME/.local/share/veltra.
// Empty when neither gives a folder.
std::filesystem::path UserDataDir(const char *xdgDataHome, const char *home);

#ifdef _WIN32
// The user's data folder on Windows: APPDATA\Veltra (the roaming application
// data folder). Empty when appData is not an absolute path.
std::filesystem::path WindowsUserDataDir(const wchar_t *appData);
#endif

// Where the user's data folder is, as the program's help names it.
const char *UserDataFolderNote();

// The installed data beside an installed program: EXE_DIR/../share/veltra.
std::filesystem::path InstalledDataDir(const std::filesystem::path &exeDir);

// Whether a working directory holds the tables (a tabl folder).
bool HasTables(const std::filesystem::path &dir);

// Copies into `user` every file of `installed` that `user` does not have
// (folders included); existing files and folders are left as they are.
// Returns one line per file or folder that could not be copied.
std::vector<std::string> CopyNewFiles(const std::filesystem::path &installed,
                                      const std::filesystem::path &user);

// Chooses the working directory for a start in `startDir`: empty when it has
// tables; otherwise `userDir`, created when missing and topped up from
// `installed`. Does not change the process's working directory.
UserDataResult PrepareUserData(const std::filesystem::path &startDir,
                               const std::filesystem::path &installed,
                               const std::filesystem::path &userDir);

// Start-up of the real program: the above for the current directory, the
// program's own location and the environment, then changes into the chosen
// directory. Returns the messages to show once the windows can.
std::vector<std::string> EnterUserData();

}  // namespace veltra
