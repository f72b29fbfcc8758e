#pragma once
// Text encodings the program meets: UTF-8, in which it holds every text, and
// Windows-1251, the 8-bit Cyrillic code page of its table files.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veltra {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Reads one UTF-8 sequence at s[i]. Returns its length and sets cp, or 0 when
// the bytes there are not well-formed UTF-8 (overlong forms, surrogates and
// values above U+10FFFF included).
size_t DecodeUtf8(std::string_view s, size_t i, char32_t &cp);

// The code point at s[i], advancing i; a byte that does not start a
// well-formed sequence gives U+FFFD and is skipped alone.
char32_t NextCodePoint(std::string_view s, size_t &i);

void AppendUtf8(std::string &out, char32_t cp);

// The character of a Windows-1251 byte; the one unassigned byte (0x98) reads
// as U+FFFD so that it stays visible, and since U+FFFD has no byte of its own
// a text holding it cannot be written back unchanged.
char32_t Cp1251CodePoint(unsigned char byte);
// Whether a byte stands for a character of the code page.
inline bool Cp1251Assigned(unsigned char byte) { return byte != 0x98; }
// The Windows-1251 byte of a code point, or -1 when it has none.
int Cp1251Byte(char32_t cp);

// Windows-1251 bytes as UTF-8 text (a string of exactly the right size).
std::string Cp1251ToUtf8(std::string_view bytes);
// UTF-8 text as Windows-1251 bytes. Returns false when the text holds a
// character Windows-1251 cannot represent (or is not valid UTF-8).
bool Utf8ToCp1251(std::string_view utf8, std::string &out);
// Appends the Windows-1251 form of utf8 to out. Returns npos on success, or
// the byte offset of the first character that has no Windows-1251 byte (or
// of the first malformed sequence); out then holds a partial result.
size_t AppendCp1251(std::string_view utf8, std::string &out);

// A text as it can be quoted in a message: valid UTF-8 (bad bytes shown as
// U+FFFD), longer than maxChars characters cut with an ellipsis.
std::string QuoteText(std::string_view text, size_t maxChars = 60);

// The one quoted form of the runner's scripts and output and of calculation
// files: "..." with the escapes \" \\ \t \r \n.
std::string QuoteEscaped(std::string_view text);

// A line split into words separated by blanks or tabs: bare words, and texts
// in that quoted form.
struct Word {
    std::string text;
    bool quoted = false;
};
struct LineWords {
    enum class Fault { None, BackslashAtEnd, UnknownEscape, Unclosed, NoBlankAfter };
    std::vector<Word> words;
    Fault fault = Fault::None;
    char escape = 0;  // the unknown escape's letter
};
LineWords SplitWords(std::string_view line);

// The lines of a text ended by LF, CR LF or CR (a last line without an end
// counts; no empty line after a last line end).
std::vector<std::string> FileLines(std::string_view text);

}  // namespace veltra
