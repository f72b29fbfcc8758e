// The report's Rich Text Format under any text. The input's first byte picks
// the check:
//  even: the rest is the report, lines separated by the byte 0xFF (which no
//        UTF-8 text holds). The document is 7-bit ASCII, and the small reader
//        gives back exactly the lines written (Cyrillic, braces, backslashes,
//        tabs, line feeds, control characters and characters beyond the code
//        page included), bytes that are not UTF-8 reading as U+FFFD.
//  odd:  the rest is any document; the reader never crashes on it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "report/Rtf.h"
#include "tests/support/RtfReader.h"

namespace {

[[noreturn]] void Fail(const char *what, const std::string &detail = {}) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

// The text with every byte that does not start a well-formed UTF-8 sequence
// replaced by U+FFFD, one replacement per byte.
std::string Sanitized(std::string_view s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80                 ? 1
                     : b >= 0xC2 && b <= 0xDF ? 2
                     : b >= 0xE0 && b <= 0xEF ? 3
                     : b >= 0xF0 && b <= 0xF4 ? 4
                                              : 0;
        bool ok = len > 0 && i + len <= s.size();
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        for (size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && len == 3 && cp < 0x800) ok = false;
        if (ok && len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ok = false;
        if (ok && cp >= 0xD800 && cp <= 0xDFFF) ok = false;
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string Show(const std::vector<std::string> &lines) {
    std::string out;
    for (const auto &l : lines) {
        out += '[';
        for (unsigned char c : l) {
            char b[8];
            std::snprintf(b, sizeof b, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
            out += b;
        }
        out += "]\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] & 1) {
        veltra::RtfPlainLines(rest);
        return 0;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t sep = rest.find('\xFF', start);
        lines.emplace_back(rest.substr(start, sep == std::string_view::npos ? sep : sep - start));
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    const std::string doc = veltra::RtfDocument(lines, "MS Sans Serif", 10);
    for (unsigned char c : doc)
        if (c >= 0x80) Fail("the document is not 7-bit ASCII");
    std::vector<std::string> want;
    for (const auto &l : lines) want.push_back(Sanitized(l));
    const std::vector<std::string> got = veltra::RtfPlainLines(doc);
    if (got != want)
        Fail("the lines do not read back", "wrote:\n" + Show(want) + "read:\n" + Show(got));
    return 0;
}
