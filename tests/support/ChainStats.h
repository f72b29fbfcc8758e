#pragma once
// How the unit tab's conversion chains went, counted for the tests: the
// deepest nesting and the most runs of one user action, and how many runs
// were cut as repeating a run on their chain, as repeating an earlier run of
// a long chain, and at the limits.
#include <algorithm>

#include "tools/UnitsTab.h"

namespace veltra {

struct ChainStats : UnitsTab::ChainWatch {
    int maxDepth = 0;
    int maxRuns = 0;
    int cycles = 0;
    int repeats = 0;
    int tooLong = 0;

    void entered(int depth, int runs) override {
        maxDepth = std::max(maxDepth, depth);
        maxRuns = std::max(maxRuns, runs);
    }
    void cut(Cut why) override {
        switch (why) {
            case Cut::OnChain:
                ++cycles;
                break;
            case Cut::Repeat:
                ++repeats;
                break;
            case Cut::TooLong:
                ++tooLong;
                break;
        }
    }
};

}  // namespace veltra
