#pragma once
// The system calls of the file layer (Files.cpp), one backend per system
// beside the path operations (FileSystemPosix.cpp, FileSystemWindows.cpp).
// Paths are UTF-8. Every call that fails returns false (or kNoFile) and
// leaves its error number in errno.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/FileSystem.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace veltra::fileops {

// An open file: a descriptor on POSIX, a handle on Windows.
using File = intptr_t;
inline constexpr File kNoFile = -1;

#ifndef _WIN32
// What a stat call found, as the path operations describe it.
PathInfo InfoOf(const struct stat &st);
#endif

// Opens a file for reading without waiting on it (a pipe, a device) and
// without following a link when followLinks is false. What was opened is
// in info; a caller that wants regular files only checks it.
File OpenForReading(const std::string &path, PathInfo &info, bool followLinks = true);
// Creates a new file, failing with EEXIST when the name is taken (by any
// kind of entry, a link included); other programs may read it meanwhile.
File CreateNew(const std::string &path);
// Takes the system's exclusive lock on a file opened for writing, without
// waiting; it lasts until the file is closed, and it is an open file's own
// (a second open of the same file in the same process does not share it).
// Fails with EWOULDBLOCK when another open file holds a lock on it, with
// ENOLCK, EINVAL or EOPNOTSUPP where the file system has no locks. The lock
// covers one byte far past the end of the file, the same byte on every
// system (runs on Linux and on Windows sharing a folder see each other's),
// so that where locks keep others from reading (Windows, its shares) the
// file still says who holds it.
inline constexpr uint64_t kLockedByte = uint64_t{1} << 32;
bool LockExclusive(File f);
// Whether another open file holds a lock taken with LockExclusive on the
// file f has open (f may be opened for reading only). Unknown where the
// system cannot tell.
enum class LockState { Free, Held, Unknown };
LockState LockedElsewhere(File f);
// Reads up to size bytes; 0 at the end, -1 on an error.
long long Read(File f, char *buf, size_t size);
bool WriteAll(File f, std::string_view data);
// Flushes the file's data to the disk.
bool Flush(File f);
bool Close(File f);
// Gives a staged file the permissions and owner of the file it replaces,
// where the system and the user's rights allow it.
void KeepAccess(File f, const std::string &replaced);

// Renames from over to, replacing to (atomically: to holds either file).
bool Replace(const std::string &from, const std::string &to);
// Renames from to to unless to exists (EEXIST then).
bool RenameNew(const std::string &from, const std::string &to);
bool Remove(const std::string &path);
// Removes the file at path that f holds open (locked with LockExclusive) and
// closes f, in the order that never removes a lock file another run holds:
// on POSIX the name goes while the lock still holds; on Windows the handle
// is closed first (a held lock file is open without sharing its deletion,
// so a removal by name fails on it).
void RemoveOpenFile(File f, const std::string &path);
// A folder held open, so that a file made in it can still be removed by its
// name after the folder was renamed or moved meanwhile (a write into a
// folder the user renames leaves nothing behind). kNoFile where it cannot
// be opened, and on Windows, which does not let a folder with an open file
// in it be renamed: the path serves there. Closed with Close.
File OpenFolder(const std::string &dir);
// Removes the plain name of the folder held open (kNoFile: the path dir + name).
bool RemoveIn(File folder, const std::string &dir, const std::string &name);
// RemoveOpenFile for a file of a folder held open.
void RemoveOpenFileIn(File f, File folder, const std::string &dir, const std::string &name);
// A second name for a file's contents (a hard link).
bool Link(const std::string &existing, const std::string &name);
// Makes the renames done in a folder durable (a no-op where they already are).
bool SyncFolder(const std::string &dir);
// The file a write to a symbolic link replaces, so that the link stays a
// link: its target (the link itself when it leads nowhere). Windows refuses
// to write through a link or junction (kErrReparsePoint).
bool LinkTarget(const std::string &link, std::string &target);
// Whether two paths name the same file or folder (false when either is missing).
bool SameEntry(const std::string &a, const std::string &b);
// Whether the user may write the file where it is.
bool CanWrite(const std::string &path);

long ProcessId();
// Whether a process of this computer is running (true when it cannot be told).
bool ProcessRunning(long pid);
std::string HostName();
uint64_t RandomBits();
void SleepMs(int ms);

}  // namespace veltra::fileops
