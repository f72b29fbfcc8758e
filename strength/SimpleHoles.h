#pragma once
// The strength coefficient of a shell wall weakened by simple holes in a row,
// as a plain function of the window's input texts: row or single hole, the
// parameter z of a single hole, the warnings for holes standing too close,
// and the report's formula lines made by the same steps.
#include <functional>
#include <string>
#include <vector>

#include "core/Services.h"
#include "report/Report.h"

namespace veltra {

struct SimpleHolesInput {
    int direction = 0;             // 0 longitudinal, 1 transverse
    std::string D, s, d, t, b, c;  // mm
};

// What the calculation gives, filled as it goes.
struct SimpleHoles {
    std::string stopped;   // an input is empty: nothing was read
    std::string failed;    // the inputs do not make a row: the message shown
    bool checked = false;  // every input was there (the window locks b then)
    bool cleared = false;  // past the check of the inputs: z is cleared
    bool single = false;   // a single hole: z is given
    bool done = false;
    double r = 0, twoR = 0, ligament = 0, z = 0, fi = 0;
    std::vector<std::string> messages;  // the warnings shown, in order
    std::vector<ReportBlock> lines;     // the report's formulas and the test between them
};

// What the window does as the calculation goes: the messages it shows, and
// each time more of the result is there.
struct SimpleHolesSteps {
    std::function<void(MsgKind, const std::string &)> message;
    std::function<void(const SimpleHoles &)> progress;
};

// Throws ConvertError or MathError.
void CalculateSimpleHoles(const SimpleHolesInput &in, char separator, SimpleHoles &out,
                          const SimpleHolesSteps &steps = {});

}  // namespace veltra
