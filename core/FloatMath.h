#pragma once
// Checked extended-precision arithmetic. Division by zero, invalid operations
// and overflow raise MathError with the program's messages; underflow is
// silent. Use X for intermediate values and Store() when a value goes into a
// double variable.
#include <type_traits>

#include "core/Errors.h"
#include "core/NumText.h"

namespace veltra {

// Checks a freshly computed extended value: NaN -> invalid op, inf -> overflow.
Extended Checked(Extended v);
// Rounds to double; raises "Floating point overflow" when the value is beyond
// the double range.
double Store(Extended v);

Extended Div(Extended a, Extended b);              // a/0 -> zero divide, 0/0 -> invalid op
Extended Sqrt(Extended a);                         // a < 0 -> invalid op
Extended Ln(Extended a);                           // a == 0 -> zero divide, a < 0 -> invalid op
Extended Log10(Extended a);                        // as Ln
Extended Exp(Extended a);                          // overflow checked
Extended Power(Extended base, Extended exponent);  // the calculator's x^y rules
Extended Sin(Extended a);
Extended Cos(Extended a);
Extended Tan(Extended a);
// Round to nearest, ties to even (the x87 default rounding), as an integer value.
Extended RoundEven(Extended a);

// An extended value whose operators check every step.
struct X {
    Extended v = 0;
    X() = default;
    X(Extended x) : v(x) {}                  // NOLINT(google-explicit-constructor)
    X(double x) : v(x) {}                    // NOLINT
    X(int x) : v(x) {}                       // NOLINT
    operator Extended() const { return v; }  // NOLINT
};
inline X operator+(X a, X b) { return Checked(a.v + b.v); }
inline X operator-(X a, X b) { return Checked(a.v - b.v); }
inline X operator*(X a, X b) { return Checked(a.v * b.v); }
inline X operator/(X a, X b) { return Div(a.v, b.v); }
inline X operator-(X a) { return X(-a.v); }
// Mixed with plain numbers: the number joins the extended computation.
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator+(X a, T b) {
    return a + X(static_cast<Extended>(b));
}
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator-(X a, T b) {
    return a - X(static_cast<Extended>(b));
}
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator*(X a, T b) {
    return a * X(static_cast<Extended>(b));
}
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator/(X a, T b) {
    return a / X(static_cast<Extended>(b));
}
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator+(T a, X b) {
    return X(static_cast<Extended>(a)) + b;
}
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator-(T a, X b) {
    return X(static_cast<Extended>(a)) - b;
}
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator*(T a, X b) {
    return X(static_cast<Extended>(a)) * b;
}
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator/(T a, X b) {
    return X(static_cast<Extended>(a)) / b;
}

// A double whose operators check every step, for calculations done wholly in
// double precision: each operation is rounded to double before the next one,
// and the same faults raise the same messages as with X.
struct D64 {
    double v = 0;
    D64() = default;
    D64(double x) : v(x) {}                // NOLINT(google-explicit-constructor)
    D64(int x) : v(x) {}                   // NOLINT
    operator double() const { return v; }  // NOLINT
};
D64 CheckedD(double v);
D64 DivD(double a, double b);  // a/0 -> zero divide, 0/0 -> invalid op
D64 LnD(double a);             // a == 0 -> zero divide, a < 0 -> invalid op
inline D64 operator+(D64 a, D64 b) { return CheckedD(a.v + b.v); }
inline D64 operator-(D64 a, D64 b) { return CheckedD(a.v - b.v); }
inline D64 operator*(D64 a, D64 b) { return CheckedD(a.v * b.v); }
inline D64 operator/(D64 a, D64 b) { return DivD(a.v, b.v); }

// Extended constants used by the calculations.
inline constexpr Extended kPi = 3.14159265358979323851L;
inline constexpr Extended kPi4 = 0.785398163397448309628L;
inline constexpr double kPiD = static_cast<double>(kPi);  // pi rounded to double
inline constexpr Extended kDegToRad = 0.017453292519943295769L;

}  // namespace veltra
