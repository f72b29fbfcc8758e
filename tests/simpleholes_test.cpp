// The simple holes calculation as a function of the window's texts: a row,
// a single hole, holes standing too close, and inputs that make no row, with
// the messages and the steps the window shows them by.
#include "strength/SimpleHoles.h"

#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/NumText.h"

namespace veltra {
namespace {

struct Played {
    SimpleHoles h;
    std::vector<std::string> shown;  // messages and steps, in order
    explicit Played(const SimpleHolesInput &in) {
        SimpleHolesSteps steps;
        steps.message = [this](MsgKind, const std::string &t) { shown.push_back(t); };
        steps.progress = [this](const SimpleHoles &now) {
            shown.push_back(now.single ? "z" : now.cleared ? "clear" : "checked");
        };
        CalculateSimpleHoles(in, ',', h, steps);
    }
};

TEST(SimpleHoles, RowSingleHoleAndWarnings) {
    struct Case {
        SimpleHolesInput in;
        std::string fi, z;
        std::vector<std::string> shown;
        std::string lastLine;
    } cases[] = {
        // t = 1,3 d: both close bands warn.
        {{0, "219", "10", "10", "13", "0", "1,5"},
         "0,230769230769231",
         "",
         {"checked", "clear", "Растояние между отверстиями меньше 1,4d",
          "Растояние между отверстиями меньше 1,3d"},
         "φ = (13 − 10) / 13 = 0,230769230769231 ≈ 0,2308"},
        {{1, "219", "10", "10", "13", "0", "1,5"},
         "0,461538461538462",
         "",
         {"checked", "clear", "Растояние между отверстиями меньше 1,4d",
          "Растояние между отверстиями меньше 1,3d"},
         "φ = 2 · (13 − 10) / 13 = 0,461538461538462 ≈ 0,4615"},
        {{0, "219", "10", "10", "200", "0", "1,5"},
         "",
         "",
         {"checked", "clear", "Отверстие одиночное", "z"},
         ""},
    };
    for (const Case &c : cases) {
        Played run(c.in);
        ASSERT_TRUE(run.h.done);
        EXPECT_EQ(run.shown, c.shown);
        if (!c.fi.empty()) {
            EXPECT_EQ(FloatToStr(run.h.fi, ','), c.fi);
            EXPECT_EQ(run.h.lines.back().text, c.lastLine);
        }
    }
    Played single({0, "219", "10", "10", "200", "0", "1,5"});
    EXPECT_TRUE(single.h.single);
    const std::string z = FloatToStr(single.h.z, ',');
    // The test of the row is a formula line, indented like the others.
    EXPECT_EQ(single.h.lines[1].kind, ReportBlock::Kind::Formula);
    EXPECT_EQ(single.h.lines[2].text, "2 · r < t − d: отверстие одиночное.");
    EXPECT_EQ(single.h.lines[3].text, "z = d / r = 10 / " + FloatToStr(single.h.r, ',') + " = " +
                                          z + " ≈ " + Sig4(single.h.z, ','));
}

TEST(SimpleHoles, InputsThatMakeNoRowOrAreMissing) {
    Played none({0, "219", "10", "", "13", "", "1,5"});
    EXPECT_EQ(none.h.stopped, "не заполнены исходные данные: d, b");
    EXPECT_TRUE(none.shown.empty());
    // Both distances within the hole: the error, and z stays as it was.
    Played bad({0, "219", "10", "10", "5", "5", "1,5"});
    EXPECT_EQ(bad.h.failed, "Неверный ввод данных");
    EXPECT_EQ(bad.shown, (std::vector<std::string>{"checked", "Неверный ввод данных"}));
    // The allowance is not guarded: an empty one is a conversion error after the check.
    SimpleHoles h;
    EXPECT_THROW(CalculateSimpleHoles({0, "219", "10", "10", "13", "0", ""}, ',', h), ConvertError);
    EXPECT_TRUE(h.checked);
    // An allowance above the wall: the root of a negative number.
    EXPECT_THROW(CalculateSimpleHoles({0, "219", "10", "10", "13", "0", "20"}, ',', h), MathError);
    EXPECT_TRUE(h.cleared);
}

}  // namespace
}  // namespace veltra
