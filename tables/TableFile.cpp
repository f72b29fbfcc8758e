// Reference table files: code page conversion, line splitting, name lookup
// and the load and save operations (see TableFile.h for the format).
#include "tables/TableFile.h"

#include "core/Errors.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltra {
namespace {

// ---------------------------------------------------------------------------
// Windows-1251

// Unicode code points of the bytes 0x80..0xFF. 0x98 is not assigned in the
// code page; it reads as U+FFFD so that a damaged byte stays visible in the
// list, and since U+FFFD has no byte of its own such an item cannot be saved
// back unchanged.
constexpr char16_t kUndefined = 0xFFFD;
constexpr char16_t kHighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    kUndefined, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    // C0..FF are А..я in alphabetical order (HighCodePoint).
};

constexpr char16_t HighCodePoint(unsigned byte) {
    return byte >= 0xC0 ? char16_t(0x0410 + (byte - 0xC0)) : kHighHalf[byte - 0x80];
}

// UTF-8 form of every byte, padded to four bytes so that the decoder can
// store four at a time and advance by the real length.
struct DecodeTable {
    std::array<uint8_t, 256> len{};
    std::array<std::array<char, 4>, 256> utf8{};
};

constexpr DecodeTable MakeDecodeTable() {
    DecodeTable t;
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t cp = b < 0x80 ? b : HighCodePoint(b);
        auto &u = t.utf8[b];
        if (cp < 0x80) {
            u[0] = char(cp);
            t.len[b] = 1;
        } else if (cp < 0x800) {
            u[0] = char(0xC0 | (cp >> 6));
            u[1] = char(0x80 | (cp & 0x3F));
            t.len[b] = 2;
        } else {
            u[0] = char(0xE0 | (cp >> 12));
            u[1] = char(0x80 | ((cp >> 6) & 0x3F));
            u[2] = char(0x80 | (cp & 0x3F));
            t.len[b] = 3;
        }
    }
    return t;
}

constexpr DecodeTable kDecode = MakeDecodeTable();

// Code point -> byte for every code point below kEncodeLimit; 0 means "none"
// (U+0000 itself is handled with the rest of ASCII).
constexpr char32_t kEncodeLimit = 0x2200;
struct EncodeTable {
    std::array<uint8_t, kEncodeLimit> byte{};
};

constexpr EncodeTable MakeEncodeTable() {
    EncodeTable t;
    for (unsigned b = 0x80; b < 256; ++b) {
        const char32_t cp = HighCodePoint(b);
        if (cp != kUndefined) t.byte[cp] = uint8_t(b);
    }
    return t;
}

constexpr EncodeTable kEncode = MakeEncodeTable();

// Reads one UTF-8 sequence at s[i]. Returns its length and sets cp, or 0 when
// the bytes there are not well-formed UTF-8 (overlong forms, surrogates and
// values above U+10FFFF included).
size_t NextCodePoint(std::string_view s, size_t i, char32_t &cp) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = at(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t len;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2, min = 0x80, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3, min = 0x800, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (s.size() - i < len) return 0;
    for (size_t k = 1; k < len; ++k) {
        const unsigned d = at(i + k);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Appends the Windows-1251 form of utf8 to out. Returns npos on success, or
// the byte offset of the first character that has no Windows-1251 byte (or
// of the first malformed sequence); out then holds a partial result.
size_t AppendCp1251(std::string_view utf8, std::string &out) {
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(char(c));
            ++i;
            continue;
        }
        char32_t cp;
        const size_t len = NextCodePoint(utf8, i, cp);
        if (len == 0 || cp >= kEncodeLimit || kEncode.byte[cp] == 0) return i;
        out.push_back(char(kEncode.byte[cp]));
        i += len;
    }
    return std::string_view::npos;
}

// Decodes Windows-1251 bytes into a string of exactly the right size (no
// slack, so a short line stays within the string's own buffer).
void DecodeInto(std::string_view bytes, std::string &out) {
    size_t size = 0;
    for (unsigned char b : bytes) size += kDecode.len[b];
    if (size == bytes.size()) {  // plain ASCII
        out.assign(bytes);
        return;
    }
    out.resize(size);
    char *p = out.data();
    char *const end = p + size;
    for (unsigned char b : bytes) {
        const auto &u = kDecode.utf8[b];
        if (end - p >= 4) {
            std::memcpy(p, u.data(), 4);
        } else {
            std::memcpy(p, u.data(), kDecode.len[b]);
        }
        p += kDecode.len[b];
    }
}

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
        const size_t len = NextCodePoint(s, i, cp);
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
    DIR *d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    const std::string want = FoldCase(name);
    std::string best;
    while (const dirent *e = readdir(d)) {
        const std::string_view entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        // Folding keeps the byte length, so only names of equal size can match.
        if (entry.size() != name.size()) continue;
        if (FoldCase(entry) == want && (best.empty() || entry < best)) best = entry;
    }
    closedir(d);
    return best;
}

// ---------------------------------------------------------------------------
// Errors

[[noreturn]] void ThrowOpenError(const std::string &path, int err) {
    throw FileError("Cannot open file \"" + AbsolutePath(path) + "\". " + SystemErrorText(err));
}

[[noreturn]] void ThrowCreateError(const std::string &path, int err) {
    throw FileError("Cannot create file \"" + AbsolutePath(path) + "\". " + SystemErrorText(err));
}

// The item as quoted in a message: valid UTF-8 (bad bytes shown as U+FFFD),
// long texts cut with an ellipsis.
std::string QuoteItem(std::string_view item) {
    constexpr size_t kMaxChars = 60;
    std::string out;
    size_t i = 0, chars = 0;
    while (i < item.size()) {
        if (chars == kMaxChars) {
            out += "…";
            break;
        }
        char32_t cp;
        const size_t len = NextCodePoint(item, i, cp);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(item.substr(i, len));
            i += len;
        }
        ++chars;
    }
    return out;
}

std::string UnencodableMessage(std::string_view item, size_t at) {
    char32_t cp;
    const size_t len = NextCodePoint(item, at, cp);
    if (len == 0)
        return "Текст «" + QuoteItem(item) +
               "» содержит неверную последовательность байтов и не может быть записан в файл "
               "таблицы (кодировка Windows-1251)";
    return "Текст «" + QuoteItem(item) + "» содержит символ «" + std::string(item.substr(at, len)) +
           "», который нельзя записать в файл таблицы (кодировка Windows-1251)";
}

// ---------------------------------------------------------------------------
// Files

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

// The whole content of a file, in one read for a regular file.
std::string ReadWholeFile(const std::string &path) {
    const int raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (raw < 0) ThrowOpenError(path, errno);
    Fd fd(raw);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) ThrowOpenError(path, errno);
    if (S_ISDIR(st.st_mode)) ThrowOpenError(path, EISDIR);

    std::string data;
    // One byte more than the size, so that the end is seen without growing.
    data.resize(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : 64 * 1024);
    size_t used = 0;
    for (;;) {
        if (used == data.size()) data.resize(data.size() * 2);
        const ssize_t n = ::read(fd.get(), data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOpenError(path, errno);
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    data.resize(used);
    return data;
}

// Splits and decodes the text: each line is decoded into a scratch buffer
// and copied into its item once, at its final size.
std::vector<std::string> DecodeLines(std::string_view bytes) {
    const std::string_view text = BeforeNul(bytes);
    std::vector<std::string> items;
    items.reserve(CountLines(text));
    std::string scratch;
    ForEachLine(text, [&](std::string_view line) {
        // At most three bytes per character, and the last store writes four.
        if (scratch.size() < 3 * line.size() + 4) scratch.resize(3 * line.size() + 4);
        char *o = scratch.data();
        for (unsigned char b : line) {
            std::memcpy(o, kDecode.utf8[b].data(), 4);
            o += kDecode.len[b];
        }
        items.emplace_back(scratch.data(), o - scratch.data());
    });
    return items;
}

std::vector<std::string> LoadDecoded(const std::string &base, const std::string &name) {
    return DecodeLines(ReadWholeFile(ResolvePath(base, name)));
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

}  // namespace

// ---------------------------------------------------------------------------

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    DecodeInto(bytes, out);
    return out;
}

bool Utf8ToCp1251(std::string_view utf8, std::string &out) {
    std::string result;
    result.reserve(utf8.size());
    if (AppendCp1251(utf8, result) != std::string_view::npos) return false;
    out = std::move(result);
    return true;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    const std::string_view text = BeforeNul(bytes);
    std::vector<std::string> lines;
    lines.reserve(CountLines(text));
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string ResolvePath(const std::string &base, const std::string &name) {
    std::string path;
    if (!name.empty() && name[0] == '/') {
        path = "/";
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
            struct stat st;
            if (::lstat((path + part).c_str(), &st) == 0) {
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

std::vector<std::string> LoadTable(const std::string &base, const std::string &name) {
    return LoadDecoded(base, name);
}

std::vector<std::string> LoadTextLines(const std::string &base, const std::string &name) {
    return LoadDecoded(base, name);
}

void SaveTable(const std::string &base, const std::string &name,
               const std::vector<std::string> &items) {
    // Everything is encoded before the file system is touched.
    size_t total = 0;
    for (const auto &item : items) total += item.size() + 2;
    std::string data;
    data.reserve(total);
    for (const auto &item : items) {
        const size_t bad = AppendCp1251(item, data);
        if (bad != std::string_view::npos) throw Error(UnencodableMessage(item, bad));
        data += "\r\n";
    }

    const std::string path = ResolvePath(base, name);

    // The file that is replaced: through a symbolic link to its target, so
    // the link stays a link.
    std::string target = path;
    struct stat old;
    bool haveOld = false;
    if (::lstat(path.c_str(), &old) == 0) {
        if (S_ISLNK(old.st_mode)) {
            if (char *real = ::realpath(path.c_str(), nullptr)) {
                target = real;
                ::free(real);
            }
        }
        if (::stat(target.c_str(), &old) == 0) {
            if (S_ISDIR(old.st_mode)) ThrowCreateError(path, EISDIR);
            haveOld = S_ISREG(old.st_mode);
            // A file the user may not write stays as it is, as it would if
            // it were rewritten in place.
            if (haveOld && ::access(target.c_str(), W_OK) != 0) ThrowCreateError(path, errno);
        }
    }

    // A temporary file beside the target, renamed over it when complete.
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    static std::atomic<unsigned> counter = 0;
    std::string temp;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = dir + ".veltra-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
               ".tmp";
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST) break;
    }
    if (raw < 0) ThrowCreateError(path, errno);
    Fd fd(raw);

    if (haveOld) {
        // Keep owner and mode of the old file where the system allows it;
        // an ordinary user may in general not change the owner, and that is
        // not an error.
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
        [[maybe_unused]] const int moded = ::fchmod(fd.get(), old.st_mode & 07777);
    }

    const auto fail = [&](int err) {
        ::close(fd.release());
        ::unlink(temp.c_str());
        ThrowCreateError(path, err);
    };
    if (!WriteAll(fd.get(), data)) fail(errno);
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) fail(errno);
    if (::close(fd.release()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowCreateError(path, err);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowCreateError(path, err);
    }
}

bool FileExists(const std::string &base, const std::string &name) {
    struct stat st;
    return ::stat(ResolvePath(base, name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace veltra
