/*
 * Converts numbers to and from text with a decimal separator chosen by the caller, and cuts and
 * pads UTF-8 text by code points. Reading a float runs in stages: Scan splits the text by syntax,
 * TryStrToFloat reduces it to plain digits and a decimal exponent, and ParseNormalised does the
 * rounding. StrToFloat and ChangeSeparator build on that path. Bad input makes the Try function
 * return false, while StrToFloat, StrToInt and Format throw ConvertError.
 */
#include "core/NumText.h"

#include <locale.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/Errors.h"

namespace veltra {

// Every result depends on the 64-bit mantissa of the extended type (x86-64
// with GCC or Clang, Linux or mingw-w64); the build checks it too.
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 extended type");

namespace {

// The exact extended-precision reading of a normalised text "[-]digits e exp"
// (no decimal point, so the process locale cannot change it).
Extended ParseNormalised(const char *text, char **end) {
#ifdef _WIN32
    // mingw-w64's own strtold: correctly rounded to the 64-bit mantissa.
    return std::strtold(text, end);
#else
    // Created on the first call and kept for the life of the process, so later calls pay nothing
    // for it.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtold_l(text, end, c);
#endif
}

// Accepts ASCII digits only, whatever the locale, and takes negative char values, which
// std::isdigit does not.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text by the field rules and fills the parts of the number.
// Returns false when the text is not a number by its syntax alone.
struct Scanned {
    bool negative = false;
    // Both views point into the scanned text and are valid only while it lives.
    std::string_view intDigits;
    std::string_view fracDigits;
    int exponent = 0;  // |exponent| < 5000 by the reading rule
};

// Accepts spaces at both ends but none between the sign and the digits. The caller passes a fresh
// Scanned, since parts that do not occur are left untouched.
bool Scan(std::string_view t, char sep, Scanned &out) {
    size_t i = 0;
    const size_t n = t.size();
    while (i < n && t[i] == ' ') ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        out.negative = t[i] == '-';
        ++i;
    }
    bool readSomething = false;
    size_t start = i;
    while (i < n && IsDigit(t[i])) ++i;
    out.intDigits = t.substr(start, i - start);
    readSomething = i > start;
    if (i < n && t[i] == sep) {
        ++i;
        // The separator alone counts as something read, so "5." is 5 and "." by itself is 0 when
        // sep is '.'.
        readSomething = true;
        start = i;
        while (i < n && IsDigit(t[i])) ++i;
        out.fracDigits = t.substr(start, i - start);
    }
    if (!readSomething) return false;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            expNegative = t[i] == '-';
            ++i;
        }
        int e = 0;
        // Stops once e reaches 500, which bounds it at 4999 and rules out int overflow. A digit
        // left over makes the final test fail, so "1E5000" is rejected. An exponent mark without
        // digits leaves 0: "5E" reads as 5.
        while (i < n && IsDigit(t[i]) && e < 500) {
            e = e * 10 + (t[i] - '0');
            ++i;
        }
        out.exponent = expNegative ? -e : e;
    }
    while (i < n && t[i] == ' ') ++i;
    return i == n;
}

}  // namespace

// out is written only on success.
bool TryStrToFloat(std::string_view text, char sep, Extended &out) {
    Scanned s;
    if (!Scan(text, sep, s)) return false;

    // Mantissa digits without leading zeros; the decimal exponent absorbs the
    // fraction length and the trailing zeros.
    std::string_view intd = s.intDigits;
    std::string_view frac = s.fracDigits;
    size_t lead = 0;
    while (lead < intd.size() && intd[lead] == '0') ++lead;
    intd.remove_prefix(lead);
    // Zeros at the front of the fraction can go only when no integer digits remain; in "1.05" the
    // zero carries place value.
    if (intd.empty()) {
        lead = 0;
        while (lead < frac.size() && frac[lead] == '0') ++lead;
        frac.remove_prefix(lead);
    }
    // Uses the full fraction length, since dropping leading zeros does not change the value of the
    // digits. "0.00120" leaves "120" with exponent -5, then "12" with -4, which is 0.0012.
    long long exp10 =
        static_cast<long long>(s.exponent) - static_cast<long long>(s.fracDigits.size());
    while (!frac.empty() && frac.back() == '0') {
        frac.remove_suffix(1);
        ++exp10;
    }
    // Integer zeros may move into the exponent only when no fraction digits follow: "1200" becomes
    // 12e2, but "120.5" needs its zero.
    if (frac.empty()) {
        while (!intd.empty() && intd.back() == '0') {
            intd.remove_suffix(1);
            ++exp10;
        }
    }
    // Zero has no digits left to parse, so it is answered here, with its sign kept.
    if (intd.empty() && frac.empty()) {
        out = s.negative ? -0.0L : 0.0L;
        return true;
    }

    // Normalised text "[-]digits e exp", parsed with correct rounding.
    char small[96];
    std::string large;
    char *buf = small;
    // The 32 spare bytes cover the sign, the 'e', an exponent of up to 20 characters and the
    // terminating null.
    const size_t need = intd.size() + frac.size() + 32;
    if (need > sizeof small) {
        large.resize(need);
        buf = large.data();
    }
    char *p = buf;
    if (s.negative) *p++ = '-';
    for (char c : intd) *p++ = c;
    for (char c : frac) *p++ = c;
    *p++ = 'e';
    // The range ends one byte early because to_chars writes no terminator and the null goes in
    // next.
    p = std::to_chars(p, buf + need - 1, exp10).ptr;
    *p = '\0';

    errno = 0;
    char *end = nullptr;
    const Extended v = ParseNormalised(buf, &end);
    if (end != p) return false;
    // Text that is valid but too large, such as "1E4999", overflows to infinity and is refused.
    if (std::isinf(v) || std::isnan(v)) return false;
    // ERANGE with a finite result is an underflow, which is allowed.
    out = v;
    return true;
}

Extended StrToFloat(std::string_view text, char sep) {
    Extended v;
    if (!TryStrToFloat(text, sep, v))
        throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

// Writes at most 15 significant digits, without trailing zeros, in fixed or scientific form
// depending on the size.
std::string FloatToStr(Extended value, char sep) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero also ends here and so loses its sign.
    if (value == 0) return "0";

    const bool negative = std::signbit(value);
    const Extended a = negative ? -value : value;

    // 18 significant digits, correctly rounded: "d.ddddddddddddddddde[+-]x".
    char sci[64];
    const auto r = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, 17);
    char digits[18];
    digits[0] = sci[0];
    for (int k = 1; k < 18; ++k) digits[k] = sci[k + 1];
    int e10 = 0;
    // The layout is fixed: 17 decimals put 'e' at index 19 and the exponent's sign at 20.
    // from_chars accepts a minus but no plus, so the plus is stepped over.
    std::from_chars(sci + 20 + (sci[20] == '+' ? 1 : 0), r.ptr, e10);

    // Round half up to 15 digits at the 16th.
    int n = 15;
    if (digits[15] >= '5') {
        // Nines turn to zeros as the carry moves left. If all 15 are nines, the number becomes a 1
        // with the next higher exponent.
        int k = 14;
        while (k >= 0 && digits[k] == '9') digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            ++e10;
        }
    }
    while (n > 1 && digits[n - 1] == '0') --n;

    // value = 0.d1d2...dn * 10^E
    const int E = e10 + 1;
    std::string out;
    out.reserve(32);
    if (negative) out += '-';
    // Fixed notation covers 0.0001 up to 15 integer digits. 123.45 has E = 3 and splits after
    // "123"; 0.0012 has E = -2 and gets two zeros after the separator; 1e15 has E = 16 and is
    // written "1E15".
    if (E >= -3 && E <= 15) {
        if (E > 0) {
            // Positions beyond the kept digits are filled with zeros: 1200 keeps "12" and has E =
            // 4.
            for (int k = 0; k < E; ++k) out += k < n ? digits[k] : '0';
            if (n > E) {
                out += sep;
                out.append(digits + E, digits + n);
            }
        } else {
            out += '0';
            out += sep;
            out.append(static_cast<size_t>(-E), '0');
            out.append(digits, digits + n);
        }
    } else {
        out += digits[0];
        if (n > 1) {
            out += sep;
            out.append(digits + 1, digits + n);
        }
        out += 'E';
        char eb[16];
        out.append(eb, std::to_chars(eb, eb + sizeof eb, E - 1).ptr);
    }
    return out;
}

// Takes leading spaces, a sign and then an optional hex prefix, so "-$10" is -16. Trailing spaces
// are an error.
int32_t StrToInt(std::string_view text) {
    auto fail = [&]() -> int32_t {
        throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    };
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches empty text as well as a lone sign or prefix.
    if (i == n) return fail();
    // Magnitude limit: 2^31 for a negative value, 2^31 - 1 otherwise.
    const uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
    uint64_t v = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        unsigned d;
        if (IsDigit(c))
            d = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            return fail();
        v = v * base + d;
        // Testing after each digit keeps v within 2^31 before the next multiplication, so the
        // 64-bit value cannot wrap however long the text is.
        if (v > limit) return fail();
    }
    // Negated in 64 bits because the magnitude of -2147483648 does not fit an int32_t.
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(v)) : static_cast<int32_t>(v);
}

std::string IntToStr(int32_t value) {
    char buf[16];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

namespace {

// Byte offset of code point number n (or the text's size when it has fewer).
size_t Utf8Offset(std::string_view text, size_t n) {
    size_t i = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Returns at the start of a code point, never inside one: in "aéb" number 2 is at byte
            // 3, as é takes two bytes.
            if (n == 0) return i;
            --n;
        }
    }
    return text.size();
}

}  // namespace

std::string Utf8Left(std::string_view text, size_t n) {
    return std::string(text.substr(0, Utf8Offset(text, n)));
}

std::string Utf8Mid(std::string_view text, size_t from, size_t count) {
    // A start past the end gives the text's size, for which substr returns an empty view instead
    // of throwing.
    const size_t begin = Utf8Offset(text, from);
    const std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, Utf8Offset(rest, count)));
}

// Expands a pattern that may use its one string argument at most once; without a %s the text is
// ignored.
std::string Format(std::string_view pattern, std::string_view text) {
    auto invalid = [&]() -> std::string {
        throw ConvertError("Format '" + std::string(pattern) +
                           "' invalid or incompatible with argument");
    };
    std::string out;
    bool argUsed = false;
    size_t i = 0;
    const size_t n = pattern.size();
    while (i < n) {
        const char c = pattern[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < n && pattern[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[index:][-][width][.prec]s
        auto readNumber = [&](bool &present) {
            size_t v = 0;
            present = false;
            while (i < n && IsDigit(pattern[i])) {
                v = v * 10 + static_cast<size_t>(pattern[i++] - '0');
                // The cap keeps a long run of digits from overflowing v.
                if (v > 1000000) v = 1000000;
                present = true;
            }
            return v;
        };
        bool present = false;
        size_t first = readNumber(present);
        bool left = false;
        size_t width = 0;
        // The first number is an index only if a colon follows, and 0 is the only valid one;
        // otherwise it is the width, as in "%5s".
        if (present && i < n && pattern[i] == ':') {
            if (first != 0) return invalid();
            ++i;
            present = false;
        } else if (present) {
            width = first;
        }
        if (!present) {
            if (i < n && pattern[i] == '-') {
                left = true;
                ++i;
            }
            width = readNumber(present);
        }
        bool hasPrec = false;
        size_t prec = 0;
        if (i < n && pattern[i] == '.') {
            ++i;
            // A point without digits reads as precision 0, so "%.s" inserts nothing.
            prec = readNumber(present);
            hasPrec = true;
        }
        if (i >= n || (pattern[i] != 's' && pattern[i] != 'S') || argUsed) return invalid();
        ++i;
        argUsed = true;
        // Precision cuts before width pads, both in code points: "%5.2s" with "abcd" gives three
        // spaces and "ab".
        std::string piece = hasPrec ? Utf8Left(text, prec) : std::string(text);
        const size_t len = Utf8Length(piece);
        if (len < width) {
            if (left) {
                out += piece;
                out.append(width - len, ' ');
            } else {
                out.append(width - len, ' ');
                out += piece;
            }
        } else {
            out += piece;
        }
    }
    return out;
}

std::string ChangeSeparator(const std::string &text, char from, char to) {
    Extended v;
    // Only text that reads as a number with the old separator is changed: "1.5" becomes "1,5",
    // while "1.2.3" comes back as it was.
    if (from == to || text.find(from) == std::string::npos || !TryStrToFloat(text, from, v))
        return text;
    // Works on a copy of the text rather than the parsed value, so digits, spaces and exponent
    // stay as typed.
    std::string out = text;
    for (char &c : out)
        if (c == from) c = to;
    return out;
}

}  // namespace veltra
