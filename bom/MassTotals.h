#pragma once
// The totals of the bill of materials as a plain function: the part and the
// blank masses of the listed rows summed in list order, each sum stored as a
// double, the way the window shows them.
#include <functional>
#include <vector>

#include "core/FloatMath.h"

namespace veltra {

struct MassTotals {
    double parts = 0, blanks = 0;  // kg
};

// rows: the list rows that have a part mass, in order; mass(row, col) the
// value of a mass cell (column 1 the part, 2 the blank), which throws when
// its text is no number.
MassTotals SumMasses(const std::vector<int> &rows, const std::function<Extended(int, int)> &mass);

}  // namespace veltra
