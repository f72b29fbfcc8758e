#pragma once
// The wall strength calculation as plain functions of the window's input
// texts: the design and minimum wall thickness, the reduced stress or the
// allowable pressure of a shell under internal pressure, and the strength
// coefficient of a wall weakened by a row of holes. Each gives its numbers
// and the report's formula lines, made by the same code; numbers are read and
// written with the decimal separator given.
#include <string>
#include <utility>
#include <vector>

namespace veltra {

// The calculation types of the window's switch.
enum class WallType { Thickness = 0, Stress = 1, Pressure = 2 };

struct WallStrengthInput {
    int type = 0;                            // WallType, or another index (none chosen)
    std::string p, D, s, c1, c2, sigma, fi;  // MPa, mm, mm, mm, mm, MPa, -
};

struct WallStrength {
    std::string stopped;  // why it stopped before the results (empty: it did not)
    bool done = false;
    double Sr = 0, S = 0;               // thickness: design and minimum, mm
    double se = 0;                      // stress, pressure: the wall without allowances, mm
    double sigma = 0;                   // stress: reduced stress, MPa
    double pAllowed = 0;                // pressure: allowable pressure, MPa
    std::vector<std::string> formulas;  // each formula, then with the numbers put in
};

// Throws ConvertError or MathError.
void CalculateWallStrength(const WallStrengthInput &in, char separator, WallStrength &out);

// The strength coefficient φ of a wall weakened by a row of holes: layout 0
// (an oblique row with equal pitches a, b) and 1 (a row with pitches t1, t2;
// t3 is read but takes no part) have a formula.
struct HoleRowInput {
    int layout = -1;
    std::vector<std::string> fields;  // the panel's fields in order, as typed
};

struct HoleRow {
    int layout = -1;  // -1: a layout without a formula
    // The labelled inputs read: symbol and text.
    std::vector<std::pair<std::string, std::string>> inputs;
    double m = 0, n = 0, f1 = 0, f2 = 0, fi = 0;
    std::string fiText;  // φ as the coefficient field shows it
    // The formula lines with the numbers put in, in the separator given.
    std::vector<std::string> formulas(char separator) const;
};

// Throws ConvertError or MathError.
HoleRow CalculateHoleRow(const HoleRowInput &in, char separator);

}  // namespace veltra
