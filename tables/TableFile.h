#pragma once
// Reference table files: 8-bit Windows-1251 text, one item per line.
//
// Reading accepts CR LF, CR or LF line ends; a last line without a break is an
// item, the empty text after the final break is not; a NUL byte ends the text.
// Writing puts CR LF after every item and replaces the file atomically (see
// core/Files.h), so a failed save never leaves a truncated table, and the
// two files of a pair are written as one unit.
//
// Limits: a table file of more than kMaxTableBytes bytes, more than
// kMaxTableLines lines or a line longer than kMaxTableLineBytes bytes is not
// read (real tables are a few kilobytes); only regular files are opened.
//
// A table file saved in UTF-8 or UTF-16 is refused with a message naming the
// encoding found. Every save checks the limits first: a list the loader
// would refuse is not written (TableLimitError), nor one whose items would
// not read back as they are (a line break or a NUL in an item).
//
// Names use the program's backslash form ("tabl\\Gosty List.txt"): the
// backslash separates folders, and each part of the name is matched against
// the folder's entries without regard to letter case, so "Gosty List.txt" and
// "Gosty list.txt" reach the same file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "core/Files.h"
#include "core/Text.h"

namespace veltra {

inline constexpr uint64_t kMaxTableBytes = 4 * 1024 * 1024;
inline constexpr size_t kMaxTableLines = 20'000;
inline constexpr size_t kMaxTableLineBytes = 16 * 1024;

// A list that its file could not hold within the limits above.
class TableLimitError : public Error {
    using Error::Error;
};

// "1 строка", "3 строки", "20001 строка", "18 строк".
std::string CountOfLines(size_t n);

// The file system path for a name: base (BaseDir, may be empty; ends in a
// separator when not empty) followed by the name with its backslashes turned
// into folder separators, each existing part matched case-insensitively.
// Relative results resolve against the current working directory.
std::string ResolvePath(const std::string &base, const std::string &name);

// Loads the items of a table file, decoded to UTF-8. Throws FileError
// "Cannot open file \"%s\". %s" (absolute path, system description, or why
// the file is refused).
std::vector<std::string> LoadTable(const std::string &base, const std::string &name);

// A table as loaded for editing: its items and what the load saw of the file
// (whether the items hold all of it, and how to tell a later change).
struct LoadedTable {
    std::vector<std::string> items;
    FileStamp stamp;
};
LoadedTable LoadTableStamped(const std::string &base, const std::string &name);
// The whole text of a file (for multi-line boxes), decoded, lines as items.
// Same errors as LoadTable.
std::vector<std::string> LoadTextLines(const std::string &base, const std::string &name);

// Saves items, each followed by CR LF, replacing the file atomically. Throws
// FileError "Cannot create file \"%s\". %s" when the file cannot be created,
// and Error with a Russian message when an item holds characters that
// Windows-1251 cannot represent; in both cases the old file stays as it was.
void SaveTable(const std::string &base, const std::string &name,
               const std::vector<std::string> &items);

// Throws Error, with the message a save would give, when text cannot be a
// line of a table file: a character Windows-1251 lacks, a line break, a NUL.
void CheckTableLine(const std::string &text);

// A list to save over the file it was loaded from.
struct TableSave {
    std::string name;
    const std::vector<std::string> *items;
    const FileStamp *loaded;  // what the load of that file saw
};

// Saves lists over the files they were loaded from, all as one unit (the
// two files of a pair). Nothing is written, and Error is thrown, when a list
// was not loaded from its file or the load did not hold the whole file;
// FileChangedError when a file has changed since it was loaded; otherwise the
// errors of SaveTable. newStamps receives the stamps of the files written.
void SaveTables(const std::string &base, const std::vector<TableSave> &saves,
                std::vector<FileStamp> *newStamps);

// Raw byte helpers for small files such as the window position file.
bool FileExists(const std::string &base, const std::string &name);

}  // namespace veltra
