#include "app/UserData.h"

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "core/Errors.h"
#include "core/FileSystem.h"
#include "core/Files.h"
#ifdef _WIN32
#include "core/WinPath.h"
#endif

namespace veltra {

namespace fs = std::filesystem;

namespace {

// Why a file operation failed, in the user's words.
std::string Reason(const std::error_code &ec) {
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        int err = ec.value();
#ifdef _WIN32
        // The system's errors come as Windows error codes.
        if (ec.category() == std::system_category()) err = ErrnoOf(static_cast<DWORD>(err));
#endif
        switch (err) {
            case EACCES:
            case EPERM:
                return "нет доступа";
            case EROFS:
                return "файловая система только для чтения";
            case ENOSPC:
#ifdef EDQUOT
            case EDQUOT:
#endif
                return "нет места на диске";
            case ENOTDIR:
                return "на пути стоит файл, а не папка";
            case EEXIST:
                return "на этом месте уже есть файл";
            case ENOENT:
                return "путь не существует";
            case ENAMETOOLONG:
                return "слишком длинное имя";
            default:
                break;
        }
    }
    return ec.message();
}

std::string Quoted(const fs::path &p) { return "«" + ShownPath(Utf8Path(p)) + "»"; }

bool Exists(const fs::path &p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));  // a dangling link counts too
}

// Copies one file through the program's one writer: a fresh temporary file
// (never through a link), flushed to disk, then put in place only where no
// file is, so that `dst` either does not appear or appears whole, and a file
// that appeared meanwhile is never replaced. Returns why it failed, or "".
std::string CopyOne(const fs::path &src, const fs::path &dst) {
    constexpr uint64_t kMaxBytes = 256ull * 1024 * 1024;
    try {
        WriteNewFile(Utf8Path(dst), ReadRegularFile(Utf8Path(src), kMaxBytes));
    } catch (const FileError &e) {
        return e.message();
    }
    return {};
}

}  // namespace

fs::path UserDataDir(const char *xdgDataHome, const char *home) {
    if (xdgDataHome && *xdgDataHome) {
        const fs::path xdg(xdgDataHome);
        if (xdg.is_absolute()) return xdg / "veltra";
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "veltra";
    return {};
}

fs::path InstalledDataDir(const fs::path &exeDir) {
    if (exeDir.empty()) return {};
    return (exeDir / ".." / "share" / "veltra").lexically_normal();
}

bool HasTables(const fs::path &dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir / "tabl", ec);
}

std::vector<std::string> CopyNewFiles(const fs::path &installed, const fs::path &user) {
    std::vector<std::string> failures;
    auto fail = [&](const fs::path &p, const std::error_code &ec) {
        failures.push_back(Quoted(p) + ": " + Reason(ec));
    };
    std::error_code ec;
    fs::recursive_directory_iterator it(installed, fs::directory_options::follow_directory_symlink,
                                        ec);
    if (ec) {
        fail(installed, ec);
        return failures;
    }
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            fail(installed, ec);
            break;
        }
        const fs::path rel = it->path().lexically_relative(installed);
        const fs::path dst = user / rel;
        std::error_code sec;
        if (it->is_directory(sec)) {
            if (fs::is_directory(dst, sec)) continue;
            if (Exists(dst)) {
                fail(dst, std::make_error_code(std::errc::file_exists));
            } else if (fs::create_directory(dst, sec); sec) {
                fail(dst, sec);
            } else {
                continue;
            }
            it.disable_recursion_pending();  // nowhere to put its files
        } else if (it->is_regular_file(sec) && !Exists(dst)) {
            if (const std::string why = CopyOne(it->path(), dst); !why.empty())
                failures.push_back(Quoted(dst) + ": " + why);
        }
    }
    return failures;
}

UserDataResult PrepareUserData(const fs::path &startDir, const fs::path &installed,
                               const fs::path &userDir) {
    UserDataResult result;
    if (HasTables(startDir)) return result;
    if (userDir.empty()) {
        result.messages.push_back(
#ifdef _WIN32
            "Не удалось определить папку для таблиц пользователя: не задана папка данных "
            "приложений (APPDATA). Таблицы будут читаться из текущей папки.");
#else
            "Не удалось определить папку для таблиц пользователя: не задана домашняя папка "
            "(HOME). Таблицы будут читаться из текущей папки.");
#endif
        return result;
    }
    std::error_code ec;
    if (!fs::is_directory(userDir, ec)) {
        fs::create_directories(userDir, ec);
        if (ec || !fs::is_directory(userDir)) {
            if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
            result.messages.push_back("Не удалось создать папку " + Quoted(userDir) + ": " +
                                      Reason(ec) + ". Таблицы будут читаться из текущей папки.");
            return result;
        }
    }
    result.dir = userDir;
    if (fs::is_directory(installed, ec)) {
        const std::vector<std::string> failures = CopyNewFiles(installed, userDir);
        if (!failures.empty()) {
            std::string text = "Не удалось скопировать данные программы из " + Quoted(installed) +
                               " в папку " + Quoted(userDir) + ":";
            constexpr size_t kShown = 8;
            for (size_t i = 0; i < failures.size() && i < kShown; ++i) text += "\n" + failures[i];
            if (failures.size() > kShown)
                text += "\n… и ещё " + std::to_string(failures.size() - kShown);
            result.messages.push_back(text);
        }
    } else if (!HasTables(userDir)) {
        result.messages.push_back("Не найдены данные программы " + Quoted(installed) +
                                  ": в папке " + Quoted(userDir) + " нет таблиц.");
    }
    return result;
}

#ifdef _WIN32
fs::path WindowsUserDataDir(const wchar_t *appData) {
    if (appData && *appData) {
        const fs::path dir(appData);
        if (dir.is_absolute()) return dir / "Veltra";
    }
    return {};
}
#endif

const char *UserDataFolderNote() {
#ifdef _WIN32
    return "%APPDATA%\\Veltra\n(обычно C:\\Users\\ИМЯ\\AppData\\Roaming\\Veltra)";
#else
    return "$XDG_DATA_HOME/veltra\n(обычно ~/.local/share/veltra)";
#endif
}

std::vector<std::string> EnterUserData() {
    std::error_code ec;
    const fs::path start = fs::current_path(ec);
#ifdef _WIN32
    std::wstring exe(32768, L'\0');
    exe.resize(::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
    const fs::path exeDir = fs::path(exe).parent_path();
    // The roaming application data folder, %APPDATA%.
    fs::path userDir;
    PWSTR known = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK)
        userDir = WindowsUserDataDir(known);
    ::CoTaskMemFree(known);
    if (userDir.empty()) userDir = WindowsUserDataDir(::_wgetenv(L"APPDATA"));
#else
    fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    const char *home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd *pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    const fs::path userDir = UserDataDir(std::getenv("XDG_DATA_HOME"), home);
#endif
    UserDataResult result = PrepareUserData(start, InstalledDataDir(exeDir), userDir);
    if (!result.dir.empty()) {
        fs::current_path(result.dir, ec);
        if (ec)
            result.messages.push_back("Не удалось перейти в папку " + Quoted(result.dir) + ": " +
                                      Reason(ec) + ".");
    }
    return result.messages;
}

}  // namespace veltra
