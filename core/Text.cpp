#include "core/Text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace veltra {
namespace {

// Unicode code points of the bytes 0x80..0xBF; C0..FF are А..я in order.
constexpr char16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr char32_t CodePointOf(unsigned b) {
    return b < 0x80 ? b : b >= 0xC0 ? char32_t(0x0410 + (b - 0xC0)) : char32_t(kHighHalf[b - 0x80]);
}

// UTF-8 form of every byte and its length.
struct DecodeTable {
    std::array<uint8_t, 256> len{};
    std::array<std::array<char, 3>, 256> utf8{};
};

constexpr DecodeTable MakeDecodeTable() {
    DecodeTable t;
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t cp = CodePointOf(b);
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

// Code point -> byte for every code point below kEncodeLimit; 0 means none.
constexpr char32_t kEncodeLimit = 0x2200;
struct EncodeTable {
    std::array<uint8_t, kEncodeLimit> byte{};
};

constexpr EncodeTable MakeEncodeTable() {
    EncodeTable t;
    for (unsigned b = 0x80; b < 256; ++b) {
        const char32_t cp = CodePointOf(b);
        if (cp != kReplacementChar) t.byte[cp] = uint8_t(b);
    }
    return t;
}

constexpr EncodeTable kEncode = MakeEncodeTable();

}  // namespace

size_t DecodeUtf8(std::string_view s, size_t i, char32_t &cp) {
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

char32_t NextCodePoint(std::string_view s, size_t &i) {
    char32_t cp;
    const size_t len = DecodeUtf8(s, i, cp);
    if (len == 0) {
        ++i;
        return kReplacementChar;
    }
    i += len;
    return cp;
}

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

char32_t Cp1251CodePoint(unsigned char byte) { return CodePointOf(byte); }

int Cp1251Byte(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= kEncodeLimit || kEncode.byte[cp] == 0) return -1;
    return kEncode.byte[cp];
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    size_t size = 0;
    for (unsigned char b : bytes) size += kDecode.len[b];
    if (size == bytes.size()) return std::string(bytes);  // plain ASCII
    std::string out(size, '\0');
    char *p = out.data();
    for (unsigned char b : bytes) {
        std::memcpy(p, kDecode.utf8[b].data(), kDecode.len[b]);
        p += kDecode.len[b];
    }
    return out;
}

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
        const size_t len = DecodeUtf8(utf8, i, cp);
        const int byte = len == 0 ? -1 : Cp1251Byte(cp);
        if (byte < 0) return i;
        out.push_back(char(byte));
        i += len;
    }
    return std::string_view::npos;
}

bool Utf8ToCp1251(std::string_view utf8, std::string &out) {
    std::string result;
    result.reserve(utf8.size());
    if (AppendCp1251(utf8, result) != std::string_view::npos) return false;
    out = std::move(result);
    return true;
}

std::string QuoteText(std::string_view text, size_t maxChars) {
    std::string out;
    size_t i = 0, chars = 0;
    while (i < text.size()) {
        if (chars == maxChars) {
            out += "…";
            break;
        }
        AppendUtf8(out, NextCodePoint(text, i));
        ++chars;
    }
    return out;
}

std::string QuoteEscaped(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += ch;
        }
    }
    return out + "\"";
}

LineWords SplitWords(std::string_view line) {
    LineWords out;
    using Fault = LineWords::Fault;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Word w;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w.text += line[i++];
            out.words.push_back(std::move(w));
            continue;
        }
        w.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char ch = line[i++];
            if (ch == '"') {
                closed = true;
                break;
            }
            if (ch == '\\') {
                if (i >= line.size()) {
                    out.fault = Fault::BackslashAtEnd;
                    return out;
                }
                switch (line[i++]) {
                    case '"':
                        ch = '"';
                        break;
                    case '\\':
                        ch = '\\';
                        break;
                    case 't':
                        ch = '\t';
                        break;
                    case 'r':
                        ch = '\r';
                        break;
                    case 'n':
                        ch = '\n';
                        break;
                    default:
                        out.fault = Fault::UnknownEscape;
                        out.escape = line[i - 1];
                        return out;
                }
            }
            w.text += ch;
        }
        if (!closed) {
            out.fault = Fault::Unclosed;
            return out;
        }
        if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            out.fault = Fault::NoBlankAfter;
            return out;
        }
        out.words.push_back(std::move(w));
    }
    return out;
}

std::vector<std::string> FileLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) lines.push_back(std::move(cur));
    return lines;
}

}  // namespace veltra
