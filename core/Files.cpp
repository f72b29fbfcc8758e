// Reading regular files and the atomic writer (see Files.h).
#include "core/Files.h"

#include <dirent.h>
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
#include <cstring>
#include <set>
#include <utility>

#include "core/Errors.h"

namespace veltra {
namespace {

FileFaultHook &Hook() {
    static FileFaultHook hook;
    return hook;
}

// Whether the test hook fails this step; errno is then its error.
bool Injected(FileStep step, const std::string &path) {
    const FileFaultHook &hook = Hook();
    if (!hook) return false;
    const int err = hook(step, path);
    if (err == 0) return false;
    errno = err;
    return true;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

constexpr const char *kTempPrefix = ".veltra-";
constexpr const char *kTempSuffix = ".tmp";
constexpr const char *kJournalName = ".veltra-write.journal";
constexpr const char *kUnitNote = "Оба файла таблицы оставлены без изменений";

// The folder part of a path, with its trailing '/' ("" for the working directory).
std::string FolderOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const char *FolderArg(const std::string &dir) { return dir.empty() ? "." : dir.c_str(); }

[[noreturn]] void ThrowOpenError(const std::string &path, const std::string &why) {
    throw FileError("Cannot open file \"" + AbsolutePath(path) + "\". " + why);
}

[[noreturn]] void ThrowCreateError(const std::string &path, int err, const char *note = nullptr) {
    std::string message =
        "Cannot create file \"" + AbsolutePath(path) + "\". " + SystemErrorText(err);
    if (note) message += std::string(". ") + note;
    throw FileError(message);
}

bool Exists(const std::string &path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Removing what is no longer needed; a failure leaves a file that the next
// write in the folder removes.
void Remove(const std::string &path) {
    if (path.empty()) return;
    Injected(FileStep::Remove, path);
    ::unlink(path.c_str());
}

bool Rename(const std::string &from, const std::string &to) {
    if (Injected(FileStep::Rename, to)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool SyncFolder(const std::string &dir) {
    if (Injected(FileStep::SyncFolder, dir)) return false;
    const int fd = ::open(FolderArg(dir), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

// A name no file of this or another program run has had: the process, a
// counter and random bits.
std::string TempName(const std::string &dir) {
    static unsigned long counter = 0;
    unsigned long long bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != sizeof bits) {
        struct timespec ts;
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        bits = static_cast<unsigned long long>(ts.tv_nsec) * 2654435761ULL ^
               static_cast<unsigned long long>(ts.tv_sec);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", bits);
    return dir + kTempPrefix + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
           hex + kTempSuffix;
}

// The process that made a temporary file, from its name, or 0.
pid_t TempOwner(std::string_view name) {
    const std::string_view prefix = kTempPrefix, suffix = kTempSuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return 0;
    long pid = 0;
    size_t i = prefix.size();
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 1'000'000'000; ++i)
        pid = pid * 10 + (name[i] - '0');
    return i < name.size() && name[i] == '-' ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporary files of programs that no longer run (killed in the
// middle of a save).
void RemoveStaleTemps(const std::string &dir) {
    DIR *d = ::opendir(FolderArg(dir));
    if (!d) return;
    std::vector<std::string> stale;
    while (const dirent *e = ::readdir(d)) {
        const pid_t owner = TempOwner(e->d_name);
        if (owner <= 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) != 0 && errno == ESRCH) stale.emplace_back(e->d_name);
    }
    ::closedir(d);
    for (const auto &name : stale) Remove(dir + name);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes bytes into a fresh temporary file in dir, flushed to disk; the mode
// and owner of old are kept where the system allows it. Returns false with
// errno set (and no temporary file left) on failure.
bool Stage(const std::string &dir, std::string_view bytes, const struct stat *old,
           std::string &temp) {
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = TempName(dir);
        if (Injected(FileStep::Create, temp)) return false;
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST) return false;
    }
    if (raw < 0) return false;
    Fd fd(raw);
    if (old) {
        // An ordinary user may in general not change the owner; that is no error.
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old->st_uid, old->st_gid);
        [[maybe_unused]] const int moded = ::fchmod(fd.get(), old->st_mode & 07777);
    }
    const auto fail = [&] {
        const int err = errno;
        if (fd.get() >= 0) ::close(fd.release());
        ::unlink(temp.c_str());
        errno = err;
        return false;
    };
    if (Injected(FileStep::Write, temp) || !WriteAll(fd.get(), bytes)) return fail();
    if (Injected(FileStep::Sync, temp) ||
        (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS))
        return fail();
    if (Injected(FileStep::Close, temp)) return fail();
    if (::close(fd.release()) != 0) return fail();
    return true;
}

// ---------------------------------------------------------------------------
// The journal of a write of several files: a direction (forward: the new
// contents are complete and go in; back: the write failed and the old
// contents come back) and per file its target, temporary file and the link
// to its old contents (empty when it had none).

struct Entry {
    std::string target, temp, backup;
};

std::string EncodeJournal(bool forward, const std::vector<Entry> &entries) {
    std::string out = "veltra write journal 1\n";
    out += forward ? "forward\n" : "back\n";
    const auto field = [&](const std::string &s) {
        out += std::to_string(s.size()) + ":" + s + "\n";
    };
    for (const Entry &e : entries) {
        field(e.target);
        field(e.temp);
        field(e.backup);
    }
    return out;
}

bool DecodeJournal(std::string_view text, bool &forward, std::vector<Entry> &entries) {
    const std::string_view head = "veltra write journal 1\n";
    if (text.substr(0, head.size()) != head) return false;
    text.remove_prefix(head.size());
    if (text.substr(0, 8) == "forward\n") {
        forward = true;
        text.remove_prefix(8);
    } else if (text.substr(0, 5) == "back\n") {
        forward = false;
        text.remove_prefix(5);
    } else {
        return false;
    }
    const auto field = [&](std::string &s) {
        size_t len = 0, i = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && len < PATH_MAX * 4)
            len = len * 10 + static_cast<size_t>(text[i++] - '0');
        if (i == 0 || i >= text.size() || text[i] != ':' || text.size() - i - 1 < len + 1 ||
            text[i + 1 + len] != '\n')
            return false;
        s.assign(text.substr(i + 1, len));
        text.remove_prefix(i + 2 + len);
        return true;
    };
    while (!text.empty()) {
        Entry e;
        if (!field(e.target) || !field(e.temp) || !field(e.backup)) return false;
        if (e.target.empty() || e.temp.empty()) return false;
        entries.push_back(std::move(e));
    }
    return !entries.empty();
}

// Replaces the journal of dir atomically.
bool WriteJournal(const std::string &dir, const std::string &text) {
    std::string temp;
    if (!Stage(dir, text, nullptr, temp)) return false;
    if (!Rename(temp, dir + kJournalName)) {
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return false;
    }
    SyncFolder(dir);
    return true;
}

// Finishes an interrupted write of the folder (its lock held). Returns false
// when a journal is still there afterwards.
bool RecoverLocked(const std::string &dir) {
    const std::string journal = dir + kJournalName;
    const int raw = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0) return !Exists(journal);
    std::string text;
    {
        Fd fd(raw);
        struct stat st;
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 1'000'000) {
            text.clear();
        } else {
            text.resize(static_cast<size_t>(st.st_size));
            size_t used = 0;
            while (used < text.size()) {
                const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                used += static_cast<size_t>(n);
            }
            text.resize(used);
        }
    }
    bool forward = true;
    std::vector<Entry> entries;
    if (!DecodeJournal(text, forward, entries)) {
        // Not one of ours, or damaged: it names nothing to finish.
        Remove(journal);
        return !Exists(journal);
    }
    std::set<std::string> folders;
    for (const Entry &e : entries) {
        folders.insert(FolderOf(e.target));
        if (forward) {
            if (Exists(e.temp) && !Rename(e.temp, e.target)) return false;
        } else if (!e.backup.empty()) {
            // Back to the old contents (a no-op where the new ones never went in).
            if (Exists(e.backup) && !Rename(e.backup, e.target)) return false;
        } else if (!Exists(e.temp)) {
            Remove(e.target);  // there was no file before
        }
    }
    for (const auto &folder : folders) SyncFolder(folder);
    for (const Entry &e : entries) {
        Remove(e.temp);
        Remove(e.backup);
    }
    Remove(journal);
    SyncFolder(dir);
    return !Exists(journal);
}

// Holds the folder's lock for the time of a write or a recovery, so that two
// program runs do not write the same folder at once.
class FolderLock {
public:
    explicit FolderLock(const std::string &dir)
        : fd_(::open(FolderArg(dir), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_;
};

// The file a write replaces: through a symbolic link to its target, so the
// link stays a link.
std::string Target(const std::string &path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char *real = ::realpath(path.c_str(), nullptr)) {
            std::string target = real;
            ::free(real);
            return target;
        }
    }
    return path;
}

bool SameAsLoaded(const std::string &path, const FileStamp &loaded) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno != ENOENT;  // gone: changed
    if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) != loaded.size ||
        st.st_mtim.tv_sec != loaded.mtimeSec || st.st_mtim.tv_nsec != loaded.mtimeNsec)
        return false;
    try {
        return ContentHash(ReadRegularFile(path, loaded.size)) == loaded.hash;
    } catch (const FileError &) {
        return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

std::string AbsolutePath(const std::string &path) {
    std::string full;
    if (!path.empty() && path[0] == '/') {
        full = path;
    } else {
        char buf[PATH_MAX];
        if (!::getcwd(buf, sizeof buf)) return path;
        full = std::string(buf) + "/" + path;
    }

    std::vector<std::string_view> parts;
    const std::string_view f = full;
    size_t start = 0;
    for (size_t i = 0; i <= f.size(); ++i) {
        if (i == f.size() || f[i] == '/') {
            const std::string_view part = f.substr(start, i - start);
            if (part == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = i + 1;
        }
    }
    if (parts.empty()) return "/";
    std::string out;
    for (const auto &part : parts) {
        out.push_back('/');
        out.append(part);
    }
    return out;
}

uint64_t ContentHash(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string ReadRegularFile(const std::string &path, uint64_t maxBytes, FileStamp *stamp) {
    // Without blocking: opening a pipe for reading would wait for a writer.
    const int raw = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0) ThrowOpenError(path, SystemErrorText(errno));
    Fd fd(raw);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) ThrowOpenError(path, SystemErrorText(errno));
    if (S_ISDIR(st.st_mode)) ThrowOpenError(path, SystemErrorText(EISDIR));
    if (!S_ISREG(st.st_mode)) ThrowOpenError(path, kNotRegularFile);
    const auto tooBig = [&] {
        ThrowOpenError(path, "Файл больше " + std::to_string(maxBytes) +
                                 " байт, такой большой файл не читается");
    };
    if (static_cast<uint64_t>(st.st_size) > maxBytes) tooBig();

    // One byte more than the size, so that the end is seen without growing;
    // a file that grows meanwhile is read up to the limit.
    std::string data(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t used = 0;
    for (;;) {
        if (used == data.size()) {
            if (used > maxBytes) tooBig();
            data.resize(std::min<uint64_t>(maxBytes + 1, data.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd.get(), data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOpenError(path, SystemErrorText(errno));
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) tooBig();
    data.resize(used);
    if (stamp) {
        *stamp = FileStamp{};
        stamp->path = path;
        stamp->size = used;
        stamp->mtimeSec = st.st_mtim.tv_sec;
        stamp->mtimeNsec = st.st_mtim.tv_nsec;
        stamp->hash = ContentHash(data);
    }
    return data;
}

void RecoverInterruptedWrite(const std::string &path) {
    const std::string dir = FolderOf(path);
    if (!Exists(dir + kJournalName)) return;
    FolderLock lock(dir);
    RecoverLocked(dir);
}

void WriteFiles(const std::vector<FileWrite> &files, std::vector<FileStamp> *newStamps) {
    if (files.empty()) return;
    const std::string lockDir = FolderOf(files[0].path);
    FolderLock lock(lockDir);
    // An interrupted write that cannot be finished now would be lost under
    // a new journal: nothing more is written in this folder until it is.
    if (!RecoverLocked(lockDir)) ThrowCreateError(lockDir + kJournalName, errno ? errno : EIO);

    for (const FileWrite &f : files)
        if (f.loaded && f.loaded->loaded() && !SameAsLoaded(f.path, *f.loaded))
            throw FileChangedError(f.path, "Файл \"" + AbsolutePath(f.path) +
                                               "\" изменён другой программой после загрузки");

    const bool unit = files.size() > 1;
    const char *note = unit ? kUnitNote : nullptr;
    struct Staged {
        std::string given;
        Entry entry;
        bool hadOld = false;
    };
    std::vector<Staged> staged;
    const auto discard = [&] {
        for (const Staged &s : staged) {
            ::unlink(s.entry.temp.c_str());
            if (!s.entry.backup.empty()) ::unlink(s.entry.backup.c_str());
        }
    };
    std::set<std::string> cleaned;
    for (const FileWrite &f : files) {
        Staged s;
        s.given = f.path;
        s.entry.target = Target(f.path);
        const std::string dir = FolderOf(s.entry.target);
        if (cleaned.insert(dir).second) RemoveStaleTemps(dir);
        struct stat old;
        if (::stat(s.entry.target.c_str(), &old) == 0) {
            if (S_ISDIR(old.st_mode)) {
                discard();
                ThrowCreateError(f.path, EISDIR, note);
            }
            s.hadOld = S_ISREG(old.st_mode);
            // A file the user may not write stays as it is, as it would if
            // it were rewritten in place.
            if (s.hadOld && ::access(s.entry.target.c_str(), W_OK) != 0) {
                const int err = errno;
                discard();
                ThrowCreateError(f.path, err, note);
            }
        }
        if (!Stage(dir, f.bytes, s.hadOld ? &old : nullptr, s.entry.temp)) {
            const int err = errno;
            discard();
            ThrowCreateError(f.path, err, note);
        }
        staged.push_back(std::move(s));
    }

    std::set<std::string> folders;
    for (const Staged &s : staged) folders.insert(FolderOf(s.entry.target));
    if (!unit) {
        const Staged &s = staged[0];
        if (!Rename(s.entry.temp, s.entry.target)) {
            const int err = errno;
            discard();
            ThrowCreateError(s.given, err);
        }
    } else {
        // Links to the old contents, for the way back.
        for (Staged &s : staged) {
            if (!s.hadOld) continue;
            s.entry.backup = TempName(FolderOf(s.entry.target));
            if (Injected(FileStep::Link, s.entry.backup) ||
                ::link(s.entry.target.c_str(), s.entry.backup.c_str()) != 0) {
                const int err = errno;
                s.entry.backup.clear();
                discard();
                ThrowCreateError(s.given, err, note);
            }
        }
        std::vector<Entry> entries;
        for (const Staged &s : staged) entries.push_back(s.entry);
        for (const auto &folder : folders) SyncFolder(folder);
        // The commit: from here on the new contents go in, even after a kill.
        if (!WriteJournal(lockDir, EncodeJournal(true, entries))) {
            const int err = errno;
            discard();
            ThrowCreateError(lockDir + kJournalName, err, note);
        }
        for (const Staged &s : staged) {
            if (Rename(s.entry.temp, s.entry.target)) continue;
            const int err = errno;
            // Turn the journal round and take the old contents back.
            if (WriteJournal(lockDir, EncodeJournal(false, entries)) && RecoverLocked(lockDir))
                ThrowCreateError(s.given, err, note);
            RecoverLocked(lockDir);
            ThrowCreateError(s.given, err);
        }
    }
    for (const auto &folder : folders) SyncFolder(folder);
    if (unit) {
        for (const Staged &s : staged) Remove(s.entry.backup);
        Remove(lockDir + kJournalName);
        SyncFolder(lockDir);
    }

    if (newStamps) {
        newStamps->clear();
        for (const FileWrite &f : files) {
            FileStamp stamp;
            struct stat st;
            if (::stat(f.path.c_str(), &st) == 0) {
                stamp.path = f.path;
                stamp.size = static_cast<uint64_t>(st.st_size);
                stamp.mtimeSec = st.st_mtim.tv_sec;
                stamp.mtimeNsec = st.st_mtim.tv_nsec;
                stamp.hash = ContentHash(f.bytes);
            }
            newStamps->push_back(std::move(stamp));
        }
    }
}

void WriteFileAtomic(const std::string &path, std::string_view bytes) {
    WriteFiles({FileWrite{path, std::string(bytes), nullptr}});
}

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

}  // namespace veltra
