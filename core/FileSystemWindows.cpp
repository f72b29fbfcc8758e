// The Windows side of the file layer's path operations (see FileSystem.h):
// the wide API with UTF-16 paths.
#ifdef _WIN32
#include <cerrno>
#include <vector>

#include "core/FileSystem.h"
#include "core/Files.h"
#include "core/WinPath.h"

// After windows.h, which it needs.
#include <shellapi.h>

namespace veltra {

std::wstring Utf16(std::string_view utf8) {
    if (utf8.empty()) return std::wstring();
    const int n =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string Utf8(std::wstring_view utf16) {
    if (utf16.empty()) return std::string();
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                          nullptr, nullptr);
    return out;
}

namespace {

bool Slash(wchar_t c) { return c == L'\\' || c == L'/'; }

bool DriveAt(std::wstring_view p) {
    return p.size() >= 2 && p[1] == L':' &&
           ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z'));
}

std::wstring CurrentDirectory() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data());
        if (n == 0) return std::wstring();
        if (n < buf.size()) {
            buf.resize(n);
            return buf;
        }
        buf.resize(n);
    }
}

}  // namespace

bool IsDeviceName(std::wstring_view part) {
    // The name up to its first dot, trailing blanks aside.
    size_t end = part.find(L'.');
    if (end == std::wstring_view::npos) end = part.size();
    while (end > 0 && part[end - 1] == L' ') --end;
    std::wstring base(part.substr(0, end));
    for (wchar_t &c : base)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL" || base == L"CONIN$" ||
        base == L"CONOUT$")
        return true;
    // COM1-COM9, LPT1-LPT9 and their superscript-digit forms.
    if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0)) {
        const wchar_t d = base[3];
        return (d >= L'1' && d <= L'9') || d == 0xB9 || d == 0xB2 || d == 0xB3;
    }
    return false;
}

std::wstring WidePath(const std::string &path) {
    std::wstring p = Utf16(path);
    for (wchar_t &c : p)
        if (c == L'/') c = L'\\';
    if (p.rfind(L"\\\\?\\", 0) == 0 || p.rfind(L"\\\\.\\", 0) == 0) {
        if (p.rfind(L"\\\\.\\", 0) == 0) {
            errno = kErrDeviceName;  // a device namespace path
            return std::wstring();
        }
        return p;
    }
    // The root ("C:\" or "\\server\share\") and the parts below it.
    std::wstring root;
    std::wstring_view rest;
    std::wstring full;
    if (DriveAt(p) && p.size() >= 3 && Slash(p[2])) {
        full = p;
    } else if (p.size() >= 2 && Slash(p[0]) && Slash(p[1])) {
        full = p;
    } else if (DriveAt(p) || (!p.empty() && Slash(p[0]))) {
        // "C:name" or "\name": relative to a drive's own directory.
        const DWORD n = ::GetFullPathNameW(p.c_str(), 0, nullptr, nullptr);
        full.resize(n);
        const DWORD m = ::GetFullPathNameW(p.c_str(), n, full.data(), nullptr);
        full.resize(m < n ? m : 0);
    } else {
        full = CurrentDirectory();
        if (full.rfind(L"\\\\?\\", 0) == 0) full.erase(0, 4);
        if (!full.empty() && !Slash(full.back())) full += L'\\';
        full += p;
    }
    if (DriveAt(full)) {
        root = full.substr(0, 2) + L"\\";
        rest = std::wstring_view(full).substr(2);
    } else if (full.size() >= 2 && Slash(full[0]) && Slash(full[1])) {
        // \\server\share
        size_t i = 2;
        while (i < full.size() && !Slash(full[i])) ++i;
        size_t j = i + 1;
        while (j < full.size() && !Slash(full[j])) ++j;
        root = L"UNC\\" + full.substr(2, (j < full.size() ? j : full.size()) - 2) + L"\\";
        rest = j < full.size() ? std::wstring_view(full).substr(j) : std::wstring_view();
    } else {
        errno = ENOENT;
        return std::wstring();
    }
    std::vector<std::wstring_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || Slash(rest[i])) {
            const std::wstring_view part = rest.substr(start, i - start);
            if (part == L"..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!part.empty() && part != L".") {
                if (IsDeviceName(part)) {
                    errno = kErrDeviceName;
                    return std::wstring();
                }
                parts.push_back(part);
            }
            start = i + 1;
        }
    }
    std::wstring out = L"\\\\?\\" + root;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) out += L'\\';
        out += parts[k];
    }
    return out;
}

std::string DisplayPath(const std::wstring &wide) {
    if (wide.rfind(L"\\\\?\\UNC\\", 0) == 0)
        return "\\\\" + Utf8(std::wstring_view(wide).substr(8));
    if (wide.rfind(L"\\\\?\\", 0) == 0) return Utf8(std::wstring_view(wide).substr(4));
    return Utf8(wide);
}

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_UNIT:
        case ERROR_NOT_READY:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_CANNOT_MAKE:
        case ERROR_CURRENT_DIRECTORY:
        case ERROR_NETWORK_ACCESS_DENIED:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return kErrFileInUse;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_PARAMETER:
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
            return EINVAL;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        default:
            return EIO;
    }
}

void FromFileTime(const FILETIME &time, int64_t &sec, int64_t &nsec) {
    // 100-nanosecond ticks since 1601-01-01.
    const uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    constexpr uint64_t kEpoch = 116444736000000000ULL;
    const int64_t since = static_cast<int64_t>(ticks - kEpoch);
    sec = since / 10'000'000;
    nsec = (since % 10'000'000) * 100;
}

std::string ShownPath(std::string path) {
    for (char &c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string AbsolutePath(const std::string &path) {
    const std::wstring wide = WidePath(path);
    if (!wide.empty()) return DisplayPath(wide);
    return ShownPath(path);  // a device name: shown as given
}

bool IsAbsolutePath(std::string_view path) {
    if (path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2]) &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        return true;
    // "\server\share\..." or "\...", the root of the working drive.
    return !path.empty() && IsPathSeparator(path[0]);
}

std::string JoinPath(const std::string &dir, const std::string &name) {
    if (IsAbsolutePath(name) || dir.empty()) return name;
    return IsPathSeparator(dir.back()) ? dir + name : dir + "\\" + name;
}

std::string WorkingFolder() {
    std::wstring dir = CurrentDirectory();
    if (dir.empty()) return std::string();
    std::string out = DisplayPath(dir);
    if (!IsPathSeparator(out.back())) out += '\\';
    return out;
}

bool EnterFolder(const std::string &path) {
    std::wstring p = Utf16(path);
    for (wchar_t &c : p)
        if (c == L'/') c = L'\\';
    if (::SetCurrentDirectoryW(p.c_str())) return true;
    errno = ErrnoOf(::GetLastError());
    return false;
}

bool StatPath(const std::string &path, PathInfo &info, bool followLinks) {
    info = PathInfo{};
    const std::wstring wide = WidePath(path);
    if (wide.empty()) {
        // A device name: there is something there, never a file.
        if (errno != kErrDeviceName) return false;
        info.kind = PathKind::Other;
        return true;
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        errno = ErrnoOf(::GetLastError());
        return false;
    }
    if (!followLinks && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // The attributes of a name do not always tell a link: its own do.
        const HANDLE h = ::CreateFileW(
            wide.c_str(), FILE_READ_ATTRIBUTES,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            FILE_ATTRIBUTE_TAG_INFO tag;
            if (::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag))
                data.dwFileAttributes |= tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
            ::CloseHandle(h);
        }
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        if (!followLinks) {
            info.kind = PathKind::Link;
            return true;
        }
        // What the link leads to.
        const HANDLE h = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            errno = ErrnoOf(::GetLastError());
            return false;
        }
        BY_HANDLE_FILE_INFORMATION by;
        const bool ok = ::GetFileInformationByHandle(h, &by);
        ::CloseHandle(h);
        if (!ok) {
            errno = EIO;
            return false;
        }
        data.dwFileAttributes = by.dwFileAttributes;
        data.nFileSizeHigh = by.nFileSizeHigh;
        data.nFileSizeLow = by.nFileSizeLow;
        data.ftLastWriteTime = by.ftLastWriteTime;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        info.kind = PathKind::Folder;
    else if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
        info.kind = PathKind::Other;
    else
        info.kind = PathKind::Regular;
    info.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    FromFileTime(data.ftLastWriteTime, info.mtimeSec, info.mtimeNsec);
    return true;
}

std::vector<std::string> ProgramArguments(int argc, char *argv[]) {
    int n = 0;
    wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (!wide) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < n; ++i) args.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

namespace {

// Writes the whole text to a console (UTF-16, whatever its code page) or to
// a file or pipe (UTF-8, CR LF as Windows programs write); false when h is
// neither.
bool WriteAnswer(HANDLE h, const std::string &text) {
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    DWORD mode = 0, done = 0;
    if (::GetConsoleMode(h, &mode)) {
        const std::wstring wide = Utf16(crlf);
        return ::WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr) !=
               0;
    }
    const DWORD type = ::GetFileType(h);
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE && type != FILE_TYPE_CHAR) return false;
    return ::WriteFile(h, crlf.data(), static_cast<DWORD>(crlf.size()), &done, nullptr) != 0;
}

// The text for a message box, which wraps lines itself in a face of its own:
// a line that goes on a sentence (it starts with a small letter or a
// bracket) joins the one before it, and a row's columns are parted by a dash
// instead of blanks; rows, paragraphs and sentences stay on lines of their
// own.
std::string BoxText(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineStart = out.empty() || out.back() == '\n';
        if (c == ' ' && (lineStart || (i + 1 < text.size() && text[i + 1] == ' '))) {
            size_t end = i;
            while (end < text.size() && text[end] == ' ') ++end;
            if (!lineStart) out += " — ";
            i = end - 1;
            continue;
        }
        const unsigned char next = i + 1 < text.size() ? text[i + 1] : 0;
        const unsigned char after = i + 2 < text.size() ? text[i + 2] : 0;
        const bool small = (next >= 'a' && next <= 'z') || next == '(' ||
                           (next == 0xD0 && after >= 0xB0) || (next == 0xD1 && after <= 0x9F);
        out += c == '\n' && !lineStart && small ? ' ' : c;
    }
    return out;
}

}  // namespace

void AnswerCommandLine(const std::string &text, bool error) {
    // Redirected (veltra --help > file, | more), or a console of its own.
    if (WriteAnswer(::GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), text)) return;
    // Started from cmd.exe or PowerShell: their console (or one of its own,
    // which a program with windows has when its starter gave it one). The
    // prompt has come back already (it does not wait for a program with
    // windows): the text starts on a line of its own.
    const bool attached = ::AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (attached || ::GetLastError() == ERROR_ACCESS_DENIED) {
        const HANDLE out =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = WriteAnswer(out, (attached ? "\n" : "") + text);
        if (out != INVALID_HANDLE_VALUE) ::CloseHandle(out);
        if (attached) ::FreeConsole();
        if (written) return;
    }
    ::MessageBoxW(nullptr, Utf16(BoxText(text)).c_str(), L"Veltra",
                  MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

std::filesystem::path NativePath(const std::string &path) {
    const std::wstring wide = WidePath(path);
    return wide.empty() ? std::filesystem::path(Utf16(path)) : std::filesystem::path(wide);
}

std::string Utf8Path(const std::filesystem::path &path) { return Utf8(path.native()); }

bool ListFolder(const std::string &dir, std::vector<std::string> &names) {
    std::wstring wide = WidePath(dir.empty() ? std::string(".") : dir);
    if (wide.empty()) return false;
    if (wide.back() != L'\\') wide += L'\\';
    wide += L'*';
    WIN32_FIND_DATAW found;
    const HANDLE h = ::FindFirstFileExW(wide.c_str(), FindExInfoBasic, &found,
                                        FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        if (err == ERROR_FILE_NOT_FOUND) return true;  // an empty folder
        errno = ErrnoOf(err);
        return false;
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(Utf8(name));
    } while (::FindNextFileW(h, &found));
    ::FindClose(h);
    return true;
}

}  // namespace veltra
#endif
