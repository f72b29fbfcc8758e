// Reading regular files and the atomic writer (see Files.h).
#include "core/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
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
constexpr const char *kLockName = ".veltra-write.lock";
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

// "Cannot create file", the reason (what went wrong, then the system's
// words for err) and the note on the other files of the write.
[[noreturn]] void ThrowCreateError(const std::string &path, int err, const char *note = nullptr,
                                   const std::string &what = {}) {
    std::string message = "Cannot create file \"" + AbsolutePath(path) + "\". ";
    if (!what.empty()) message += what + ": ";
    message += SystemErrorText(err);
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
// to its old contents (empty when it had none). The names are plain names in
// the journal's own folder, so a folder moved or copied with its journal is
// recovered where it is, and nothing outside it is ever touched.

struct Entry {
    std::string target, temp, backup;  // names in the folder
};

constexpr std::string_view kJournalHead = "veltra write journal 2\n";
constexpr const char *kRefusedJournal = ".veltra-write.journal.refused";

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = s[s.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

// A plain name of the folder (no folder part, not "." or "..").
bool PlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// A temporary name as TempName makes them: ".veltra-PID-N-HEX.tmp".
bool IsTempName(std::string_view name) {
    if (!PlainName(name) || TempOwner(name) <= 0) return false;
    const std::string_view prefix = kTempPrefix, suffix = kTempSuffix;
    for (const char c : name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
    return true;
}

std::string BaseName(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string EncodeJournal(bool forward, const std::vector<Entry> &entries) {
    std::string out(kJournalHead);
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

// Reads a journal; false when it is not one this program writes.
bool DecodeJournal(std::string_view text, bool &forward, std::vector<Entry> &entries) {
    if (text.substr(0, kJournalHead.size()) != kJournalHead) return false;
    text.remove_prefix(kJournalHead.size());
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

// Why a journal entry's name is not to be followed, or empty when it may be.
std::string RefusedName(const std::string &dir, const std::string &name, bool temp) {
    const std::string shown = "«" + name + "»";
    if (!name.empty() && (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':')))
        return "путь " + shown + " абсолютный";
    if (name == ".." || name.rfind("../", 0) == 0 || name.rfind("..\\", 0) == 0 ||
        name.find("/..") != std::string::npos || name.find("\\..") != std::string::npos)
        return "путь " + shown + " выходит из папки";
    if (!PlainName(name)) return "путь " + shown + " ведёт в другую папку";
    if (temp ? !IsTempName(name) : !IsTableName(name))
        return shown + (temp ? " не временный файл программы" : " не файл таблицы программы");
    struct stat st;
    if (::lstat((dir + name).c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return shown + " — символическая ссылка";
        if (!S_ISREG(st.st_mode)) return shown + " не обычный файл";
    }
    return {};
}

// A journal this program would not have written: it is moved aside, once,
// and reported; none of the files it names is touched.
[[noreturn]] void RefuseJournal(const std::string &dir, const std::string &why) {
    const std::string journal = dir + kJournalName;
    const std::string aside = dir + kRefusedJournal;
    std::string fate;
    if (::rename(journal.c_str(), aside.c_str()) == 0)
        fate = "журнал переименован в \"" + AbsolutePath(aside) + "\"";
    else
        fate = "журнал оставлен как есть: " + SystemErrorText(errno);
    throw FileError("В папке \"" + AbsolutePath(FolderArg(dir)) +
                    "\" найден журнал незавершённой записи, который программа не выполняет: " +
                    why + ". Ни один файл не изменён, " + fate);
}

// The journal of dir: false when there is none; refused (FileError) when
// it is not a regular file of this program's form or names anything it may
// not touch.
bool ReadJournal(const std::string &dir, bool &forward, std::vector<Entry> &entries) {
    const std::string journal = dir + kJournalName;
    struct stat st;
    if (::lstat(journal.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) RefuseJournal(dir, "журнал не обычный файл");
    std::string text;
    const int raw = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0) return true;  // there, but unreadable now: left for later
    {
        Fd fd(raw);
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 1'000'000)
            RefuseJournal(dir, "журнал повреждён");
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
    entries.clear();
    if (!DecodeJournal(text, forward, entries))
        RefuseJournal(dir, "журнал повреждён или записан не этой версией программы");
    for (const Entry &e : entries) {
        std::string why = RefusedName(dir, e.target, false);
        if (why.empty()) why = RefusedName(dir, e.temp, true);
        if (why.empty() && !e.backup.empty()) why = RefusedName(dir, e.backup, true);
        if (!why.empty()) RefuseJournal(dir, why);
    }
    return true;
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

// Finishes an interrupted write of the folder (its lock held). Returns false,
// errno set, when a journal is still there afterwards.
bool RecoverLocked(const std::string &dir) {
    bool forward = true;
    std::vector<Entry> entries;
    if (!ReadJournal(dir, forward, entries)) return true;
    if (entries.empty()) {
        errno = EACCES;
        return false;
    }
    for (const Entry &e : entries) {
        const std::string target = dir + e.target, temp = dir + e.temp;
        if (forward) {
            if (Exists(temp) && !Rename(temp, target)) return false;
        } else if (!e.backup.empty()) {
            // Back to the old contents (a no-op where the new ones never went in).
            if (Exists(dir + e.backup) && !Rename(dir + e.backup, target)) return false;
        } else if (!Exists(temp)) {
            Remove(target);  // there was no file before
        }
    }
    SyncFolder(dir);
    for (const Entry &e : entries) {
        Remove(dir + e.temp);
        if (!e.backup.empty()) Remove(dir + e.backup);
    }
    const std::string journal = dir + kJournalName;
    Remove(journal);
    SyncFolder(dir);
    if (Exists(journal)) {
        if (errno == 0) errno = EIO;
        return false;
    }
    return true;
}

// The folder's lock: a lock file created exclusively, naming the process and
// the computer that hold it. Works the same on local folders, network shares
// and folders the user may write but not list; a lock left by a program that
// was killed is broken by the next one.
class FolderLock {
public:
    explicit FolderLock(const std::string &dir) : path_(dir + kLockName) {
        const std::string me = std::to_string(::getpid()) + " " + HostName() + "\n";
        for (int waited = 0;;) {
            if (Injected(FileStep::Lock, path_)) {
                error_ = errno;
                return;
            }
            const int raw =
                ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (raw >= 0) {
                Fd fd(raw);
                held_ = WriteAll(fd.get(), me);
                if (!held_) {
                    error_ = errno;
                    ::unlink(path_.c_str());
                }
                return;
            }
            if (errno == EINTR) continue;
            if (errno != EEXIST) {
                error_ = errno;
                return;
            }
            if (Stale()) {
                ::unlink(path_.c_str());
                continue;
            }
            if (waited >= kWaitMs) {
                error_ = EBUSY;
                return;
            }
            struct timespec pause = {0, 10'000'000};
            ::nanosleep(&pause, nullptr);
            waited += 10;
        }
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock() {
        if (held_) ::unlink(path_.c_str());
    }
    bool held() const { return held_; }
    // Why it is not held: an error number, EBUSY when another run holds it.
    int error() const { return error_; }
    long holder() const { return holder_; }
    const std::string &path() const { return path_; }

private:
    static constexpr int kWaitMs = 3000;
    static constexpr time_t kForeignStaleSec = 60;

    static std::string HostName() {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0) return "?";
        return name;
    }

    // Whether the lock file is left by a program that no longer runs.
    bool Stale() {
        struct stat st;
        if (::lstat(path_.c_str(), &st) != 0) return false;  // just gone: try again
        if (!S_ISREG(st.st_mode)) return true;               // not a lock file of ours
        const time_t age = ::time(nullptr) - st.st_mtime;
        char text[320] = {};
        ssize_t n = -1;
        const int raw = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (raw >= 0) {
            Fd fd(raw);
            n = ::read(fd.get(), text, sizeof text - 1);
        }
        long pid = 0;
        char host[300] = {};
        if (n <= 0 || std::sscanf(text, "%ld %299s", &pid, host) != 2 || pid <= 0)
            return age > 5;  // empty (being written) or damaged
        holder_ = pid;
        if (HostName() == host) return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        return age > kForeignStaleSec;
    }

    std::string path_;
    bool held_ = false;
    int error_ = 0;
    long holder_ = 0;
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

bool SameFolder(const std::string &a, const std::string &b) {
    struct stat sa, sb;
    return ::stat(FolderArg(a), &sa) == 0 && ::stat(FolderArg(b), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

enum class Check { Same, Changed, Failed };

// Whether the file is still what the load saw; Failed (errno set) when that
// cannot be told, which is no sign of a change.
Check CheckLoaded(const std::string &path, const FileStamp &loaded) {
    if (Injected(FileStep::Check, path)) return Check::Failed;
    const int raw = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0) return errno == ENOENT ? Check::Changed : Check::Failed;
    Fd fd(raw);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return Check::Failed;
    if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) != loaded.size ||
        st.st_mtim.tv_sec != loaded.mtimeSec || st.st_mtim.tv_nsec != loaded.mtimeNsec)
        return Check::Changed;
    std::string data(static_cast<size_t>(loaded.size) + 1, '\0');
    size_t used = 0;
    while (used < data.size()) {
        const ssize_t n = ::read(fd.get(), data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Check::Failed;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    data.resize(used);
    return used == loaded.size && ContentHash(data) == loaded.hash ? Check::Same : Check::Changed;
}

// Throws when a loaded file is no longer what the load saw.
void CheckStillLoaded(const std::vector<FileWrite> &files, const char *note) {
    for (const FileWrite &f : files) {
        if (!f.loaded || !f.loaded->loaded()) continue;
        switch (CheckLoaded(f.path, *f.loaded)) {
            case Check::Same:
                break;
            case Check::Changed:
                throw FileChangedError(f.path, "Файл \"" + AbsolutePath(f.path) +
                                                   "\" изменён другой программой после загрузки");
            case Check::Failed:
                ThrowCreateError(f.path, errno, note,
                                 "Файл не удалось перечитать перед записью, чтобы проверить, что "
                                 "другая программа его не изменила");
        }
    }
}

}  // namespace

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

bool IsTableName(std::string_view name) {
    return PlainName(name) && name[0] != '.' &&
           (EndsWithNoCase(name, ".tbf") || EndsWithNoCase(name, ".txt"));
}

std::string RecoverInterruptedWrite(const std::string &path) {
    const std::string dir = FolderOf(path);
    if (!Exists(dir + kJournalName)) return path;
    {
        FolderLock lock(dir);
        if (lock.held()) {
            try {
                if (RecoverLocked(dir)) return path;
            } catch (const FileError &) {
                // A refused journal is told when it is set aside, or once
                // when it cannot be.
                static std::set<std::string> told;
                if (!Exists(dir + kJournalName) || told.insert(AbsolutePath(FolderArg(dir))).second)
                    throw;
                return path;
            }
        }
    }
    // Not finished now: the contents the write will end with.
    bool forward = true;
    std::vector<Entry> entries;
    try {
        if (!ReadJournal(dir, forward, entries)) return path;
    } catch (const FileError &) {
        return path;
    }
    const std::string name = BaseName(path);
    for (const Entry &e : entries) {
        if (e.target != name) continue;
        if (forward && Exists(dir + e.temp)) return dir + e.temp;
        if (!forward && !e.backup.empty() && Exists(dir + e.backup)) return dir + e.backup;
    }
    return path;
}

namespace {

constexpr const char *kNotRegularTarget =
    "Это не обычный файл (канал, устройство или сокет), такой файл не перезаписывается";
constexpr const char *kDanglingLink =
    "Это ссылка на несуществующий файл, запись через неё не выполняется";

std::string WithNote(std::string message, const char *note) {
    if (note) message += std::string(". ") + note;
    return message;
}

// One file of a write on its way: where it goes, its temporary file and the
// link to its old contents.
struct Staged {
    std::string given, target, temp, backup;
    bool hadOld = false;
    struct stat old = {};
};

// What a pair write that could neither finish nor be taken back left on
// disk, and what the next load in the folder will do with it.
std::string OnDisk(const std::vector<FileWrite> &files, const std::vector<Staged> &staged,
                   bool forward) {
    std::string replaced, kept;
    for (size_t i = 0; i < staged.size(); ++i) {
        bool isNew = false;
        try {
            isNew = ContentHash(ReadRegularFile(staged[i].target, files[i].bytes.size())) ==
                    ContentHash(files[i].bytes);
        } catch (const FileError &) {
        }
        std::string &list = isNew ? replaced : kept;
        list += (list.empty() ? "\"" : ", \"") + AbsolutePath(staged[i].given) + "\"";
    }
    std::string text;
    if (replaced.empty())
        text = "Ни один файл таблицы ещё не заменён";
    else if (kept.empty())
        text = "Все файлы таблицы уже заменены новым содержимым";
    else
        text = "Файл " + replaced + " уже заменён новым содержимым, а файл " + kept + " ещё нет";
    text += forward
                ? ". Изменение будет записано до конца при следующем чтении таблицы, как только "
                  "запись в папку снова станет возможна; до тех пор таблица читается с ним"
                : ". Прежнее содержимое будет восстановлено при следующем чтении таблицы, как "
                  "только запись в папку снова станет возможна; до тех пор таблица читается "
                  "без изменения";
    return text;
}

}  // namespace

void WriteFiles(const std::vector<FileWrite> &files, std::vector<FileStamp> *newStamps) {
    if (files.empty()) return;
    const bool unit = files.size() > 1;
    const char *note = unit ? kUnitNote : nullptr;
    const std::string lockDir = FolderOf(files[0].path);
    const std::string first = files[0].path;
    FolderLock lock(lockDir);
    if (!lock.held()) {
        const int err = lock.error();
        if (err == EBUSY)
            throw FileError(WithNote(
                "Cannot create file \"" + AbsolutePath(first) +
                    "\". В эту папку сейчас записывает другая копия программы (процесс " +
                    std::to_string(lock.holder()) + ", файл блокировки \"" +
                    AbsolutePath(lock.path()) + "\"): изменение не записано, повторите его позже",
                note));
        // Where the lock file cannot be made, neither can the file itself.
        if (err == EACCES || err == EPERM || err == EROFS || err == ENOSPC || err == EDQUOT ||
            err == ENOENT || err == ENOTDIR)
            ThrowCreateError(first, err, note);
        ThrowCreateError(first, err, note,
                         "Файл блокировки папки \"" + AbsolutePath(lock.path()) +
                             "\" не создан, а без блокировки запись не выполняется");
    }
    // An interrupted write that cannot be finished now would be lost under
    // a new journal: nothing more is written in this folder until it is.
    if (!RecoverLocked(lockDir)) ThrowCreateError(lockDir + kJournalName, errno ? errno : EIO);

    CheckStillLoaded(files, note);

    // Only regular files are replaced.
    std::vector<Staged> staged;
    for (const FileWrite &f : files) {
        Staged s;
        s.given = f.path;
        s.target = Target(f.path);
        struct stat st;
        if (::lstat(f.path.c_str(), &st) == 0) {
            if (S_ISLNK(st.st_mode) && ::stat(f.path.c_str(), &st) != 0) {
                if (errno == ENOENT)
                    throw FileError(WithNote(
                        "Cannot create file \"" + AbsolutePath(f.path) + "\". " + kDanglingLink,
                        note));
                ThrowCreateError(f.path, errno, note);
            }
            if (S_ISDIR(st.st_mode)) ThrowCreateError(f.path, EISDIR, note);
            if (!S_ISREG(st.st_mode))
                throw FileError(WithNote(
                    "Cannot create file \"" + AbsolutePath(f.path) + "\". " + kNotRegularTarget,
                    note));
            s.hadOld = true;
            s.old = st;
            // A file the user may not write stays as it is, as it would if
            // it were rewritten in place.
            if (::access(s.target.c_str(), W_OK) != 0) ThrowCreateError(f.path, errno, note);
        } else if (errno != ENOENT) {
            ThrowCreateError(f.path, errno, note);
        }
        if (unit && !SameFolder(FolderOf(s.target), lockDir))
            throw FileError(WithNote("Cannot create file \"" + AbsolutePath(f.path) +
                                         "\". Это ссылка на файл в другой папке, а файлы таблицы "
                                         "записываются вместе только в одной папке",
                                     note));
        if (unit && !IsTableName(BaseName(s.target)))
            throw FileError(WithNote("Cannot create file \"" + AbsolutePath(f.path) +
                                         "\". Вместе записываются только файлы таблиц (.tbf, .txt)",
                                     note));
        staged.push_back(std::move(s));
    }

    const auto discard = [&] {
        for (const Staged &s : staged) {
            if (!s.temp.empty()) ::unlink(s.temp.c_str());
            if (!s.backup.empty()) ::unlink(s.backup.c_str());
        }
    };
    std::set<std::string> cleaned;
    for (size_t i = 0; i < staged.size(); ++i) {
        Staged &s = staged[i];
        const std::string dir = FolderOf(s.target);
        if (cleaned.insert(dir).second) RemoveStaleTemps(dir);
        std::string temp;
        if (!Stage(dir, files[i].bytes, s.hadOld ? &s.old : nullptr, temp)) {
            const int err = errno;
            discard();
            // The target's own name was fine (it was looked at above): only
            // the temporary name beside it is too long.
            if (err == ENAMETOOLONG)
                ThrowCreateError(s.given, err, note,
                                 "Путь временного файла \"" + AbsolutePath(temp) + "\" (" +
                                     std::to_string(AbsolutePath(temp).size()) +
                                     " байт) длиннее, чем допускает система, хотя путь самого "
                                     "файла допустим; сохраните файл в папке с более коротким "
                                     "путём");
            ThrowCreateError(s.given, err, note);
        }
        s.temp = std::move(temp);
    }

    std::set<std::string> folders;
    for (const Staged &s : staged) folders.insert(FolderOf(s.target));
    if (unit) {
        // Links to the old contents, for the way back.
        for (Staged &s : staged) {
            if (!s.hadOld) continue;
            s.backup = TempName(FolderOf(s.target));
            if (Injected(FileStep::Link, s.backup) ||
                ::link(s.target.c_str(), s.backup.c_str()) != 0) {
                const int err = errno;
                s.backup.clear();
                discard();
                ThrowCreateError(s.given, err, note);
            }
        }
        for (const auto &folder : folders) SyncFolder(folder);
    }
    // Once more, right before the replace: a file changed while the new
    // contents were written is not replaced either.
    try {
        CheckStillLoaded(files, note);
    } catch (...) {
        discard();
        throw;
    }

    if (!unit) {
        const Staged &s = staged[0];
        if (!Rename(s.temp, s.target)) {
            const int err = errno;
            discard();
            ThrowCreateError(s.given, err);
        }
    } else {
        std::vector<Entry> entries;
        for (const Staged &s : staged)
            entries.push_back(
                {BaseName(s.target), BaseName(s.temp), s.backup.empty() ? "" : BaseName(s.backup)});
        // The commit: from here on the new contents go in, even after a kill.
        if (!WriteJournal(lockDir, EncodeJournal(true, entries))) {
            const int err = errno;
            discard();
            ThrowCreateError(lockDir + kJournalName, err, note);
        }
        for (const Staged &s : staged) {
            if (Rename(s.temp, s.target)) continue;
            const int err = errno;
            // Turn the journal round and take the old contents back.
            const bool turned = WriteJournal(lockDir, EncodeJournal(false, entries));
            if (RecoverLocked(lockDir)) {
                if (turned) ThrowCreateError(s.given, err, note);
                break;  // the write went through after all
            }
            // The disk takes neither way now: say what is on it.
            throw FileError("Cannot create file \"" + AbsolutePath(s.given) + "\". " +
                            SystemErrorText(err) + ". " + OnDisk(files, staged, !turned));
        }
    }
    for (const auto &folder : folders) SyncFolder(folder);
    if (unit) {
        for (const Staged &s : staged) Remove(s.backup);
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

bool WriteNewFile(const std::string &path, std::string_view bytes) {
    if (Exists(path)) return false;
    const std::string dir = FolderOf(path);
    std::string temp;
    if (!Stage(dir, bytes, nullptr, temp)) ThrowCreateError(path, errno);
    bool made = true;
    // A hard link puts the file in place only where no file is.
    if (Injected(FileStep::Link, path) || ::link(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        if (err == EEXIST) {
            made = false;
        } else if ((err == EPERM || err == EOPNOTSUPP || err == EMLINK) && !Exists(path)) {
            // A file system without hard links: an ordinary rename.
            if (!Rename(temp, path)) {
                const int renameErr = errno;
                ::unlink(temp.c_str());
                ThrowCreateError(path, renameErr);
            }
        } else {
            ::unlink(temp.c_str());
            ThrowCreateError(path, err);
        }
    }
    Remove(temp);
    SyncFolder(dir);
    return made;
}

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

}  // namespace veltra
