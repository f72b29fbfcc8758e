// The wall strength calculation as functions of the window's texts: the
// three types on the worked shell, the stops, and the hole-row coefficient
// of both layouts with a formula, each with its report lines.
#include "strength/WallStrength.h"

#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/NumText.h"

namespace veltra {
namespace {

WallStrengthInput Shell(int type, std::string fi = "1") {
    return {type, "4,0", "219", "10", "0,5", "0,5", "147", std::move(fi)};
}

TEST(WallStrength, EachTypeOnTheWorkedShell) {
    struct Case {
        WallStrengthInput in;
        std::vector<std::string> formulas;
    } cases[] = {
        {Shell(0),
         {"Sr = p · D / (2 · φ · [σ] + p)",
          "Sr = 4,0 · 219 / (2 · 1 · 147 + 4,0) = 2,93959731543624 мм ≈ 2,940 мм",
          "S = Sr + c1 + c2", "S = 2,93959731543624 + 0,5 + 0,5 = 3,93959731543624 мм ≈ 3,940 мм"}},
        {Shell(1),
         {"se = s − c1 − c2 = 10 − 0,5 − 0,5 = 9 мм", "σ = p · (D − se) / (2 · φ · se)",
          "σ = 4,0 · (219 − 9) / (2 · 1 · 9) = 46,6666666666667 МПа ≈ 46,67 МПа"}},
        {Shell(2),
         {"se = s − c1 − c2 = 10 − 0,5 − 0,5 = 9 мм", "[p] = 2 · se · φ · [σ] / (D − se)",
          "[p] = 2 · 9 · 1 · 147 / (219 − 9) = 12,6 МПа"}},
        {Shell(0, "0,324935851897722"),
         {"Sr = p · D / (2 · φ · [σ] + p)",
          "Sr = 4,0 · 219 / (2 · 0,324935851897722 · 147 + 4,0) = 8,80126557346408 мм ≈ 8,801 "
          "мм",
          "S = Sr + c1 + c2", "S = 8,80126557346408 + 0,5 + 0,5 = 9,80126557346408 мм ≈ 9,801 мм"}},
    };
    for (const Case &c : cases) {
        WallStrength w;
        CalculateWallStrength(c.in, ',', w);
        ASSERT_TRUE(w.done) << w.stopped;
        EXPECT_EQ(w.formulas, c.formulas);
    }
    WallStrength w;
    CalculateWallStrength(Shell(1), ',', w);
    EXPECT_EQ(FloatToStr(w.sigma, ','), "46,6666666666667");
    EXPECT_EQ(FloatToStr(w.se, ','), "9");
}

TEST(WallStrength, StopsAndFaults) {
    WallStrength w;
    WallStrengthInput in = Shell(0);
    in.c2.clear();
    in.fi.clear();
    CalculateWallStrength(in, ',', w);
    EXPECT_EQ(w.stopped, "не заполнены исходные данные: c2, φ");
    // Every input is read before the type is looked at.
    in = Shell(-1);
    CalculateWallStrength(in, ',', w);
    EXPECT_EQ(w.stopped, "не выбран тип расчета");
    in.s = "десять";
    EXPECT_THROW(CalculateWallStrength(in, ',', w), ConvertError);
    // A wall with nothing left after the allowances.
    in = Shell(1);
    in.s = "1";
    EXPECT_THROW(CalculateWallStrength(in, ',', w), MathError);
}

TEST(HoleRow, BothLayoutsWithAFormula) {
    HoleRow h = CalculateHoleRow({0, {"100", "100", "100"}}, ',');
    EXPECT_EQ(h.fiText, "0,324935851897722");
    EXPECT_EQ(h.formulas(',').back(),
              "φ = (1 − (100 / 100) / √(1² + 1)) / √(1 − 0,75 · (1² / (1² + 1))²) = "
              "0,324935851897722 ≈ 0,3249");
    // A pitch ratio of five and more takes the other form.
    h = CalculateHoleRow({0, {"10", "60", "5"}}, ',');
    EXPECT_EQ(h.formulas(',').front(),
              "m = b / a ≥ 5, n = a / b = 10 / 60 = " + FloatToStr(h.n, ',') + "");
    // t3 is read and takes no part; the smaller of the two gives φ.
    h = CalculateHoleRow({1, {"20", "40", "999", "10"}}, '.');
    EXPECT_EQ(h.fiText, "0.5");
    EXPECT_EQ(h.formulas('.').back(),
              "φ = min((20 − 10) / 20; (40 − 10) / 40) = min(0.5; 0.75) = 0.5");
    EXPECT_THROW(CalculateHoleRow({1, {"20", "40", "t3", "10"}}, ','), ConvertError);
    EXPECT_EQ(CalculateHoleRow({3, {"1", "2"}}, ',').layout, -1);
}

}  // namespace
}  // namespace veltra
