#pragma once
// The program's one way to read and write files.
//
// Reading opens regular files only, without blocking on anything else (a
// pipe, a device), and refuses a file larger than the caller allows.
//
// Writing never changes a file in place: the new contents go into a fresh
// temporary file beside the target (created exclusively, never through a
// link, never under a name used before), are flushed to disk and then renamed
// over the target, so after any failure, the process killed included, the
// target holds either its old or its new contents. Several files written as
// one unit (the two files of a table pair) are committed through a journal in
// their folder that names the pending renames; the next write or load in that
// folder rolls an interrupted commit forward, or back when it had failed, so
// the files are never left half old and half new. Temporary files left by a
// killed program are removed by a later write in the same folder.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltra {

// The operating system's description of an error number, with trailing
// blanks and full stops removed (as the file error messages show it).
std::string SystemErrorText(int err);

// The error of a file another program holds open without letting others
// write it (a spreadsheet does so with the files it shows); its text.
inline constexpr int kErrFileInUse = 10'001;
inline constexpr const char *kFileInUseText =
    "Файл открыт другой программой, которая не даёт его изменить; закройте файл в ней и "
    "повторите";

// The absolute form of a path as shown in the file error messages (made
// absolute against the working directory, "." and ".." resolved by name).
std::string AbsolutePath(const std::string &path);

// What a load saw of a file, so that a later save can tell whether the file
// is still what was loaded.
struct FileStamp {
    std::string path;  // the path it was read from; empty: nothing loaded
    uint64_t size = 0;
    int64_t mtimeSec = 0;
    int64_t mtimeNsec = 0;
    uint64_t hash = 0;
    // Empty when the whole file went into the list; otherwise why not
    // (a Russian phrase such as "в строке 5 нулевой байт").
    std::string partial;
    bool loaded() const { return !path.empty(); }
};

uint64_t ContentHash(std::string_view bytes);

// Why a file that is not a regular file is not read.
inline constexpr const char *kNotRegularFile =
    "Это не обычный файл (канал, устройство или сокет), такой файл не читается";

// The whole content of a regular file of at most maxBytes bytes. Throws
// FileError "Cannot open file "%s". %s" (absolute path, reason) when the file
// cannot be opened, is not a regular file or is larger. With stamp, records
// the file's size, modification time and content hash there.
std::string ReadRegularFile(const std::string &path, uint64_t maxBytes, FileStamp *stamp = nullptr);

// One file of a write: its path, its new contents and, for a file that was
// loaded before, what the load saw (the write is refused when the file has
// changed since).
struct FileWrite {
    std::string path;
    std::string bytes;
    const FileStamp *loaded = nullptr;
};

// Writes the files as one unit: afterwards all hold their new contents or,
// after an error, all hold their old ones. The write holds the folder's lock
// file (".veltra-write.lock") throughout, and is refused with a message when
// the lock cannot be taken; each loaded file is checked once more right
// before the replace. Only regular files (or links to them) are replaced: a
// pipe, a device or a dangling link at the target is refused. Throws
// FileChangedError when a file is no longer what was loaded (nothing is
// written), FileError "Cannot create file "%s". %s" naming the file that
// failed (for several files followed by what is on disk: all left as they
// were or, when the disk refuses to take the change back, which file holds
// what and how the next load ends the write). newStamps, when given,
// receives the stamps of the written files (in order).
void WriteFiles(const std::vector<FileWrite> &files, std::vector<FileStamp> *newStamps = nullptr);

// Writes a new file the way WriteFiles does (a fresh temporary file, flushed,
// then put in place), but only where no file is: returns false, changing
// nothing, when path exists (a link included). Throws FileError "Cannot
// create file "%s". %s" on failure.
bool WriteNewFile(const std::string &path, std::string_view bytes);

// One file on its own.
void WriteFileAtomic(const std::string &path, std::string_view bytes);

// Names offered for a file kept beside another: name(1), name(2), ... until
// one is free.
using FreeNames = std::function<std::string(int n)>;

// Moves the file at path to the first free name of names (up to 1000 are
// tried), never over anything there (a file, a folder, a link). Returns the
// name taken. Throws FileError "Cannot create file "%s". %s" naming the name
// tried when the move fails otherwise.
std::string MoveToFreeName(const std::string &path, const FreeNames &names);

// Writes bytes as a new file (as WriteNewFile does) under the first free name
// of names; returns it. Throws FileError as WriteNewFile does.
std::string WriteToFreeName(std::string_view bytes, const FreeNames &names);

// Finishes a write that was interrupted in the folder of path (a file or a
// folder ending in '/'), before that folder's files are read. Returns the
// file that holds path's contents now: path itself, or, while an interrupted
// write cannot be finished (a folder that went read-only), the temporary
// file or the link to the old contents that the write will end with, so that
// the two files of a pair are read in step. Throws FileError when the folder's
// journal names anything but the program's tables and their temporary files
// in that folder (it is then set aside, and no file is touched).
std::string RecoverInterruptedWrite(const std::string &path);

// Files a write journal may name: plain names in its folder, of the
// program's table files (".tbf", ".txt").
bool IsTableName(std::string_view name);

// ---------------------------------------------------------------------------
// A seam for tests: the hook is asked before every step of a write and
// returns 0 to let it go on, or an error number that the step then fails
// with. A test may also end the process from the hook to play a kill.
// Lock: taking the folder's lock file; Check: reading a file again to see
// that it is still what was loaded.
enum class FileStep { Create, Write, Sync, Close, Link, Rename, Remove, SyncFolder, Lock, Check };
using FileFaultHook = std::function<int(FileStep step, const std::string &path)>;
void SetFileFaultHook(FileFaultHook hook);

}  // namespace veltra
