// The unit-conversion tab converts as the user types: each written value
// field runs its own handler, nested, until the texts stop changing. Some
// texts make the rows hand the base value back and forth for ever; the tab
// cuts a run that repeats a state of its chain. These tests drive the tab's
// model with many random inputs, with both decimal separators, and check that
// every chain ends, that only values below the normal double range reach the
// tab's run and depth limits, and that the group is left converted correctly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Form1.h"
#include "core/NumText.h"
#include "tests/support/ChainStats.h"
#include "tools/UnitsTab.h"

namespace veltra {
namespace {

struct Row {
    Button *unit;
    Edit *value;
    double factor;  // base units per unit; 0 for the base row
};

struct Group {
    Edit *base;
    std::vector<Row> rows;  // the base row first
};

class Rig {
public:
    explicit Rig(char sep) : app(services, sep) {
        app.start();
        lines.clear();  // start-up reports about files the test does not use
        tab = app.Form1->units.get();
        tab->chainWatch = &stats;
        UnitsTab &t = *tab;
        groups = {
            {&t.Edit21,
             {{&t.Button2, &t.Edit21, 0},
              {&t.Button3, &t.Edit22, 9.81e3},
              {&t.Button4, &t.Edit23, 9.81},
              {&t.Button5, &t.Edit24, 9.81e-3}}},
            {&t.Edit26,
             {{&t.Button9, &t.Edit26, 0},
              {&t.Button10, &t.Edit27, 9.81e4},
              {&t.Button11, &t.Edit28, 9.81e6},
              {&t.Button12, &t.Edit29, 101325},
              {&t.Button15, &t.Edit34, 9.81},
              {&t.Button16, &t.Edit36, 1.0e5}}},
            {&t.Edit38,
             {{&t.Button18, &t.Edit38, 0},
              {&t.Button19, &t.Edit39, 9.81},
              {&t.Button20, &t.Edit40, 4.187},
              {&t.Button21, &t.Edit41, 1.163},
              {&t.Button24, &t.Edit46, 1e6}}},
        };
    }

    std::vector<std::string> lines;
    RecordingServices services{[this](const std::string &l) { lines.push_back(l); }};
    App app;
    UnitsTab *tab = nullptr;
    ChainStats stats;
    std::vector<Group> groups;
};

// Texts a user might type: numbers of every size and shape, with either
// separator, and plain rubbish.
class Inputs {
public:
    explicit Inputs(unsigned seed) : rng_(seed) {}

    std::string next(char sep) {
        switch (pick(12)) {
            case 0:
                return "";
            case 1:
                return rubbish();
            case 2: {  // what the program itself writes
                const double v = std::ldexp(unit() + 0.5, pick(200) - 100) * (pick(2) ? -1 : 1);
                return FloatToStr(v, sep);
            }
            case 3: {  // extreme magnitudes
                static const char *const kEdges[] = {
                    "1E308", "1,7E308", "1E-300", "4,9E-324", "1E-320",  "0",  "-0",
                    ",",     "5,",      ",5",     "1E400",    "-1E-400", "1e", "+,"};
                std::string s = kEdges[pick(sizeof kEdges / sizeof *kEdges)];
                for (char &c : s)
                    if (c == ',') c = sep;
                return s;
            }
            default:
                return number(pick(5) == 0 ? (sep == ',' ? '.' : ',') : sep);
        }
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    double unit() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    std::string digits(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + pick(10));
        return s;
    }
    std::string number(char sep) {
        std::string s;
        if (pick(6) == 0) s += ' ';
        if (pick(3) == 0) s += pick(2) ? '-' : '+';
        s += digits(pick(10));
        if (pick(2)) s += sep + digits(pick(12));
        if (pick(3) == 0) {
            s += pick(2) ? 'e' : 'E';
            if (pick(2)) s += pick(2) ? '-' : '+';
            s += digits(pick(4));
        }
        if (pick(8) == 0) s += ' ';
        return s;
    }
    std::string rubbish() {
        static const char kChars[] = "0123456789,.eE+- xабв\t";
        std::string s;
        for (int i = 0, n = 1 + pick(8); i < n; ++i) s += kChars[pick(sizeof kChars - 1)];
        return s;
    }
    std::mt19937 rng_;
};

bool Near(double got, double want) { return std::fabs(got - want) <= 1e-12 * std::fabs(want); }

// Every row of the group shows the base value converted to its unit.
void CheckGroup(const Rig &rig, const Group &g, char sep, const std::string &typed) {
    Extended base;
    ASSERT_TRUE(TryStrToFloat(g.base->text(), sep, base)) << "base after " << typed;
    if (!(std::fabs(base) > 1e-280 && std::fabs(base) < 1e280)) return;
    for (const Row &r : g.rows) {
        if (r.factor == 0) continue;
        Extended v;
        ASSERT_TRUE(TryStrToFloat(r.value->text(), sep, v))
            << r.value->name() << " after " << typed;
        // "гс" converts through the "кгс" factor and a thousandth.
        const double k = r.unit == &rig.tab->Button5 ? 9.81 / 1000 : r.factor;
        EXPECT_TRUE(Near(static_cast<double>(v) * k, static_cast<double>(base)))
            << r.value->name() << " = " << r.value->text() << ", base " << g.base->text()
            << " after " << typed;
    }
}

// True for a text that converts to a value below the normal double range,
// which loses digits at every conversion.
bool Tiny(const std::string &text, char sep) {
    Extended v;
    return TryStrToFloat(text, sep, v) && v != 0 && std::fabs(v) < 1e-280L;
}

void Drive(char sep, unsigned seed, int steps) {
    Rig rig(sep);
    Inputs in(seed);
    const ChainStats &stats = rig.stats;
    int limited = 0;
    for (int step = 0; step < steps; ++step) {
        Group &g = rig.groups[in.pick(3)];
        const Row &r = g.rows[in.pick(static_cast<int>(g.rows.size()))];
        const int before = stats.tooLong;
        std::string typed;
        bool tiny = false;
        switch (in.pick(6)) {
            case 0:  // a click on the unit button reruns the row
                typed = "click " + r.unit->name();
                tiny = Tiny(r.value->text(), sep);
                r.unit->userClick();
                break;
            case 1: {  // typed one character at a time
                typed = in.next(sep);
                r.value->userSetText("");
                for (char c : typed) {
                    tiny = tiny || Tiny(r.value->text() + c, sep);
                    r.value->userSetText(r.value->text() + c);
                }
                break;
            }
            default:
                typed = in.next(sep);
                tiny = Tiny(typed, sep);
                r.value->userSetText(typed);
                break;
        }
        // Only values below the normal range may run into the limits.
        if (stats.tooLong != before) {
            ASSERT_TRUE(tiny) << "a chain reached the limits after " << typed << " in "
                              << r.value->name();
            ++limited;
        }
    }
    std::printf(
        "separator '%c': %d inputs; longest chain %d runs, deepest %d; cut %d on the chain, %d as "
        "repeats; %d tiny inputs at the limits; %zu messages\n",
        sep, steps, stats.maxRuns, stats.maxDepth, stats.cycles, stats.repeats, limited,
        rig.lines.size());
}

TEST(UnitsChain, EndsForRandomInputsWithTheComma) { Drive(',', 20240501u, 30000); }

TEST(UnitsChain, EndsForRandomInputsWithThePoint) { Drive('.', 20240502u, 20000); }

// Numbers with the full 15 significant digits, the texts the program itself
// writes and the ones whose rounding can set rows against each other, typed
// into every field of a cleared group.
TEST(UnitsChain, FifteenDigitTextsConvertEveryRow) {
    Rig rig(',');
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<long long> mantissa(100000000000000LL, 999999999999999LL);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const Extended v = static_cast<Extended>(mantissa(rng)) * std::pow(10.0L, exponent(rng));
        const std::string text = FloatToStr(v, ',');
        Group &g = rig.groups[i % 3];
        const Row &r = g.rows[(i / 3) % g.rows.size()];
        for (const Row &other : g.rows) other.value->userSetText("");
        r.value->userSetText(text);
        ASSERT_EQ(rig.stats.tooLong, 0) << text << " in " << r.value->name();
        CheckGroup(rig, g, ',', text);
    }
    EXPECT_TRUE(rig.lines.empty()) << rig.lines.front();
    const ChainStats &stats = rig.stats;
    std::printf("longest chain %d runs, deepest %d; cut %d on the chain, %d as repeats\n",
                stats.maxRuns, stats.maxDepth, stats.cycles, stats.repeats);
}

// A text whose chain would never end: two rows convert back to neighbouring
// base texts, while an outer run keeps rewriting the rows from the older one.
TEST(UnitsChain, EndlessChainIsCut) {
    Rig rig(',');
    UnitsTab &t = *rig.tab;
    t.Edit27.userSetText("0,00680153531910573");
    t.Edit34.userSetText("4,30395780746906");
    EXPECT_GT(rig.stats.cycles, 0);
    EXPECT_EQ(rig.stats.tooLong, 0);
    EXPECT_TRUE(rig.lines.empty());
    CheckGroup(rig, rig.groups[1], ',', t.Edit34.text());
    // A plain base value typed afterwards converts as usual.
    t.Edit26.userSetText("98100");
    EXPECT_EQ(t.Edit27.text(), "1");
    EXPECT_EQ(t.Edit34.text(), "10000");
}

}  // namespace
}  // namespace veltra
