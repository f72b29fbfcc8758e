/*
 * Exercises extended-precision arithmetic and the errors it raises. Fault tables pair a call with
 * the message its MathError must carry, and a loop runs the entries one by one, so a call that
 * returns counts as a failure just as a wrong message does. Value tests compare numbers directly,
 * or as FloatToStr text with a decimal comma. Results may leave the range of double while they
 * stay within extended; the limit of double applies at Store.
 */
#include "core/FloatMath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace veltra {
namespace {

// One call that must throw; the lambda drops the result, since only the exception counts.
struct FaultCase {
    const char *what;
    std::function<void()> run;
    const char *message;
};

TEST(FloatMathFaults, Messages) {
    const std::vector<FaultCase> cases = {
        {"5/0", [] { Div(5, 0); }, kZeroDivide},
        {"-5/-0", [] { Div(-5, -0.0L); }, kZeroDivide},
        {"0/0", [] { Div(0, 0); }, kInvalidOp},
        {"big/small", [] { Div(1e4000L, 1e-4000L); }, kOverflow},
        {"sqrt(-1)", [] { Sqrt(-1); }, kInvalidOp},
        {"ln(0)", [] { Ln(0); }, kZeroDivide},
        {"ln(-0)", [] { Ln(-0.0L); }, kZeroDivide},
        {"ln(-1)", [] { Ln(-1); }, kInvalidOp},
        {"log(0)", [] { Log10(0); }, kZeroDivide},
        {"log(-2)", [] { Log10(-2); }, kInvalidOp},
        {"exp(20000)", [] { Exp(20000); }, kOverflow},
        {"sin(inf)", [] { Sin(INFINITY); }, kInvalidOp},
        {"checked nan", [] { Checked(NAN); }, kInvalidOp},
        {"checked inf", [] { Checked(-INFINITY); }, kOverflow},
        {"store 1E400", [] { Store(1e400L); }, kOverflow},
        {"store -1E309", [] { Store(-1e309L); }, kOverflow},
        {"X square",
         [] {
             // 1e3000 squared would be 1e6000, past the extended limit of about 1.19e4932, so the
             // multiplication itself must fault.
             X a = 1e3000L;
             X r = a * a;
             (void)r;
         },
         kOverflow},
        {"X sum",
         [] {
             // 1e4932 still fits under the limit of about 1.19e4932, but the sum 2e4932 does not.
             X a = 1e4932L;
             X r = a + a;
             (void)r;
         },
         kOverflow},
        {"X 1/0",
         [] {
             X r = X(1) / X(0);
             (void)r;
         },
         kZeroDivide},
        {"X 0/0",
         [] {
             X r = X(0) / X(0);
             (void)r;
         },
         kInvalidOp},
    };
    for (const auto &c : cases) {
        try {
            c.run();
            // Reached only when the call returned. An exception of another type is not caught
            // here: it fails the test and the later entries do not run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const MathError &e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
    }
}

TEST(FloatMathStore, RangeOfDouble) {
    EXPECT_EQ(Store(DBL_MAX), DBL_MAX);
    EXPECT_EQ(Store(-DBL_MAX), -DBL_MAX);
    // 0.1L has more bits than the double 0.1, so the two are equal only after rounding to double.
    EXPECT_EQ(Store(0.1L), 0.1);
    // Underflow is silent: zero or a subnormal.
    EXPECT_EQ(Store(1e-400L), 0.0);
    EXPECT_EQ(Store(-1e-400L), 0.0);
    // 1e-310 lies between the smallest subnormal, about 4.9e-324, and DBL_MIN, about 2.2e-308, so
    // it must not become zero.
    const double sub = Store(1e-310L);
    EXPECT_GT(sub, 0.0);
    EXPECT_LT(sub, DBL_MIN);
    // A parsed value beyond double range is fine until it is stored.
    const Extended big = StrToFloat("1E400", ',');
    EXPECT_EQ(big, 1e400L);
    EXPECT_THROW(Store(big), MathError);
}

TEST(FloatMathFunctions, Values) {
    EXPECT_EQ(Div(1, 4), 0.25L);
    EXPECT_EQ(Sqrt(16), 4);
    EXPECT_EQ(Sqrt(0), 0);
    EXPECT_EQ(Log10(100), 2);
    EXPECT_EQ(Ln(1), 0);
    EXPECT_EQ(Exp(0), 1);
    EXPECT_EQ(Exp(-20000), 0);  // underflow is silent
    // The angles in radians are already rounded, so the results are compared as text of at most 15
    // digits, which hides an error in the last bits.
    EXPECT_EQ(FloatToStr(Sin(90 * kDegToRad), ','), "1");
    EXPECT_EQ(FloatToStr(Cos(60 * kDegToRad), ','), "0,5");
    EXPECT_EQ(FloatToStr(Tan(45 * kDegToRad), ','), "1");
    EXPECT_EQ(FloatToStr(Ln(10), ','), "2,30258509299405");
}

TEST(FloatMathRoundEven, TiesToEven) {
    // 4503599627370497.5 is 2^52 + 1.5, a tie that double has too few bits to hold. 1e20 is beyond
    // a 64-bit integer and must come back unchanged. The sign of a zero result is not checked, as
    // -0.0 equals 0.
    const std::vector<std::pair<Extended, Extended>> cases = {
        {0.5L, 0},      {1.5L, 2},   {2.5L, 2},   {3.5L, 4},
        {-0.5L, -0.0L}, {-1.5L, -2}, {-2.5L, -2}, {2.4999L, 2},
        {2.5001L, 3},   {-2.6L, -3}, {7, 7},      {4503599627370497.5L, 4503599627370498.0L},
        {1e20L, 1e20L},
    };
    for (const auto &[in, out] : cases) EXPECT_EQ(RoundEven(in), out) << static_cast<double>(in);
}

TEST(FloatMathPower, CalculatorRules) {
    struct Case {
        Extended base, exponent;
        const char *shown;  // FloatToStr with ','
    };
    // A negative base needs an integral exponent small enough for squaring, since it has no
    // logarithm. The root of 2 is 1,41421356237310 at 15 digits, and the text drops the final
    // zero.
    const std::vector<Case> cases = {
        {2, 10, "1024"},
        {2, 0.5L, "1,4142135623731"},
        {-2, 3, "-8"},
        {-2, 2, "4"},
        {-2, -3, "-0,125"},
        {2, -2, "0,25"},
        {2.71828182L, 1, "2,71828182"},
        {2.71828182L, 2, "7,38905605294251"},
        {2.71828182L, 0.5L, "1,64872126813479"},
        {0, 0, "1"},
        {-5, 0, "1"},
        {0, 3, "0"},
        {0, 0.5L, "0"},
        {-0.0L, 2, "0"},
        {1, 1e12L, "1"},         // beyond 32 bits: exp(p * ln b)
        {-1, 2147483647, "-1"},  // largest exponent taken by squaring
        {-1, -2147483647, "-1"},
        {10, 15, "1E15"},
        {0.5L, 1100, "7,36215182902286E-332"},  // small but still a double (subnormal)
        {9, 0.5L, "3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStr(Power(c.base, c.exponent), ','), c.shown)
            << static_cast<double>(c.base) << " ^ " << static_cast<double>(c.exponent);
    // Integral exponents are exact where the product is.
    EXPECT_EQ(Power(3, 40), 12157665459056928801.0L);
    EXPECT_EQ(Power(-3, 5), -243);
}

TEST(FloatMathPower, Faults) {
    // For a negative integral exponent the positive power is formed first and then inverted, which
    // decides the message: 10^20000 overflows before the division, while 0,5^20000 shrinks to 0
    // and the division becomes 1/0. An exponent of 3e9 exceeds 2147483647 and goes through the
    // logarithm, which a base of -2 does not have.
    const std::vector<FaultCase> cases = {
        {"(-2)^0,5", [] { Power(-2, 0.5L); }, kInvalidOp},
        {"(-8)^(1/3)", [] { Power(-8, 1.0L / 3); }, kInvalidOp},
        {"(-2)^3e9", [] { Power(-2, 3e9L); }, kInvalidOp},  // too big to be taken as an integer
        {"0^-1", [] { Power(0, -1); }, kZeroDivide},
        {"0^-0,5", [] { Power(0, -0.5L); }, kZeroDivide},
        {"0^-3e9", [] { Power(0, -3e9L); }, kZeroDivide},
        {"2^3e9", [] { Power(2, 3e9L); }, kOverflow},
        {"10^20000", [] { Power(10, 20000); }, kOverflow},
        {"10^-20000", [] { Power(10, -20000); }, kOverflow},       // the product overflows first
        {"0,5^-20000", [] { Power(0.5L, -20000); }, kZeroDivide},  // the product underflows to 0
    };
    for (const auto &c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const MathError &e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
    }
    // A result beyond double but inside extended fails only when stored.
    EXPECT_THROW(Store(Power(1e200L, 2)), MathError);
    // 1e-400 is an ordinary extended value but lies below the smallest double, so storing it gives
    // 0 without an error.
    EXPECT_EQ(Store(Power(1e-200L, 2)), 0.0);
}

}  // namespace
}  // namespace veltra
