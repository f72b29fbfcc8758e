#include "bom/MassTotals.h"

namespace veltra {

MassTotals SumMasses(const std::vector<int> &rows, const std::function<Extended(int, int)> &mass) {
    MassTotals t;
    for (int r : rows) {
        t.parts = Store(X(t.parts) + X(mass(r, 1)));
        t.blanks = Store(X(t.blanks) + X(mass(r, 2)));
    }
    return t;
}

}  // namespace veltra
