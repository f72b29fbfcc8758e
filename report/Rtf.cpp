/*
 * Turns UTF-8 text into an RTF string in 7-bit ASCII. RtfDocument writes the prologue, then sends
 * the font name and the lines through AppendRtfText, which decodes one code point at a time and
 * hands what ASCII cannot carry to the two escape helpers. The pieces are appended to one string,
 * so their order is the document's order, and the brace opened first is closed last.
 */
#include "report/Rtf.h"

#include <string_view>

#include "core/Text.h"

namespace veltra {

namespace {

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

}  // namespace

void AppendRtfText(std::string &out, std::string_view text) {
    // No step in the loop header: NextCodePoint moves i past what it read.
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        switch (cp) {
            case '\\':
                out += "\\\\";
                continue;
            case '{':
                out += "\\{";
                continue;
            case '}':
                out += "\\}";
                continue;
            case '\t':
                out += "\\tab ";
                continue;
            case '\n':
                out += "\\line ";
                continue;
            default:
                break;
        }
        if (cp < 0x20 || cp == 0x7F) {
            AppendHexEscape(out, static_cast<unsigned char>(cp));
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (const int byte = Cp1251Byte(cp); byte >= 0) {
            AppendHexEscape(out, static_cast<unsigned char>(byte));
        } else if (cp > 0xFFFF) {
            // A surrogate pair: U+1F600 leaves v = 0xF600, giving 0xD83D and 0xDE00.
            const char32_t v = cp - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (v >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnicodeEscape(out, cp);
        }
    }
}

std::string RtfDocument(const std::vector<std::string> &lines, const std::string &fontName,
                        int pointSize) {
    size_t size = 200;
    for (const auto &l : lines) size += l.size() * 2 + 8;
    std::string out;
    out.reserve(size);
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204 ";
    std::string face;
    // A semicolon ends a font table entry, so one inside the name would cut it short.
    for (char c : fontName)
        if (c != ';') face += c;
    AppendRtfText(out, face);
    out += ";}}\r\n{\\colortbl ;\\red0\\green0\\blue0;}\r\n";
    out += "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs";
    // \fs counts half-points: 10 points become \fs20.
    out += std::to_string(pointSize * 2);
    out += ' ';
    for (const auto &line : lines) {
        AppendRtfText(out, line);
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

}  // namespace veltra
