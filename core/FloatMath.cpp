/*
 * Turns the silent NaN and infinity results of floating-point arithmetic into raised errors.
 * Operations with a limited domain test their arguments first, so that the error names the cause;
 * results that can overflow then pass through Checked or CheckedD. RoundEven raises nothing and
 * hands NaN and infinity back.
 */
#include "core/FloatMath.h"

#include <cmath>
#include <cstdint>

namespace veltra {

Extended Checked(Extended v) {
    if (std::isnan(v)) ThrowInvalidOp();
    if (std::isinf(v)) ThrowOverflow();
    return v;
}

double Store(Extended v) {
    if (std::isnan(v)) ThrowInvalidOp();
    const double d = static_cast<double>(v);
    if (std::isinf(d)) ThrowOverflow();
    return d;  // a value below the double range becomes a subnormal or 0
}

Extended Div(Extended a, Extended b) {
    // NaN goes first: NaN / 0 would otherwise reach the zero-divide branch, as NaN == 0 is false.
    if (std::isnan(a) || std::isnan(b)) ThrowInvalidOp();
    if (b == 0) {
        if (a == 0) ThrowInvalidOp();
        ThrowZeroDivide();
    }
    return Checked(a / b);
}

D64 CheckedD(double v) {
    if (std::isnan(v)) ThrowInvalidOp();
    if (std::isinf(v)) ThrowOverflow();
    return v;
}

D64 DivD(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) ThrowInvalidOp();
    if (b == 0) {
        if (a == 0) ThrowInvalidOp();
        ThrowZeroDivide();
    }
    return CheckedD(a / b);
}

D64 LnD(double a) {
    if (std::isnan(a) || a < 0) ThrowInvalidOp();
    if (a == 0) ThrowZeroDivide();
    return CheckedD(std::log(a));
}

Extended Sqrt(Extended a) {
    if (std::isnan(a) || a < 0) ThrowInvalidOp();
    return std::sqrt(a);
}

Extended Ln(Extended a) {
    if (std::isnan(a) || a < 0) ThrowInvalidOp();
    if (a == 0) ThrowZeroDivide();
    return Checked(std::log(a));
}

Extended Log10(Extended a) {
    if (std::isnan(a) || a < 0) ThrowInvalidOp();
    if (a == 0) ThrowZeroDivide();
    return Checked(std::log10(a));
}

Extended Exp(Extended a) { return Checked(std::exp(a)); }

Extended Sin(Extended a) { return Checked(std::sin(a)); }
Extended Cos(Extended a) { return Checked(std::cos(a)); }
Extended Tan(Extended a) { return Checked(std::tan(a)); }

Extended RoundEven(Extended a) {
    if (!std::isfinite(a)) return a;
    const Extended t = std::trunc(a);
    const Extended frac = std::fabs(a - t);
    if (frac < 0.5L) return t;
    const Extended away = t + (a < 0 ? -1 : 1);
    if (frac > 0.5L) return away;
    // An exact tie takes the even neighbour: 2.5 gives t = 2 and stays 2, 3.5 gives t = 3 and
    // moves away to 4.
    return std::fmod(t, 2.0L) == 0 ? t : away;
}

Extended Power(Extended base, Extended exponent) {
    if (std::isnan(base) || std::isnan(exponent)) ThrowInvalidOp();
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L) {
        const int64_t n = static_cast<int64_t>(exponent);
        uint64_t bits = static_cast<uint64_t>(n < 0 ? -n : n);
        Extended result = 1;
        Extended square = base;
        // One squaring per bit of the exponent: for 2^5 (binary 101) result takes 2, skips 4 and
        // takes 16, giving 32.
        while (bits != 0) {
            if (bits & 1) result = Checked(result * square);
            square = Checked(square * square);
            bits >>= 1;
        }
        // A zero base with a negative exponent arrives with result 0, so Div raises zero divide.
        return n < 0 ? Div(1, result) : result;
    }
    // Only a positive base gets through: Ln raises for zero and for a negative base, as in
    // (-8)^0.5.
    return Exp(Checked(exponent * Ln(base)));
}

}  // namespace veltra
