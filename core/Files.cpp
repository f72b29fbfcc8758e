// Reading regular files and the atomic writer (see Files.h).
#include "core/Files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>

#include "core/Errors.h"
#include "core/FileOps.h"
#include "core/FileSystem.h"

#ifndef EDQUOT
#define EDQUOT ENOSPC  // Windows reports a quota as a full disk
#endif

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

namespace ops = fileops;

class Fd {
public:
    explicit Fd(ops::File fd) : fd_(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() {
        if (fd_ != ops::kNoFile) ops::Close(fd_);
    }
    ops::File get() const { return fd_; }
    ops::File release() { return std::exchange(fd_, ops::kNoFile); }

private:
    ops::File fd_;
};

constexpr const char *kTempPrefix = ".veltra-";
constexpr const char *kTempSuffix = ".tmp";
constexpr const char *kJournalName = ".veltra-write.journal";
constexpr const char *kLockName = ".veltra-write.lock";
constexpr const char *kUnitNote = "Оба файла таблицы оставлены без изменений";

// The folder part of a path, with its trailing separator ("" for the
// working directory).
std::string FolderOf(const std::string &path) {
    size_t slash = path.size();
    while (slash > 0 && !IsPathSeparator(path[slash - 1])) --slash;
    return path.substr(0, slash);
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
    PathInfo info;
    return StatPath(path, info, false);
}

// Removing what is no longer needed; a failure leaves a file that the next
// write in the folder removes.
void Remove(const std::string &path) {
    if (path.empty()) return;
    Injected(FileStep::Remove, path);
    ops::Remove(path);
}

bool Rename(const std::string &from, const std::string &to) {
    if (Injected(FileStep::Rename, to)) return false;
    return ops::Replace(from, to);
}

bool SyncFolder(const std::string &dir) {
    if (Injected(FileStep::SyncFolder, dir)) return false;
    return ops::SyncFolder(FolderArg(dir));
}

// A name no file of this or another program run has had: the process, a
// counter and random bits.
std::string TempName(const std::string &dir) {
    static unsigned long counter = 0;
    const unsigned long long bits = ops::RandomBits();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", bits);
    return dir + kTempPrefix + std::to_string(ops::ProcessId()) + "-" + std::to_string(++counter) +
           "-" + hex + kTempSuffix;
}

// The process that made a temporary file, from its name, or 0.
long TempOwner(std::string_view name) {
    const std::string_view prefix = kTempPrefix, suffix = kTempSuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return 0;
    long pid = 0;
    size_t i = prefix.size();
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 1'000'000'000; ++i)
        pid = pid * 10 + (name[i] - '0');
    return i < name.size() && name[i] == '-' ? pid : 0;
}

// Removes the temporary files of programs that no longer run (killed in the
// middle of a save).
void RemoveStaleTemps(const std::string &dir) {
    std::vector<std::string> names;
    if (!ListFolder(dir, names)) return;
    std::vector<std::string> stale;
    for (const std::string &name : names) {
        const long owner = TempOwner(name);
        if (owner <= 0 || owner == ops::ProcessId()) continue;
        if (!ops::ProcessRunning(owner)) stale.push_back(name);
    }
    for (const auto &name : stale) Remove(dir + name);
}

// Writes bytes into a fresh temporary file in dir, flushed to disk; the mode
// and owner of old are kept where the system allows it. Returns false with
// errno set (and no temporary file left) on failure.
bool Stage(const std::string &dir, std::string_view bytes, const std::string *old,
           std::string &temp) {
    ops::File raw = ops::kNoFile;
    for (int attempt = 0; attempt < 100 && raw == ops::kNoFile; ++attempt) {
        temp = TempName(dir);
        if (Injected(FileStep::Create, temp)) return false;
        raw = ops::CreateNew(temp);
        if (raw == ops::kNoFile && errno != EEXIST) return false;
    }
    if (raw == ops::kNoFile) return false;
    Fd fd(raw);
    if (old) ops::KeepAccess(fd.get(), *old);
    const auto fail = [&] {
        const int err = errno;
        if (fd.get() != ops::kNoFile) ops::Close(fd.release());
        ops::Remove(temp);
        errno = err;
        return false;
    };
    if (Injected(FileStep::Write, temp) || !ops::WriteAll(fd.get(), bytes)) return fail();
    if (Injected(FileStep::Sync, temp) || !ops::Flush(fd.get())) return fail();
    if (Injected(FileStep::Close, temp)) return fail();
    if (!ops::Close(fd.release())) return fail();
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

std::string BaseName(const std::string &path) { return path.substr(FolderOf(path).size()); }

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
    PathInfo st;
    if (StatPath(dir + name, st, false)) {
        if (st.kind == PathKind::Link) return shown + " — символическая ссылка";
        if (st.kind != PathKind::Regular) return shown + " не обычный файл";
    }
    return {};
}

// A journal this program would not have written: it is moved aside, once,
// and reported; none of the files it names is touched.
[[noreturn]] void RefuseJournal(const std::string &dir, const std::string &why) {
    const std::string journal = dir + kJournalName;
    const std::string aside = dir + kRefusedJournal;
    std::string fate;
    if (ops::Replace(journal, aside))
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
    PathInfo st;
    if (!StatPath(journal, st, false)) return false;
    if (st.kind != PathKind::Regular) RefuseJournal(dir, "журнал не обычный файл");
    std::string text;
    const ops::File raw = ops::OpenForReading(journal, st, false);
    if (raw == ops::kNoFile) return true;  // there, but unreadable now: left for later
    {
        Fd fd(raw);
        if (st.kind != PathKind::Regular || st.size > 1'000'000)
            RefuseJournal(dir, "журнал повреждён");
        text.resize(static_cast<size_t>(st.size));
        size_t used = 0;
        while (used < text.size()) {
            const long long n = ops::Read(fd.get(), text.data() + used, text.size() - used);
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
        ops::Remove(temp);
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
// the computer that hold it, kept open with the system's lock on it while
// the lock lives. Works the same on local folders, network shares and
// folders the user may write but not list; a lock left by a program that was
// killed is broken by the next one.
class FolderLock {
public:
    explicit FolderLock(const std::string &dir)
        : dir_(dir), path_(dir + kLockName), folder_(ops::OpenFolder(FolderArg(dir))) {
        const std::string me = std::to_string(ops::ProcessId()) + " " + ops::HostName() + "\n";
        for (int waited = 0;;) {
            if (Injected(FileStep::Lock, path_)) {
                error_ = errno;
                return;
            }
            const ops::File raw = ops::CreateNew(path_);
            if (raw != ops::kNoFile) {
                // The system's lock before the contents: a lock file that
                // names its run and has no lock on it is a left-over.
                LockSystemWide(raw);
                held_ = ops::WriteAll(raw, me);
                if (held_) {
                    file_ = raw;
                } else {
                    error_ = errno;
                    ops::RemoveOpenFile(raw, path_);
                }
                return;
            }
            if (errno != EEXIST) {
                error_ = errno;
                return;
            }
            if (Stale()) {
                if (ops::Remove(path_) || errno == ENOENT) continue;
                // One held open by a run on a system that cannot tell its
                // locks is waited on as a live one; one the user may not
                // remove keeps the folder from being written.
                if (errno != kErrFileInUse) {
                    // EPERM: the folder may be written, but not that file
                    // (another user's, under the sticky bit); EACCES and the
                    // like: the folder itself may not be written.
                    error_ = errno;
                    leftOver_ = errno == EPERM;
                    return;
                }
            }
            if (waited >= kWaitMs) {
                error_ = EBUSY;
                return;
            }
            ops::SleepMs(10);
            waited += 10;
        }
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock() {
        if (held_) ops::RemoveOpenFileIn(file_, folder_, dir_, kLockName);
        if (folder_ != ops::kNoFile) ops::Close(folder_);
    }
    // Removes a file the write made in the lock's folder, also after the
    // folder was renamed meanwhile.
    void removeHere(const std::string &path) const {
        if (FolderOf(path) == dir_)
            ops::RemoveIn(folder_, dir_, path.substr(dir_.size()));
        else
            ops::Remove(path);
    }
    bool held() const { return held_; }
    // Why it is not held: an error number, EBUSY when another run holds it.
    int error() const { return error_; }
    long holder() const { return holder_; }
    // Not held because a lock file left by a run that no longer runs may not
    // be removed (another user's, in a shared folder with the sticky bit).
    bool leftOver() const { return leftOver_; }
    const std::string &path() const { return path_; }

private:
    static constexpr int kWaitMs = 3000;
    // How old a lock file that names its run may be before it is judged
    // without its run: one another computer wrote and the system cannot tell
    // whether it is held, one nobody holds (its writer may be between
    // creating it and locking it), one empty or damaged.
    static constexpr int64_t kForeignStaleSec = 60;
    static constexpr int64_t kUnheldStaleSec = 5;
    static constexpr int64_t kDamagedStaleSec = 5;

    // Takes the system's lock on the new lock file. Another run testing the
    // lock holds it for an instant (on Windows), so a refusal is tried again
    // a few times; where the file system has no locks the lock file alone
    // holds the folder, as the other runs judge it then.
    static void LockSystemWide(ops::File file) {
        for (int tries = 0; !ops::LockExclusive(file) && errno == EWOULDBLOCK && tries < 50;
             ++tries)
            ops::SleepMs(2);
    }

    // Whether the lock file is left by a program that no longer runs.
    bool Stale() {
        PathInfo st;
        if (!StatPath(path_, st, false)) return false;  // just gone: try again
        if (st.kind != PathKind::Regular) return true;  // not a lock file of ours
        const int64_t age = static_cast<int64_t>(std::time(nullptr)) - st.mtimeSec;
        char text[320] = {};
        long long n = -1;
        ops::LockState lock = ops::LockState::Unknown;
        PathInfo opened;
        const ops::File raw = ops::OpenForReading(path_, opened, false);
        if (raw != ops::kNoFile) {
            Fd fd(raw);
            n = ops::Read(fd.get(), text, sizeof text - 1);
            lock = ops::LockedElsewhere(fd.get());
        }
        long pid = 0;
        char host[300] = {};
        const bool named = n > 0 && std::sscanf(text, "%ld %299s", &pid, host) == 2 && pid > 0;
        if (named) holder_ = pid;
        // A lock the system holds is live, whatever the file names.
        if (lock == ops::LockState::Held) return false;
        if (!named) return age > kDamagedStaleSec;  // empty (being written) or damaged
        if (ops::HostName() == host) return !ops::ProcessRunning(pid);
        return age > (lock == ops::LockState::Free ? kUnheldStaleSec : kForeignStaleSec);
    }

    std::string dir_, path_;
    ops::File folder_;
    ops::File file_ = ops::kNoFile;
    bool held_ = false;
    int error_ = 0;
    long holder_ = 0;
    bool leftOver_ = false;
};

// The file a write replaces: through a symbolic link to its target, so the
// link stays a link.
// False, errno set, where the system refuses to write through a link.
bool Target(const std::string &path, std::string &target) {
    target = path;
    PathInfo st;
    if (StatPath(path, st, false) && st.kind == PathKind::Link)
        return ops::LinkTarget(path, target);
    return true;
}

bool SameFolder(const std::string &a, const std::string &b) {
    return ops::SameEntry(FolderArg(a), FolderArg(b));
}

enum class Check { Same, Changed, Failed };

// Whether the file is still what the load saw; Failed (errno set) when that
// cannot be told, which is no sign of a change.
Check CheckLoaded(const std::string &path, const FileStamp &loaded) {
    if (Injected(FileStep::Check, path)) return Check::Failed;
    PathInfo st;
    const ops::File raw = ops::OpenForReading(path, st);
    if (raw == ops::kNoFile) return errno == ENOENT ? Check::Changed : Check::Failed;
    Fd fd(raw);
    if (st.kind != PathKind::Regular || st.size != loaded.size || st.mtimeSec != loaded.mtimeSec ||
        st.mtimeNsec != loaded.mtimeNsec)
        return Check::Changed;
    std::string data(static_cast<size_t>(loaded.size) + 1, '\0');
    size_t used = 0;
    while (used < data.size()) {
        const long long n = ops::Read(fd.get(), data.data() + used, data.size() - used);
        if (n < 0) return Check::Failed;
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
    PathInfo st;
    const ops::File raw = ops::OpenForReading(path, st);
    if (raw == ops::kNoFile) {
        if (errno == kErrDeviceName) ThrowOpenError(path, kNotRegularFile);
        ThrowOpenError(path, SystemErrorText(errno));
    }
    Fd fd(raw);
    if (st.kind == PathKind::Folder) ThrowOpenError(path, SystemErrorText(EISDIR));
    if (st.kind != PathKind::Regular) ThrowOpenError(path, kNotRegularFile);
    const auto tooBig = [&] {
        ThrowOpenError(path, "Файл больше " + std::to_string(maxBytes) +
                                 " байт, такой большой файл не читается");
    };
    if (st.size > maxBytes) tooBig();

    // One byte more than the size, so that the end is seen without growing;
    // a file that grows meanwhile is read up to the limit.
    std::string data(static_cast<size_t>(st.size) + 1, '\0');
    size_t used = 0;
    for (;;) {
        if (used == data.size()) {
            if (used > maxBytes) tooBig();
            data.resize(std::min<uint64_t>(maxBytes + 1, data.size() * 2 + 4096));
        }
        const long long n = ops::Read(fd.get(), data.data() + used, data.size() - used);
        if (n < 0) ThrowOpenError(path, SystemErrorText(errno));
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) tooBig();
    data.resize(used);
    if (stamp) {
        *stamp = FileStamp{};
        stamp->path = path;
        stamp->size = used;
        stamp->mtimeSec = st.mtimeSec;
        stamp->mtimeNsec = st.mtimeNsec;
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

namespace {

// The folder's lock, or the error that says why it cannot be taken.
void RequireLock(const FolderLock &lock, const std::string &first, const char *note) {
    if (lock.held()) return;
    const int err = lock.error();
    if (err == EBUSY)
        throw FileError(WithNote(
            "Cannot create file \"" + AbsolutePath(first) +
                "\". В эту папку сейчас записывает другая копия программы (процесс " +
                std::to_string(lock.holder()) + ", файл блокировки \"" + AbsolutePath(lock.path()) +
                "\"): изменение не записано, повторите его позже",
            note));
    if (lock.leftOver())
        throw FileError(WithNote(
            "Cannot create file \"" + AbsolutePath(first) + "\". Файл блокировки папки \"" +
                AbsolutePath(lock.path()) + "\" оставлен программой, которая уже не работает" +
                (lock.holder() > 0 ? " (процесс " + std::to_string(lock.holder()) + ")"
                                   : std::string()) +
                ", а удалить его не удалось: " + SystemErrorText(err) +
                ". Изменение не записано: пусть владелец этого файла или администратор "
                "удалит его, затем повторите",
            note));
    // Where the lock file cannot be made, neither can the file itself.
    if (err == EACCES || err == EPERM || err == EROFS || err == ENOSPC || err == EDQUOT ||
        err == ENOENT || err == ENOTDIR)
        ThrowCreateError(first, err, note);
    ThrowCreateError(first, err, note,
                     "Файл блокировки папки \"" + AbsolutePath(lock.path()) +
                         "\" не создан, а без блокировки запись не выполняется");
}

// What each target is, before anything is written: only regular files are
// replaced, and the files of a unit are tables in the lock's folder.
std::vector<Staged> LookAtTargets(const std::vector<FileWrite> &files, bool unit,
                                  const std::string &lockDir, const char *note) {
    std::vector<Staged> staged;
    for (const FileWrite &f : files) {
        Staged s;
        s.given = f.path;
        if (!Target(f.path, s.target)) ThrowCreateError(f.path, errno, note);
        PathInfo st;
        if (StatPath(f.path, st, false)) {
            if (st.kind == PathKind::Link && !StatPath(f.path, st)) {
                if (errno == ENOENT)
                    throw FileError(WithNote(
                        "Cannot create file \"" + AbsolutePath(f.path) + "\". " + kDanglingLink,
                        note));
                ThrowCreateError(f.path, errno, note);
            }
            if (st.kind == PathKind::Folder) ThrowCreateError(f.path, EISDIR, note);
            if (st.kind != PathKind::Regular)
                throw FileError(WithNote(
                    "Cannot create file \"" + AbsolutePath(f.path) + "\". " + kNotRegularTarget,
                    note));
            s.hadOld = true;
            // A file the user may not write stays as it is, as it would if
            // it were rewritten in place.
            if (!ops::CanWrite(s.target)) ThrowCreateError(f.path, errno, note);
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
    return staged;
}

// The one clean-up of a write that does not go through: the temporary files
// and backup links made so far are removed, unless the write was committed.
class Leftovers {
public:
    Leftovers(const FolderLock &lock, const std::vector<Staged> &staged)
        : lock_(lock), staged_(staged) {}
    Leftovers(const Leftovers &) = delete;
    Leftovers &operator=(const Leftovers &) = delete;
    ~Leftovers() {
        if (!committed_) removeNow();
    }
    // From here on the new contents go in: nothing is removed any more.
    void commit() { committed_ = true; }
    // Removes them at once (and nothing later).
    void removeNow() noexcept {
        committed_ = true;
        try {
            for (const Staged &s : staged_) {
                if (!s.temp.empty()) lock_.removeHere(s.temp);
                if (!s.backup.empty()) lock_.removeHere(s.backup);
            }
        } catch (...) {
            // A clean-up that fails leaves a temporary file the next write removes.
        }
    }

private:
    const FolderLock &lock_;
    const std::vector<Staged> &staged_;
    bool committed_ = false;
};

// The new contents, each in a temporary file beside its target.
void WriteTemporaries(const std::vector<FileWrite> &files, std::vector<Staged> &staged,
                      const char *note) {
    std::set<std::string> cleaned;
    for (size_t i = 0; i < staged.size(); ++i) {
        Staged &s = staged[i];
        const std::string dir = FolderOf(s.target);
        if (cleaned.insert(dir).second) RemoveStaleTemps(dir);
        std::string temp;
        if (!Stage(dir, files[i].bytes, s.hadOld ? &s.target : nullptr, temp)) {
            const int err = errno;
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
}

// Links to the old contents of a unit's files, for the way back.
void LinkBackups(std::vector<Staged> &staged, const std::set<std::string> &folders,
                 const char *note) {
    for (Staged &s : staged) {
        if (!s.hadOld) continue;
        s.backup = TempName(FolderOf(s.target));
        if (Injected(FileStep::Link, s.backup) || !ops::Link(s.target, s.backup)) {
            const int err = errno;
            s.backup.clear();
            ThrowCreateError(s.given, err, note);
        }
    }
    for (const auto &folder : folders) SyncFolder(folder);
}

// One file: checked once more right before the replace (a file changed while
// the new contents were written is not replaced either), then renamed over.
void ReplaceOne(const std::vector<FileWrite> &files, const std::vector<Staged> &staged,
                Leftovers &leftovers, const char *note) {
    CheckStillLoaded(files, note);
    const Staged &s = staged[0];
    if (!Rename(s.temp, s.target)) ThrowCreateError(s.given, errno);
    leftovers.commit();
}

// A unit: the journal commits it, then every file is renamed over its
// target; what cannot be finished is taken back through the journal.
void ReplaceUnit(const std::vector<FileWrite> &files, const std::vector<Staged> &staged,
                 const std::string &lockDir, Leftovers &leftovers, const char *note) {
    std::vector<Entry> entries;
    for (const Staged &s : staged)
        entries.push_back(
            {BaseName(s.target), BaseName(s.temp), s.backup.empty() ? "" : BaseName(s.backup)});
    // The commit: from here on the new contents go in, even after a kill.
    if (!WriteJournal(lockDir, EncodeJournal(true, entries)))
        ThrowCreateError(lockDir + kJournalName, errno, note);
    // Once more after the last sync before the replace: a file changed
    // while the new contents and the journal went to disk is not
    // replaced. Without its temporary files the journal takes nothing
    // in, should it outlive its removal.
    try {
        CheckStillLoaded(files, note);
    } catch (...) {
        leftovers.removeNow();
        Remove(lockDir + kJournalName);
        SyncFolder(lockDir);
        throw;
    }
    leftovers.commit();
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
    // An edit in place between that check and the renames went into the
    // old contents, which the backup link still holds: the pair goes
    // back to them, the edit included.
    for (size_t i = 0; i < staged.size(); ++i) {
        const FileWrite &f = files[i];
        if (!f.loaded || !f.loaded->loaded() || staged[i].backup.empty() ||
            !Exists(staged[i].backup) || CheckLoaded(staged[i].backup, *f.loaded) != Check::Changed)
            continue;
        const std::string changed =
            "Файл \"" + AbsolutePath(f.path) + "\" изменён другой программой после загрузки";
        const bool turned = WriteJournal(lockDir, EncodeJournal(false, entries));
        if (turned && RecoverLocked(lockDir)) throw FileChangedError(f.path, changed);
        throw FileError("Cannot create file \"" + AbsolutePath(f.path) + "\". " + changed + ": " +
                        SystemErrorText(errno) + ". " + OnDisk(files, staged, !turned));
    }
}

// What the files are now, for the next check that they did not change.
std::vector<FileStamp> StampsOf(const std::vector<FileWrite> &files) {
    std::vector<FileStamp> stamps;
    for (const FileWrite &f : files) {
        FileStamp stamp;
        PathInfo st;
        if (StatPath(f.path, st)) {
            stamp.path = f.path;
            stamp.size = st.size;
            stamp.mtimeSec = st.mtimeSec;
            stamp.mtimeNsec = st.mtimeNsec;
            stamp.hash = ContentHash(f.bytes);
        }
        stamps.push_back(std::move(stamp));
    }
    return stamps;
}

}  // namespace

void WriteFiles(const std::vector<FileWrite> &files, std::vector<FileStamp> *newStamps) {
    if (files.empty()) return;
    const bool unit = files.size() > 1;
    const char *note = unit ? kUnitNote : nullptr;
    const std::string lockDir = FolderOf(files[0].path);
    FolderLock lock(lockDir);
    RequireLock(lock, files[0].path, note);
    // An interrupted write that cannot be finished now would be lost under
    // a new journal: nothing more is written in this folder until it is.
    if (!RecoverLocked(lockDir)) ThrowCreateError(lockDir + kJournalName, errno ? errno : EIO);
    CheckStillLoaded(files, note);

    std::vector<Staged> staged = LookAtTargets(files, unit, lockDir, note);
    Leftovers leftovers(lock, staged);
    WriteTemporaries(files, staged, note);
    std::set<std::string> folders;
    for (const Staged &s : staged) folders.insert(FolderOf(s.target));
    if (unit) {
        LinkBackups(staged, folders, note);
        ReplaceUnit(files, staged, lockDir, leftovers, note);
    } else {
        ReplaceOne(files, staged, leftovers, note);
    }

    for (const auto &folder : folders) SyncFolder(folder);
    if (unit) {
        for (const Staged &s : staged) Remove(s.backup);
        Remove(lockDir + kJournalName);
        SyncFolder(lockDir);
    }
    if (newStamps) *newStamps = StampsOf(files);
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
    if (Injected(FileStep::Link, path) || !ops::RenameNew(temp, path)) {
        const int err = errno;
        if (err == EEXIST) {
            made = false;
        } else if ((err == EPERM || err == EOPNOTSUPP || err == EMLINK) && !Exists(path)) {
            // A file system without hard links: an ordinary rename.
            if (!Rename(temp, path)) {
                const int renameErr = errno;
                ops::Remove(temp);
                ThrowCreateError(path, renameErr);
            }
        } else {
            ops::Remove(temp);
            ThrowCreateError(path, err);
        }
    }
    Remove(temp);
    SyncFolder(dir);
    return made;
}

namespace {
constexpr int kFreeNameTries = 1000;
}

std::string MoveToFreeName(const std::string &path, const FreeNames &names) {
    std::string name;
    for (int n = 1; n <= kFreeNameTries; ++n) {
        name = names(n);
        if (!Injected(FileStep::Rename, name) && ops::RenameNew(path, name)) {
            SyncFolder(FolderOf(name));
            return name;
        }
        if (errno != EEXIST) ThrowCreateError(name, errno);
    }
    ThrowCreateError(name, EEXIST);
}

std::string WriteToFreeName(std::string_view bytes, const FreeNames &names) {
    std::string name;
    for (int n = 1; n <= kFreeNameTries; ++n) {
        name = names(n);
        if (WriteNewFile(name, bytes)) return name;
    }
    ThrowCreateError(name, EEXIST);
}

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

}  // namespace veltra
