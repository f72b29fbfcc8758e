#pragma once
// Checked extended-precision arithmetic. Division by zero, invalid operations
// and overflow raise MathError with the program's messages; underflow is
// silent. Use X for intermediate values and Store() when a value goes into a
// double variable.
#include "core/Errors.h"
#include "core/NumText.h"

#include <type_traits>

namespace veltra {

// Checks a freshly computed extended value: NaN -> invalid op, inf -> overflow.
Extended Checked(Extended v);
// Rounds to double; raises "Floating point overflow" when the value is beyond
// the double range.
double Store(Extended v);

Extended Div(Extended a, Extended b);   // a/0 -> zero divide, 0/0 -> invalid op
Extended Sqrt(Extended a);              // a < 0 -> invalid op
Extended Ln(Extended a);                // a == 0 -> zero divide, a < 0 -> invalid op
Extended Log10(Extended a);             // as Ln
Extended Exp(Extended a);               // overflow checked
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
    X(Extended x) : v(x) {}          // NOLINT(google-explicit-constructor)
    X(double x) : v(x) {}            // NOLINT
    X(int x) : v(x) {}               // NOLINT
    operator Extended() const { return v; }  // NOLINT
};
inline X operator+(X a, X b) { return Checked(a.v + b.v); }
inline X operator-(X a, X b) { return Checked(a.v - b.v); }
inline X operator*(X a, X b) { return Checked(a.v * b.v); }
inline X operator/(X a, X b) { return Div(a.v, b.v); }
inline X operator-(X a) { return X(-a.v); }
// Mixed with plain numbers: the number joins the extended computation.
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator+(X a, T b) { return a + X(static_cast<Extended>(b)); }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator-(X a, T b) { return a - X(static_cast<Extended>(b)); }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator*(X a, T b) { return a * X(static_cast<Extended>(b)); }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator/(X a, T b) { return a / X(static_cast<Extended>(b)); }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator+(T a, X b) { return X(static_cast<Extended>(a)) + b; }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator-(T a, X b) { return X(static_cast<Extended>(a)) - b; }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator*(T a, X b) { return X(static_cast<Extended>(a)) * b; }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
inline X operator/(T a, X b) { return X(static_cast<Extended>(a)) / b; }

// Extended constants used by the calculations.
inline constexpr Extended kPi = 3.14159265358979323851L;
inline constexpr Extended kPi4 = 0.785398163397448309628L;
inline constexpr Extended kDegToRad = 0.017453292519943295769L;

}  // namespace veltra
