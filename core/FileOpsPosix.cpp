// The POSIX system calls of the file layer (see FileOps.h).
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/FileOps.h"

namespace veltra::fileops {

File OpenForReading(const std::string &path, PathInfo &info, bool followLinks) {
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return kNoFile;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return kNoFile;
    }
    info = InfoOf(st);
    return fd;
}

File CreateNew(const std::string &path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Open-file-description locks where the system has them (Linux): unlike the
// classic fcntl locks they belong to the open file, not to the process, so
// that closing another descriptor of the same file keeps them; flock() elsewhere.
#ifdef F_OFD_SETLK
// A write lock on the one byte the folder lock takes.
static struct flock LockedByteRange() {
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(kLockedByte);
    lock.l_len = 1;
    return lock;
}
#endif

bool LockExclusive(File f) {
    const int fd = static_cast<int>(f);
#ifdef F_OFD_SETLK
    struct flock lock = LockedByteRange();
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    if (errno == EACCES || errno == EAGAIN) errno = EWOULDBLOCK;
    return false;
#else
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#endif
}

LockState LockedElsewhere(File f) {
    const int fd = static_cast<int>(f);
#ifdef F_OFD_GETLK
    // Asks without taking anything, so the holder's own lock call never
    // meets this one.
    struct flock lock = LockedByteRange();
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) return LockState::Unknown;
    return lock.l_type == F_UNLCK ? LockState::Free : LockState::Held;
#else
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return LockState::Free;
    }
    return errno == EWOULDBLOCK ? LockState::Held : LockState::Unknown;
#endif
}

long long Read(File f, char *buf, size_t size) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(f), buf, size);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

bool WriteAll(File f, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(static_cast<int>(f), data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool Flush(File f) {
    return ::fsync(static_cast<int>(f)) == 0 || errno == EINVAL || errno == EROFS;
}

bool Close(File f) { return ::close(static_cast<int>(f)) == 0; }

void KeepAccess(File f, const std::string &replaced) {
    struct stat old;
    if (::stat(replaced.c_str(), &old) != 0) return;
    // An ordinary user may in general not change the owner; that is no error.
    [[maybe_unused]] const int owned = ::fchown(static_cast<int>(f), old.st_uid, old.st_gid);
    [[maybe_unused]] const int moded = ::fchmod(static_cast<int>(f), old.st_mode & 07777);
}

bool Replace(const std::string &from, const std::string &to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RenameNew(const std::string &from, const std::string &to) {
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        // A file system without hard links: a rename after a look.
        struct stat st;
        if (::lstat(to.c_str(), &st) == 0) {
            errno = EEXIST;
            return false;
        }
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    ::unlink(from.c_str());
    return true;
}

bool Remove(const std::string &path) { return ::unlink(path.c_str()) == 0; }

void RemoveOpenFile(File f, const std::string &path) {
    ::unlink(path.c_str());
    ::close(static_cast<int>(f));
}

File OpenFolder(const std::string &dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? kNoFile : fd;
}

bool RemoveIn(File folder, const std::string &dir, const std::string &name) {
    if (folder == kNoFile) return Remove(dir + name);
    return ::unlinkat(static_cast<int>(folder), name.c_str(), 0) == 0;
}

void RemoveOpenFileIn(File f, File folder, const std::string &dir, const std::string &name) {
    RemoveIn(folder, dir, name);
    ::close(static_cast<int>(f));
}

bool Link(const std::string &existing, const std::string &name) {
    return ::link(existing.c_str(), name.c_str()) == 0;
}

bool SyncFolder(const std::string &dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

bool LinkTarget(const std::string &link, std::string &target) {
    target = link;
    if (char *real = ::realpath(link.c_str(), nullptr)) {
        target = real;
        ::free(real);
    }
    return true;
}

bool SameEntry(const std::string &a, const std::string &b) {
    struct stat sa, sb;
    return ::stat(a.empty() ? "." : a.c_str(), &sa) == 0 &&
           ::stat(b.empty() ? "." : b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool CanWrite(const std::string &path) { return ::access(path.c_str(), W_OK) == 0; }

long ProcessId() { return static_cast<long>(::getpid()); }

bool ProcessRunning(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "?";
    return name;
}

uint64_t RandomBits() {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != sizeof bits) {
        struct timespec ts;
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        bits = static_cast<uint64_t>(ts.tv_nsec) * 2654435761ULL ^ static_cast<uint64_t>(ts.tv_sec);
    }
    return bits;
}

void SleepMs(int ms) {
    struct timespec pause = {ms / 1000, (ms % 1000) * 1'000'000L};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}  // namespace veltra::fileops
#endif
