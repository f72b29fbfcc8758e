// Reference table files: code page conversion, line splitting, name lookup
// and the load and save operations (see TableFile.h for the format).
#include "tables/TableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/Errors.h"
#include "core/FileSystem.h"
#include "core/Files.h"
#include "core/Text.h"

namespace veltra {
namespace {

// ---------------------------------------------------------------------------
// Lines

// The part of the text before the first NUL byte.
std::string_view BeforeNul(std::string_view bytes) {
    if (const void *nul = std::memchr(bytes.data(), 0, bytes.size()))
        bytes = bytes.substr(0, static_cast<const char *>(nul) - bytes.data());
    return bytes;
}

// The number of items of a text without NUL bytes: one per line break (CR LF
// counts once) and one for a last line without a break.
size_t CountLines(std::string_view text) {
    size_t breaks = 0;
    unsigned char prev = 0;
    for (unsigned char c : text) {
        breaks += (c == '\r') + (c == '\n' && prev != '\r');
        prev = c;
    }
    return breaks + (prev != 0 && prev != '\r' && prev != '\n');
}

// Calls f(line) for every item of a text without NUL bytes: CR LF, CR or LF
// end a line, and the empty rest after the last break is not an item.
template <class F>
void ForEachLine(std::string_view text, F &&f) {
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p != end) {
        const char *q = p;
        while (q != end && *q != '\r' && *q != '\n') ++q;
        f(std::string_view(p, q - p));
        if (q != end && *q == '\r') ++q;
        if (q != end && *q == '\n') ++q;
        p = q;
    }
}

// ---------------------------------------------------------------------------
// Names

// Lower case for the comparison of file names: ASCII, the Cyrillic block
// (А..Я, Ѐ..Џ, Ґ) and the Latin-1 capitals. Other characters and malformed
// bytes are kept as they are.
std::string FoldCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char32_t cp;
        const size_t len = DecodeUtf8(s, i, cp);
        if (len == 0) {
            out.push_back(s[i++]);
            continue;
        }
        if (cp >= 'A' && cp <= 'Z') {
            cp += 0x20;
        } else if (cp >= 0x0410 && cp <= 0x042F) {
            cp += 0x20;
        } else if (cp >= 0x0400 && cp <= 0x040F) {
            cp += 0x50;
        } else if (cp == 0x0490) {
            cp = 0x0491;
        } else if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) {
            cp += 0x20;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.append(s.substr(i, len));  // unchanged above U+07FF
        }
        i += len;
    }
    return out;
}

// The entry of dir whose name equals name without regard to case; with
// several, the smallest by bytes so the choice does not depend on the order
// of the directory. Empty when there is none.
std::string FindEntry(const std::string &dir, const std::string &name) {
    std::vector<std::string> entries;
    if (!ListFolder(dir, entries)) return {};
    const std::string want = FoldCase(name);
    std::string best;
    for (const std::string &entry : entries) {
        // Folding keeps the byte length, so only names of equal size can match.
        if (entry.size() != name.size()) continue;
        if (FoldCase(entry) == want && (best.empty() || entry < best)) best = entry;
    }
    return best;
}

// ---------------------------------------------------------------------------
// Loading

[[noreturn]] void ThrowOpenError(const std::string &path, const std::string &why) {
    throw FileError("Cannot open file \"" + AbsolutePath(path) + "\". " + why);
}

// The line (from 1) on which the byte at offset stands.
size_t LineAt(std::string_view text, size_t offset) {
    size_t breaks = 0;
    unsigned char prev = 0;
    for (size_t i = 0; i < offset; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        breaks += (c == '\r') + (c == '\n' && prev != '\r');
        prev = c;
    }
    return breaks + 1;
}

// A table beyond the limits is refused before its lines are made.
void CheckLimits(const std::string &path, std::string_view text) {
    size_t lines = 0, longest = 0, longestLine = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++lines;
        if (line.size() > longest) longest = line.size(), longestLine = lines;
    });
    if (lines > kMaxTableLines)
        ThrowOpenError(path, "В файле больше " + std::to_string(kMaxTableLines) +
                                 " строк, такой большой файл таблицы не читается");
    if (longest > kMaxTableLineBytes)
        ThrowOpenError(path, "Строка " + std::to_string(longestLine) + " длиннее " +
                                 std::to_string(kMaxTableLineBytes) +
                                 " байт, такой файл таблицы не читается");
}

// The encoding a table file was saved in when it is plainly not
// Windows-1251 (a UTF-16 or UTF-8 text), or nullptr.
const char *ForeignEncoding(std::string_view bytes) {
    const auto starts = [&](std::string_view head) { return bytes.substr(0, head.size()) == head; };
    if (starts("\xFF\xFE") || starts("\xFE\xFF")) return "UTF-16";
    if (starts("\xEF\xBB\xBF")) return "UTF-8";
    // UTF-16 without its mark: Latin text has every other byte zero.
    if (bytes.size() >= 4 && ((bytes[0] != 0 && bytes[1] == 0 && bytes[2] != 0 && bytes[3] == 0) ||
                              (bytes[0] == 0 && bytes[1] != 0 && bytes[2] == 0 && bytes[3] != 0)))
        return "UTF-16";
    // UTF-8 without its mark: letters beyond ASCII, all in well-formed
    // sequences (Windows-1251 Cyrillic text practically never is).
    bool multi = false;
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        const size_t len = DecodeUtf8(bytes, i, cp);
        if (len == 0) return nullptr;
        multi = true;
        i += len;
    }
    return multi ? "UTF-8" : nullptr;
}
// Why the list does not hold the whole file (text is the part before a NUL
// byte), or empty when it does.
std::string PartialReason(std::string_view bytes, std::string_view text) {
    if (text.size() < bytes.size())
        return "в строке " + std::to_string(LineAt(bytes, text.size())) +
               " нулевой байт, дальше файл не прочитан";
    for (size_t i = 0; i < text.size(); ++i)
        if (!Cp1251Assigned(static_cast<unsigned char>(text[i])))
            return "в строке " + std::to_string(LineAt(text, i)) +
                   " байт 0x98, которого нет в кодировке Windows-1251";
    return {};
}

std::vector<std::string> DecodeLines(std::string_view text) {
    std::vector<std::string> items;
    items.reserve(CountLines(text));
    ForEachLine(text, [&](std::string_view line) { items.push_back(Cp1251ToUtf8(line)); });
    return items;
}

std::vector<std::string> LoadDecoded(const std::string &base, const std::string &name,
                                     FileStamp *stamp) {
    const std::string path = ResolvePath(base, name);
    // While a write of the folder cannot be finished, the file that holds
    // this table's contents may be its temporary file.
    const std::string from = RecoverInterruptedWrite(path);
    const std::string bytes = ReadRegularFile(from, kMaxTableBytes, stamp);
    if (stamp) stamp->path = path;
    if (const char *found = ForeignEncoding(bytes))
        ThrowOpenError(path, std::string("Файл записан в кодировке ") + found +
                                 ", а файлы таблиц программы хранятся в кодировке Windows-1251; "
                                 "сохраните его в этой кодировке");
    const std::string_view text = BeforeNul(bytes);
    CheckLimits(path, text);
    if (stamp) stamp->partial = PartialReason(bytes, text);
    return DecodeLines(text);
}

// ---------------------------------------------------------------------------
// Saving

std::string UnencodableMessage(std::string_view item, size_t at) {
    char32_t cp;
    const size_t len = DecodeUtf8(item, at, cp);
    if (len == 0)
        return "Текст «" + QuoteText(item) +
               "» содержит неверную последовательность байтов и не может быть записан в файл "
               "таблицы (кодировка Windows-1251)";
    return "Текст «" + QuoteText(item) + "» содержит символ «" + std::string(item.substr(at, len)) +
           "», который нельзя записать в файл таблицы (кодировка Windows-1251)";
}

// The file's bytes: every item in Windows-1251 followed by CR LF. A list
// that would not read back as it is (a line break or a NUL in an item) or
// that the loader would refuse (past its limits) is not written.
std::string EncodeItems(const std::string &path, const std::vector<std::string> &items) {
    const std::string shown = "\"" + AbsolutePath(path) + "\"";
    const std::string kept = ": изменение не записано, файл не изменён";
    if (items.size() > kMaxTableLines)
        throw TableLimitError("В таблице " + shown + " было бы " + CountOfLines(items.size()) +
                              ", а файл таблицы может содержать не больше " +
                              std::to_string(kMaxTableLines) + kept);
    size_t total = 0;
    for (const auto &item : items) total += item.size() + 2;
    std::string data;
    data.reserve(total);
    for (const auto &item : items) {
        const size_t start = data.size();
        const size_t bad = AppendCp1251(item, data);
        if (bad != std::string_view::npos) throw Error(UnencodableMessage(item, bad));
        if (item.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            throw Error("Текст «" + QuoteText(item) +
                        "» содержит перевод строки или нулевой символ и не может быть записан в "
                        "файл таблицы");
        const size_t bytes = data.size() - start;
        if (bytes > kMaxTableLineBytes)
            throw TableLimitError("Текст «" + QuoteText(item) + "» занимает " +
                                  std::to_string(bytes) + " байт, а строка таблицы " + shown +
                                  " может быть не длиннее " + std::to_string(kMaxTableLineBytes) +
                                  " байт" + kept);
        data += "\r\n";
        if (data.size() > kMaxTableBytes)
            throw TableLimitError("Таблица " + shown + " стала бы больше " +
                                  std::to_string(kMaxTableBytes) +
                                  " байт, а такой большой файл таблицы не читается" + kept);
    }
    // The loader refuses a file that looks like UTF-16 or UTF-8; a list
    // whose Windows-1251 bytes happen to look so would not open again.
    if (const char *found = ForeignEncoding(data)) {
        const auto odd = std::find_if(items.begin(), items.end(), [](const std::string &item) {
            return std::any_of(item.begin(), item.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        });
        throw Error("Таблица " + shown + " в кодировке Windows-1251 читалась бы как файл в " +
                    "кодировке " + found + " и больше не открылась бы (текст «" +
                    QuoteText(odd != items.end() ? *odd : items.front()) + "»)" + kept +
                    "; измените этот текст");
    }
    return data;
}

}  // namespace

void CheckTableLine(const std::string &text) {
    std::string bytes;
    const size_t bad = AppendCp1251(text, bytes);
    if (bad != std::string_view::npos) throw Error(UnencodableMessage(text, bad));
    if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw Error("Текст «" + QuoteText(text) +
                    "» содержит перевод строки или нулевой символ и не может быть записан в "
                    "файл таблицы");
}

// ---------------------------------------------------------------------------

std::string ResolvePath(const std::string &base, const std::string &name) {
    std::string path;
    if (IsAbsolutePath(name)) {
        // "/" on POSIX; on Windows a drive ("C:" comes as the first part),
        // "\\" before a server's name or "\" for the working drive's root.
        if (IsPathSeparator(name[0]))
            path =
                kPathSeparator == '\\' && name.size() > 1 && IsPathSeparator(name[1]) ? "//" : "/";
    } else {
        path = base;
        // The program's own form of a directory ends in a backslash.
        if (!path.empty() && path.back() == '\\') path.back() = '/';
        if (!path.empty() && path.back() != '/') path.push_back('/');
    }

    std::vector<std::string_view> parts;
    const std::string_view n = name;
    size_t start = 0;
    for (size_t i = 0; i <= n.size(); ++i) {
        if (i == n.size() || n[i] == '\\' || n[i] == '/') {
            if (i > start) parts.push_back(n.substr(start, i - start));
            start = i + 1;
        }
    }

    // Once a part is missing nothing below it can exist: the rest is taken
    // as written.
    bool lookUp = true;
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string part(parts[k]);
        if (lookUp) {
            PathInfo info;
            if (StatPath(path + part, info, false)) {
                path += part;
            } else if (errno == ENOENT) {
                const std::string entry = FindEntry(path, part);
                path += entry.empty() ? part : entry;
                lookUp = !entry.empty();
            } else {
                path += part;
                lookUp = false;
            }
        } else {
            path += part;
        }
        if (k + 1 < parts.size()) path.push_back('/');
    }
    return path;
}

std::string CountOfLines(size_t n) {
    const size_t last = n % 10, lastTwo = n % 100;
    const char *word = "строк";
    if (last == 1 && lastTwo != 11)
        word = "строка";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        word = "строки";
    return std::to_string(n) + " " + word;
}

std::vector<std::string> LoadTable(const std::string &base, const std::string &name) {
    return LoadDecoded(base, name, nullptr);
}

LoadedTable LoadTableStamped(const std::string &base, const std::string &name) {
    LoadedTable table;
    table.items = LoadDecoded(base, name, &table.stamp);
    return table;
}

std::vector<std::string> LoadTextLines(const std::string &base, const std::string &name) {
    return LoadDecoded(base, name, nullptr);
}

void SaveTable(const std::string &base, const std::string &name,
               const std::vector<std::string> &items) {
    // Everything is encoded before the file system is touched.
    const std::string path = ResolvePath(base, name);
    const std::string data = EncodeItems(path, items);
    WriteFileAtomic(path, data);
}

void SaveTables(const std::string &base, const std::vector<TableSave> &saves,
                std::vector<FileStamp> *newStamps) {
    std::vector<FileWrite> writes;
    for (const TableSave &s : saves) {
        FileWrite w;
        w.path = ResolvePath(base, s.name);
        if (!s.loaded || s.loaded->path != w.path)
            throw Error("Список не был загружен из файла \"" + AbsolutePath(w.path) +
                        "\", запись в этот файл отменена");
        if (!s.loaded->partial.empty())
            throw Error("Файл \"" + AbsolutePath(w.path) + "\" прочитан не полностью: " +
                        s.loaded->partial + ". Чтобы не потерять остальное, файл не перезаписан");
        w.loaded = s.loaded;
        writes.push_back(std::move(w));
    }
    for (size_t k = 0; k < saves.size(); ++k)
        writes[k].bytes = EncodeItems(writes[k].path, *saves[k].items);
    WriteFiles(writes, newStamps);
}

bool FileExists(const std::string &base, const std::string &name) {
    PathInfo info;
    return StatPath(ResolvePath(base, name), info) && info.kind != PathKind::Folder;
}

}  // namespace veltra
