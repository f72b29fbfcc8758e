#pragma once
// The operating system's side of the file layer: the few operations on paths
// the program makes, one backend per system (FileSystemPosix.cpp,
// FileSystemWindows.cpp). Paths are UTF-8 everywhere; on Windows they go to
// the wide API as UTF-16 (long paths included), and either '/' or '\' may
// separate their parts. A failure leaves its error number in errno.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltra {

// Errors of the file layer beyond the system's own numbers (SystemErrorText
// words them): a name Windows keeps for a device (CON, NUL, COM1, ...); a
// symbolic link or junction where a file is to be written.
inline constexpr int kErrDeviceName = 10'002;
inline constexpr int kErrReparsePoint = 10'003;

// The separator the system writes between the parts of a path.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

inline bool IsPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

// A path as the user is shown it (messages, the recent files, the help): as
// given, with the system's separator between its parts (on Windows '\\' for
// either separator, as Windows writes paths).
std::string ShownPath(std::string path);

// Whether a path names its file without the working directory ("/x" on
// POSIX; "C:\x", "\\server\share\x", "\x" on Windows).
bool IsAbsolutePath(std::string_view path);

// name under dir, or name itself when it is absolute.
std::string JoinPath(const std::string &dir, const std::string &name);

// The working directory, ending in a separator; empty when it cannot be read.
std::string WorkingFolder();

// Makes path the working directory; false when it cannot.
bool EnterFolder(const std::string &path);

enum class PathKind { Missing, Regular, Folder, Link, Other };

struct PathInfo {
    PathKind kind = PathKind::Missing;
    uint64_t size = 0;
    int64_t mtimeSec = 0;
    int64_t mtimeNsec = 0;
};

// What stands at path. With followLinks false a symbolic link (on Windows
// any reparse point: a link or a junction) is reported as Link. Returns false
// with errno set when it cannot be told (ENOENT when nothing is there; info
// then says Missing).
bool StatPath(const std::string &path, PathInfo &info, bool followLinks = true);

// The names in a folder ("." and ".." left out); false when it cannot be read.
bool ListFolder(const std::string &dir, std::vector<std::string> &names);

// The command line's arguments after the program's name, in UTF-8. On
// Windows argv is in the ANSI code page, which loses a Cyrillic file name:
// the arguments come from the wide command line there.
std::vector<std::string> ProgramArguments(int argc, char *argv[]);

// What the command line answers (the help, the version, a wrong argument),
// as UTF-8 text: to standard output, or standard error for an error. On
// Windows a program with windows has no console: it writes where its output
// is redirected, else into the console of the command prompt it was started
// from (AttachConsole), else, started from Explorer or a shortcut, shows the
// text in a message box.
void AnswerCommandLine(const std::string &text, bool error = false);

// A UTF-8 path as the standard library's path (for streams and
// std::filesystem), and back.
std::filesystem::path NativePath(const std::string &path);
std::string Utf8Path(const std::filesystem::path &path);

}  // namespace veltra
