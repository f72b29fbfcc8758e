// The Windows system calls of the file layer (see FileOps.h): the wide API
// with UTF-16 paths of any length, no link or junction followed where a file
// is written, device names refused, a file another program keeps open
// without sharing reported as such.
#ifdef _WIN32
#define _CRT_RAND_S
#include <stdlib.h>

#include <cerrno>

#include "core/FileOps.h"
#include "core/Files.h"
#include "core/WinPath.h"

namespace veltra::fileops {

namespace {

HANDLE H(File f) { return reinterpret_cast<HANDLE>(f); }

bool Fail(DWORD error) {
    errno = ErrnoOf(error);
    return false;
}

bool Fail() { return Fail(::GetLastError()); }

// Whether another program holds the file open so that it cannot be replaced
// or removed.
bool HeldOpen(const std::wstring &path) {
    const HANDLE h =
        ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        ::CloseHandle(h);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// A failed rename or removal of path: held open by another program, or the
// system's error.
bool FailOn(const std::wstring &path) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED && HeldOpen(path)) return Fail(ERROR_SHARING_VIOLATION);
    return Fail(error);
}

OVERLAPPED LockedByte() {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(kLockedByte);
    at.OffsetHigh = static_cast<DWORD>(kLockedByte >> 32);
    return at;
}

}  // namespace

File OpenForReading(const std::string &path, PathInfo &info, bool followLinks) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return kNoFile;
    const HANDLE h = ::CreateFileW(
        wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        Fail();
        return kNoFile;
    }
    BY_HANDLE_FILE_INFORMATION by;
    if (!::GetFileInformationByHandle(h, &by)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(h);
        Fail(error);
        return kNoFile;
    }
    if (!followLinks && (by.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        ::CloseHandle(h);
        errno = ELOOP;
        return kNoFile;
    }
    info = PathInfo{};
    if (by.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        info.kind = PathKind::Folder;
    else if (::GetFileType(h) != FILE_TYPE_DISK)
        info.kind = PathKind::Other;
    else
        info.kind = PathKind::Regular;
    info.size = (static_cast<uint64_t>(by.nFileSizeHigh) << 32) | by.nFileSizeLow;
    FromFileTime(by.ftLastWriteTime, info.mtimeSec, info.mtimeNsec);
    return reinterpret_cast<File>(h);
}

File CreateNew(const std::string &path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return kNoFile;
    // CREATE_NEW fails on any existing name, a link or a junction included.
    // Others may open it to read (and to test its lock) but neither to write
    // nor to delete it while it is open.
    const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        Fail();
        return kNoFile;
    }
    return reinterpret_cast<File>(h);
}

bool LockExclusive(File f) {
    OVERLAPPED at = LockedByte();
    if (::LockFileEx(H(f), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_LOCK_VIOLATION) {
        errno = EWOULDBLOCK;
        return false;
    }
    return Fail(error);
}

LockState LockedElsewhere(File f) {
    OVERLAPPED at = LockedByte();
    if (::LockFileEx(H(f), LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        at = LockedByte();
        ::UnlockFileEx(H(f), 0, 1, 0, &at);
        return LockState::Free;
    }
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? LockState::Held : LockState::Unknown;
}

long long Read(File f, char *buf, size_t size) {
    DWORD got = 0;
    const DWORD want = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    if (!::ReadFile(H(f), buf, want, &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
        Fail(error);
        return -1;
    }
    return got;
}

bool WriteAll(File f, std::string_view data) {
    while (!data.empty()) {
        DWORD done = 0;
        const DWORD chunk = data.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(data.size());
        if (!::WriteFile(H(f), data.data(), chunk, &done, nullptr)) return Fail();
        data.remove_prefix(done);
    }
    return true;
}

bool Flush(File f) { return ::FlushFileBuffers(H(f)) || Fail(); }

bool Close(File f) { return ::CloseHandle(H(f)) || Fail(); }

void KeepAccess(File, const std::string &) {
    // A new file takes the permissions of its folder, as the old one had.
}

bool Replace(const std::string &from, const std::string &to) {
    const std::wstring wfrom = WidePath(from), wto = WidePath(to);
    if (wfrom.empty() || wto.empty()) return false;
    if (::MoveFileExW(wfrom.c_str(), wto.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    return FailOn(wto);
}

bool RenameNew(const std::string &from, const std::string &to) {
    const std::wstring wfrom = WidePath(from), wto = WidePath(to);
    if (wfrom.empty() || wto.empty()) return false;
    return ::MoveFileExW(wfrom.c_str(), wto.c_str(), MOVEFILE_WRITE_THROUGH) || Fail();
}

bool Remove(const std::string &path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return false;
    return ::DeleteFileW(wide.c_str()) || FailOn(wide);
}

void RemoveOpenFile(File f, const std::string &path) {
    ::CloseHandle(H(f));
    Remove(path);
}

File OpenFolder(const std::string &) { return kNoFile; }

bool RemoveIn(File, const std::string &dir, const std::string &name) { return Remove(dir + name); }

void RemoveOpenFileIn(File f, File, const std::string &dir, const std::string &name) {
    RemoveOpenFile(f, dir + name);
}

bool Link(const std::string &existing, const std::string &name) {
    const std::wstring wexisting = WidePath(existing), wname = WidePath(name);
    if (wexisting.empty() || wname.empty()) return false;
    return ::CreateHardLinkW(wname.c_str(), wexisting.c_str(), nullptr) || Fail();
}

bool SyncFolder(const std::string &) {
    // The renames were made with MOVEFILE_WRITE_THROUGH: nothing is pending.
    return true;
}

bool LinkTarget(const std::string &, std::string &) {
    errno = kErrReparsePoint;
    return false;
}

bool SameEntry(const std::string &a, const std::string &b) {
    BY_HANDLE_FILE_INFORMATION info[2];
    const std::string *paths[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        const std::wstring wide = WidePath(paths[k]->empty() ? std::string(".") : *paths[k]);
        if (wide.empty()) return false;
        const HANDLE h = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return Fail();
        const bool ok = ::GetFileInformationByHandle(h, &info[k]);
        ::CloseHandle(h);
        if (!ok) return Fail();
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
           info[0].nFileIndexLow == info[1].nFileIndexLow;
}

bool CanWrite(const std::string &path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail();
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        errno = EACCES;
        return false;
    }
    // Another program may hold it open without letting others write it.
    const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Fail();
    ::CloseHandle(h);
    return true;
}

long ProcessId() { return static_cast<long>(::GetCurrentProcessId()); }

bool ProcessRunning(long pid) {
    const HANDLE h =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return ::GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool running = !::GetExitCodeProcess(h, &code) || code == STILL_ACTIVE;
    ::CloseHandle(h);
    return running;
}

std::string HostName() {
    wchar_t name[256];
    DWORD size = 256;
    if (!::GetComputerNameExW(ComputerNameDnsHostname, name, &size)) return "?";
    return Utf8(std::wstring_view(name, size));
}

uint64_t RandomBits() {
    unsigned int a = 0, b = 0;
    if (rand_s(&a) != 0 || rand_s(&b) != 0) {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        return static_cast<uint64_t>(now.QuadPart) * 2654435761ULL;
    }
    return (static_cast<uint64_t>(a) << 32) | b;
}

void SleepMs(int ms) { ::Sleep(static_cast<DWORD>(ms)); }

}  // namespace veltra::fileops
#endif
