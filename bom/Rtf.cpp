/*
 * Writes lines of UTF-8 text as an RTF document, reads plain lines back out of RTF, and replaces a
 * file on disk in one step. Both directions share one code page 1251 table: AppendText uses it
 * from characters to bytes, Reader from bytes to characters. RtfDocument puts the escaped lines
 * behind a fixed header, while Reader walks groups and control words with a stack and keeps only
 * body text. SaveFileAtomic knows nothing of the format and renames a finished temporary file over
 * the target.
 */
#include "bom/Rtf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>

#include "core/Errors.h"
#include "tables/TableFile.h"

namespace veltra {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; a byte that does not start
// a valid sequence gives U+FFFD and is skipped alone.
char32_t NextCodePoint(std::string_view text, size_t &i) {
    // The caller keeps i below text.size(). The bytes D0 9C give 0x10, then 0x10 << 6 | 0x1C =
    // U+041C, and i moves by 2.
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + len > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is passed over, so the byte that broke the sequence is read on
            // its own: E2 41 gives U+FFFD and then A.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not characters.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += len;
    return cp;
}

// Expects a code point that is no surrogate; Reader replaces those beforehand. U+20AC becomes E2
// 82 AC.
void AppendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code page 1251 in both directions, for the upper half of the byte range.
struct Cp1251Table {
    std::array<char32_t, 128> toUnicode{};
    std::unordered_map<char32_t, unsigned char> toByte;
    Cp1251Table() {
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string utf8 = Cp1251ToUtf8(std::string(1, static_cast<char>(b)));
            size_t i = 0;
            const char32_t cp = utf8.empty() ? kReplacement : NextCodePoint(utf8, i);
            toUnicode[b - 0x80] = cp;
            // A byte without a character stays out of toByte, so U+FFFD in a text is written as a
            // Unicode escape and not as that byte.
            if (cp != kReplacement) toByte.emplace(cp, static_cast<unsigned char>(b));
        }
    }
};

// Built on the first call, which C++ guards against concurrent threads, and only read afterwards.
const Cp1251Table &Cp1251() {
    static const Cp1251Table table;
    return table;
}

void AppendHexEscape(std::string &out, unsigned char b) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
}

void AppendUnicodeEscape(std::string &out, unsigned unit) {
    // \uN takes a signed 16-bit number; "?" is what a reader without
    // Unicode shows instead (\uc1).
    const int n = unit >= 0x8000 ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u";
    out += std::to_string(n);
    out += '?';
}

// The user's text with every character a reader could take for markup escaped.
void AppendText(std::string &out, std::string_view text) {
    const Cp1251Table &cp1251 = Cp1251();
    // NextCodePoint advances i, so the loop has no step of its own.
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        switch (cp) {
            case '\\': out += "\\\\"; continue;
            case '{': out += "\\{"; continue;
            case '}': out += "\\}"; continue;
            // The trailing space ends the control word; without it a following letter would become
            // part of the word.
            case '\t': out += "\\tab "; continue;
            case '\n': out += "\\line "; continue;
            default: break;
        }
        if (cp < 0x20 || cp == 0x7F) {
            // A raw carriage return would not count as text in RTF, so control characters go out
            // as hex.
            AppendHexEscape(out, static_cast<unsigned char>(cp));
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (auto it = cp1251.toByte.find(cp); it != cp1251.toByte.end()) {
            // Tried before the Unicode escape, so a Cyrillic letter such as U+041C takes four
            // characters, \'cc.
            AppendHexEscape(out, it->second);
        } else if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (v >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnicodeEscape(out, cp);
        }
    }
}

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Destination groups whose text is not part of the document's body.
bool SkippedDestination(std::string_view word) {
    // A word missing here, with no \* before it, would let its group's text into the lines.
    static const char *const kWords[] = {"fonttbl", "colortbl", "stylesheet", "info",   "pict",
                                         "header",  "footer",   "headerl",    "headerr", "footerl",
                                         "footerr", "footnote", "object",     "listtable",
                                         "listoverridetable", "generator", "themedata"};
    for (const char *w : kWords)
        if (word == w) return true;
    return false;
}

// Holds only a view, so the RTF must outlive it. Position and lines are not reset, so one object
// serves one run.
class Reader {
public:
    explicit Reader(std::string_view rtf) : rtf_(rtf) {}

    std::vector<std::string> run() {
        while (i_ < rtf_.size()) {
            const char c = rtf_[i_];
            if (c == '{') {
                // skip and uc belong to their group: saved here, restored at the closing brace. A
                // closing brace without a partner is passed over.
                stack_.push_back(state_);
                ++i_;
            } else if (c == '}') {
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
                ++i_;
            } else if (c == '\\') {
                control();
            } else if (c == '\r' || c == '\n') {
                // Line breaks in the source are layout; a line ends at \par.
                ++i_;
            } else {
                ++i_;
                const auto b = static_cast<unsigned char>(c);
                text(b < 0x80 ? b : Cp1251().toUnicode[b - 0x80]);
            }
        }
        if (!line_.empty()) lines_.push_back(line_);
        return lines_;
    }

private:
    struct State {
        bool skip = false;
        int uc = 1;
    };

    // Entered with i_ on the backslash. Each branch moves i_ past what it used, which keeps run()
    // advancing.
    void control() {
        ++i_;
        if (i_ >= rtf_.size()) return;
        const char c = rtf_[i_];
        if (c == '\\' || c == '{' || c == '}') {
            ++i_;
            text(static_cast<unsigned char>(c));
            return;
        }
        if (c == '\'') {
            // The bounds checks cover input that ends inside the escape. After a bad digit only
            // the backslash and apostrophe are dropped, and the rest is read as text.
            const int hi = i_ + 1 < rtf_.size() ? HexValue(rtf_[i_ + 1]) : -1;
            const int lo = i_ + 2 < rtf_.size() ? HexValue(rtf_[i_ + 2]) : -1;
            if (hi < 0 || lo < 0) {
                ++i_;
                return;
            }
            i_ += 3;
            const int b = hi * 16 + lo;
            text(b < 0x80 ? static_cast<char32_t>(b) : Cp1251().toUnicode[b - 0x80]);
            return;
        }
        if (c == '*') {
            ++i_;
            // \* marks a destination that readers may ignore; the skip ends with the group.
            state_.skip = true;
            return;
        }
        if (c == '~') {
            ++i_;
            text(0xA0);
            return;
        }
        if (!IsAlpha(c)) {
            ++i_;  // \- \_ \| \: and the like carry no text here
            return;
        }
        // Reading the whole run of letters keeps \pard from being taken for \par.
        const size_t start = i_;
        while (i_ < rtf_.size() && IsAlpha(rtf_[i_])) ++i_;
        const std::string_view word = rtf_.substr(start, i_ - start);
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (i_ < rtf_.size() && rtf_[i_] == '-' && i_ + 1 < rtf_.size() && IsDigit(rtf_[i_ + 1])) {
            negative = true;
            ++i_;
        }
        while (i_ < rtf_.size() && IsDigit(rtf_[i_])) {
            hasParam = true;
            // Digits past the cap are consumed but not added, so param stays below 10000000 and
            // cannot overflow.
            if (param < 1000000) param = param * 10 + (rtf_[i_] - '0');
            ++i_;
        }
        if (negative) param = -param;
        // One space ends the word and is not text; a second one is.
        if (i_ < rtf_.size() && rtf_[i_] == ' ') ++i_;

        if (word == "par") {
            if (!state_.skip) {
                flushPending();
                lines_.push_back(line_);
                line_.clear();
            }
        } else if (word == "line") {
            text('\n');
        } else if (word == "tab") {
            text('\t');
        } else if (word == "u" && hasParam) {
            // Undoes the signed form: -10179 + 65536 = 55357, which is 0xD83D.
            unicode(static_cast<unsigned>(param < 0 ? param + 0x10000 : param) & 0xFFFF);
        } else if (word == "uc" && hasParam) {
            state_.uc = static_cast<int>(param < 0 ? 0 : param);
        } else if (SkippedDestination(word)) {
            state_.skip = true;
        }
    }

    // The first half of a pair waits in high_ for the second: 0xD83D and 0xDE00 give 0x10000 +
    // 0xF400 + 0x200 = 0x1F600. A half that meets no partner becomes U+FFFD.
    void unicode(unsigned unit) {
        if (state_.skip) return;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            flushPending();
            high_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF && high_) {
            AppendUtf8(line_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
        } else {
            flushPending();
            AppendUtf8(line_, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
        }
        fallback_ = state_.uc;
    }

    void text(char32_t cp) {
        if (state_.skip) return;
        // Checked before flushPending, so the ? between two halves does not break up the pair
        // waiting in high_.
        if (fallback_ > 0) {  // the stand-in after a \uN
            --fallback_;
            return;
        }
        flushPending();
        AppendUtf8(line_, cp);
    }

    void flushPending() {
        if (high_) AppendUtf8(line_, kReplacement);
        high_ = 0;
    }

    std::string_view rtf_;
    size_t i_ = 0;
    State state_;
    std::vector<State> stack_;
    std::vector<std::string> lines_;
    std::string line_;
    unsigned high_ = 0;
    int fallback_ = 0;
};

// err is passed by value because building the message may change errno.
[[noreturn]] void ThrowCreateError(const std::string &path, int err) {
    throw FileError("Cannot create file \"" + AbsolutePath(path) + "\". " + SystemErrorText(err));
}

// write may take fewer bytes than offered, so the loop goes on with the rest. On false, errno
// still tells why.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string RtfDocument(const std::vector<std::string> &lines, const std::string &fontName,
                        int pointSize) {
    // An estimate that saves regrowth: a Cyrillic letter goes from two bytes to four, and \par
    // with its line break takes six.
    size_t size = 200;
    for (const auto &l : lines) size += l.size() * 2 + 8;
    std::string out;
    out.reserve(size);
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204 ";
    std::string face;
    // A semicolon ends a font entry, so it cannot stay in the name.
    for (char c : fontName)
        if (c != ';') face += c;
    AppendText(out, face);
    // The empty first entry is the default colour 0, which makes black number 1 for \cf1.
    out += ";}}\r\n{\\colortbl ;\\red0\\green0\\blue0;}\r\n";
    out += "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs";
    // \fs counts half points, so 10 points give \fs20. The space after it keeps a line that starts
    // with a digit from extending the number.
    out += std::to_string(pointSize * 2);
    out += ' ';
    for (const auto &line : lines) {
        AppendText(out, line);
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

std::vector<std::string> RtfPlainLines(std::string_view rtf) { return Reader(rtf).run(); }

void SaveFileAtomic(const std::string &path, std::string_view bytes) {
    // Through a symbolic link to its target, so that the link stays a link.
    std::string target = path;
    struct stat st;
    bool haveOld = false;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char *real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            ::free(real);
        }
    }
    // rename needs rights to the directory, not to the file, so without the access check a
    // read-only file would be replaced.
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) ThrowCreateError(path, EISDIR);
        haveOld = S_ISREG(st.st_mode);
        // A file the user may not write stays as it is.
        if (haveOld && ::access(target.c_str(), W_OK) != 0) ThrowCreateError(path, errno);
    }

    // The temporary file lies beside the target because rename cannot cross file systems. Keeping
    // the slash makes /a.rtf give the root directory; a.rtf gives an empty prefix, the current
    // directory.
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    static std::atomic<unsigned> counter = 0;
    std::string temp;
    int fd = -1;
    // The process id and the counter keep names apart between processes and threads. O_EXCL
    // refuses a leftover file, and the next number is tried.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir + ".veltra-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) ThrowCreateError(path, errno);
    // The renamed file takes the old one's place, so the old permissions are copied to it first.
    if (haveOld && ::fchmod(fd, st.st_mode & 07777) != 0) {
        // Keeping the old file's mode is best effort.
    }

    // err is taken before close and unlink can change errno. The target still has its old content
    // here; only the temporary file is removed.
    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        ThrowCreateError(path, err);
    };
    if (!WriteAll(fd, bytes)) fail(errno);
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file. EINVAL and EROFS mean that the file does not support syncing, which is
    // accepted.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) fail(errno);
    const int closed = ::close(fd);
    // The descriptor counts as gone even when close reports an error, so fail must not close it
    // again.
    fd = -1;
    if (closed != 0) fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);
}

}  // namespace veltra
