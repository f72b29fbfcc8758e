#pragma once
// Reference table files: 8-bit Windows-1251 text, one item per line.
//
// Reading accepts CR LF, CR or LF line ends; a last line without a break is an
// item, the empty text after the final break is not; a NUL byte ends the text.
// Writing puts CR LF after every item and replaces the file atomically (a
// temporary file beside it, then a rename), so a failed save never leaves a
// truncated table.
//
// Names use the program's backslash form ("tabl\\Gosty List.txt"): the
// backslash separates folders, and each part of the name is matched against
// the folder's entries without regard to letter case, so "Gosty List.txt" and
// "Gosty list.txt" reach the same file.
#include <string>
#include <string_view>
#include <vector>

namespace veltra {

// Windows-1251 <-> UTF-8. Utf8ToCp1251 returns false when the text holds a
// character Windows-1251 cannot represent (or is not valid UTF-8).
std::string Cp1251ToUtf8(std::string_view bytes);
bool Utf8ToCp1251(std::string_view utf8, std::string &out);

// Splits 8-bit text into items by the rules above (no decoding).
std::vector<std::string> SplitLines(std::string_view bytes);

// The file system path for a name: base (BaseDir, may be empty; ends in a
// separator when not empty) followed by the name with its backslashes turned
// into folder separators, each existing part matched case-insensitively.
// Relative results resolve against the current working directory.
std::string ResolvePath(const std::string &base, const std::string &name);

// The absolute form of a path as shown in the file error messages.
std::string AbsolutePath(const std::string &path);

// Loads the items of a table file, decoded to UTF-8. Throws FileError
// "Cannot open file \"%s\". %s" (absolute path, system description).
std::vector<std::string> LoadTable(const std::string &base, const std::string &name);
// The whole text of a file (for multi-line boxes), decoded, lines as items.
// Same errors as LoadTable.
std::vector<std::string> LoadTextLines(const std::string &base, const std::string &name);

// Saves items, each followed by CR LF, replacing the file atomically. Throws
// FileError "Cannot create file \"%s\". %s" when the file cannot be created,
// and Error with a Russian message when an item holds characters that
// Windows-1251 cannot represent; in both cases the old file stays as it was.
void SaveTable(const std::string &base, const std::string &name,
               const std::vector<std::string> &items);

// The operating system's description of an error number, with trailing
// blanks and full stops removed (as the file error messages show it).
std::string SystemErrorText(int err);

// Raw byte helpers for small files such as the window position file.
bool FileExists(const std::string &base, const std::string &name);

}  // namespace veltra
