// Numeric text under any bytes: StrToFloat never crashes, accepts exactly the
// texts the reading rules accept, and gives the value of an exact reference
// reading (big integers, rounded to nearest with ties to even at the 64-bit
// significand of the extended type); FloatToStr of an accepted value reads
// back and is written again as the same text. Format and StrToInt never crash.
//
// Input: the first byte picks the decimal separator (even: ',', odd: '.'),
// the rest is the text.
#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/NumText.h"

namespace {

using veltra::Extended;

[[noreturn]] void Fail(const char *what, std::string_view text, const std::string &detail = {}) {
    std::fprintf(stderr, "%s\ntext: ", what);
    for (unsigned char c : text) std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
    std::fprintf(stderr, "\n%s\n", detail.c_str());
    std::abort();
}

std::string Bits(Extended v) {
    unsigned char b[10];
    std::memcpy(b, &v, 10);
    char out[64];
    std::snprintf(out, sizeof out, "%.21Lg [%02x%02x %02x%02x%02x%02x%02x%02x%02x%02x]", v, b[9],
                  b[8], b[7], b[6], b[5], b[4], b[3], b[2], b[1], b[0]);
    return out;
}

// The reading rules, written out once more in the plainest way, with the value
// computed exactly. Returns false for a text the rules reject (syntax, or a
// value beyond the extended range).
bool ReferenceParse(std::string_view t, char sep, Extended &out) {
    size_t i = 0;
    const size_t n = t.size();
    auto digit = [&](size_t k) { return k < n && t[k] >= '0' && t[k] <= '9'; };
    while (i < n && t[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    std::string mantissa;  // all digits, integer part then fraction
    long fractionDigits = 0;
    bool readSomething = false;
    while (digit(i)) mantissa += t[i++], readSomething = true;
    if (i < n && t[i] == sep) {
        ++i;
        readSomething = true;
        while (digit(i)) mantissa += t[i++], ++fractionDigits;
    }
    if (!readSomething) return false;
    long exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
        while (digit(i) && exponent < 500) exponent = exponent * 10 + (t[i++] - '0');
        if (expNegative) exponent = -exponent;
    }
    while (i < n && t[i] == ' ') ++i;
    if (i != n) return false;

    mpz_t m, num, den, q, r, two;
    mpz_inits(m, num, den, q, r, two, nullptr);
    struct Clear {
        mpz_t *v[6];
        ~Clear() {
            for (auto *p : v) mpz_clear(*p);
        }
    } clear{{&m, &num, &den, &q, &r, &two}};
    if (mantissa.empty()) mantissa = "0";
    mpz_set_str(m, mantissa.c_str(), 10);
    if (mpz_sgn(m) == 0) {
        out = negative ? -0.0L : 0.0L;
        return true;
    }
    // value = m * 10^k = num / den
    const long k = exponent - fractionDigits;
    mpz_set(num, m);
    mpz_set_ui(den, 1);
    mpz_t p10;
    mpz_init(p10);
    mpz_ui_pow_ui(p10, 10, static_cast<unsigned long>(k >= 0 ? k : -k));
    if (k >= 0)
        mpz_mul(num, num, p10);
    else
        mpz_set(den, p10);
    mpz_clear(p10);

    // Scale by 2^s so that the quotient has exactly 64 bits: 2^63 <= q < 2^64.
    long s = 64 - (static_cast<long>(mpz_sizeinbase(num, 2)) -
                   static_cast<long>(mpz_sizeinbase(den, 2)));
    auto quotient = [&](long scale) {
        mpz_t a, b;
        mpz_init_set(a, num);
        mpz_init_set(b, den);
        if (scale >= 0)
            mpz_mul_2exp(a, a, static_cast<unsigned long>(scale));
        else
            mpz_mul_2exp(b, b, static_cast<unsigned long>(-scale));
        mpz_tdiv_qr(q, r, a, b);
        mpz_mul_2exp(r, r, 1);  // 2r, to compare with b for the rounding
        const int cmp = mpz_cmp(r, b);
        mpz_clears(a, b, nullptr);
        return cmp;  // <0 below half, 0 exactly half, >0 above half
    };
    for (;;) {
        quotient(s);
        const size_t bits = mpz_sizeinbase(q, 2);
        if (mpz_sgn(q) != 0 && bits == 64) break;
        s += mpz_sgn(q) == 0 ? 64 : 64 - static_cast<long>(bits);
    }
    // Below the normal range the step is fixed at 2^-16445 (subnormals).
    constexpr long kMaxScale = 16445;
    if (s > kMaxScale) s = kMaxScale;
    const int half = quotient(s);
    if (half > 0 || (half == 0 && mpz_odd_p(q))) mpz_add_ui(q, q, 1);
    if (mpz_sizeinbase(q, 2) > 64) {  // rounded up to 2^64
        mpz_tdiv_q_2exp(q, q, 1);
        --s;
    }
    if (mpz_sgn(q) == 0) {
        out = negative ? -0.0L : 0.0L;
        return true;
    }
    // The leading bit is 2^(bits - 1 - s); the largest finite value is below 2^16384.
    if (static_cast<long>(mpz_sizeinbase(q, 2)) - 1 - s > 16383) return false;
    const uint64_t bitsValue = mpz_get_ui(q);
    Extended v = std::ldexp(static_cast<Extended>(bitsValue), static_cast<int>(-s));
    out = negative ? -v : v;
    return true;
}

bool Same(Extended a, Extended b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const char sep = (data[0] & 1) ? '.' : ',';
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    Extended got = 0;
    const bool accepted = veltra::TryStrToFloat(text, sep, got);
    bool threw = false;
    try {
        const Extended v = veltra::StrToFloat(text, sep);
        if (!accepted || !Same(v, got)) Fail("StrToFloat and TryStrToFloat disagree", text);
    } catch (const veltra::ConvertError &e) {
        threw = true;
        // The message quotes the whole text (what() shows it up to a NUL byte).
        std::string want = "'" + std::string(text) + "' is not a valid floating point value";
        want = want.substr(0, want.find('\0'));
        if (e.what() != want) Fail("wrong conversion message", text, e.what());
    }
    if (threw == accepted) Fail("StrToFloat and TryStrToFloat disagree on validity", text);

    Extended ref = 0;
    const bool refAccepted = ReferenceParse(text, sep, ref);
    if (refAccepted != accepted)
        Fail(accepted ? "accepted a text the rules reject" : "rejected a text the rules accept",
             text);
    if (accepted && !Same(got, ref))
        Fail("value differs from the exact reading", text,
             "got " + Bits(got) + "\nwant " + Bits(ref));

    if (accepted) {
        const std::string s1 = veltra::FloatToStr(got, sep);
        Extended back = 0;
        if (!veltra::TryStrToFloat(s1, sep, back))
            Fail("FloatToStr text does not read back", text, s1);
        const std::string s2 = veltra::FloatToStr(back, sep);
        if (s1 != s2) Fail("FloatToStr text changes on a second round", text, s1 + " -> " + s2);
        if (veltra::Format("%6.5s", s1).size() < 6)
            Fail("Format %6.5s is narrower than 6", text, s1);
    }

    // Never a crash: the integer reading and the cutting pattern.
    try {
        veltra::StrToInt(text);
    } catch (const veltra::ConvertError &) {
    }
    const size_t cut = text.size() / 2;
    try {
        veltra::Format(text.substr(0, cut), text.substr(cut));
    } catch (const veltra::ConvertError &) {
    }
    veltra::Utf8Left(text, cut);
    veltra::Utf8Mid(text, cut / 2, cut);
    return 0;
}
