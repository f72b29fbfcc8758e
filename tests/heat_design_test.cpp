// Insulation design: λ(t) of a layer at its mean temperature, the outer
// surface temperature from the surface balance, the totals and the thickness
// for a target surface temperature. Each case is worked out by hand below
// (the equations, then their solution) and checked to 10 significant digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/NumText.h"
#include "heat/InsulationDesign.h"
#include "tables/TableFile.h"

namespace veltra {
namespace {

std::string Sig10(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9e", v);
    return buf;
}
#define EXPECT_SIG10(value, expected) EXPECT_EQ(Sig10(value), Sig10(expected)) << #value

const char *const kMats100 = "Маты минераловатные прошивные 100: 0,045+0,0002·t";
const char *const kWool75 = "Маты из минеральной ваты 75: 0,043+0,00022·t";

InsulationLayer Layer(const char *material, double s, double typed = 0) {
    return {typed, s, ParseLambdaLaw(material)};
}

// The window's defaults: Tw = 255, Ta = 30, To = 55 (α = 11,55).
HeatCase Case(WallKind kind, std::vector<InsulationLayer> layers, bool lambdaOfT,
              bool findSurface) {
    HeatCase c;
    c.kind = kind;
    c.Tw = 255;
    c.Ta = 30;
    c.To = 55;
    c.Dp = 219;
    c.layers = std::move(layers);
    c.lambdaOfT = lambdaOfT;
    c.findSurface = findSurface;
    return c;
}

TEST(HeatDesign, LambdaLawIsReadStrictlyFromTheEndOfTheName) {
    const auto m = ParseLambdaLaw(kMats100);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->a, 0.045);
    EXPECT_EQ(m->b, 0.0002);
    EXPECT_EQ(m->text, "0,045+0,0002·t");
    const auto p = ParseLambdaLaw("Плиты: 0.07+0.00019·t");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->a, 0.07);
    for (const char *name :
         {"Маты минераловатные", "0,045+0,0002·t", "Маты: 0,045+0,0002*t", "Маты: 0,045 + 0,0002·t",
          "Маты: -0,045+0,0002·t", "Маты: 0,045-0,0002·t", "Маты: 0,045+0,0002·t ",
          "Маты: ,045+0,0002·t", "Маты: 1,+0,0002·t", "Маты: 0,045+0,0002·T", "Маты: 0,045+·t",
          "Маты: 0,0,45+0,0002·t", "Маты: 0,045+0,0002·t·t",
          "Вата МКРВ, 100 кг/м^3: 0,08 при 200 °C, 0,12 при 400 °C, 0,17 при 600 °C"})
        EXPECT_FALSE(ParseLambdaLaw(name)) << name;
}

TEST(HeatDesign, EveryShippedMaterialWithAFormulaIsRead) {
    const auto names = LoadTable(VELTRA_DATA_DIR, "tabl/izol.tbf");
    ASSERT_GT(names.size(), 30u);
    // The others give λ at three temperatures, not as a formula.
    for (const std::string &n : names) {
        if (!ParseLambdaLaw(n)) {
            EXPECT_NE(n.find(" при 200 °C"), std::string::npos) << n;
        }
    }
}

// With both options off the window's single pass, digit for digit.
TEST(HeatDesign, OptionsOffGiveTheWindowsOwnPass) {
    for (bool lambdaOfT : {false, true}) {  // no layer has a formula: nothing to iterate
        const HeatResult flat =
            SolveHeat(Case(WallKind::Flat, {{0.05, 100, {}}, {0.1, 50, {}}}, lambdaOfT, false));
        EXPECT_EQ(FloatToStr(flat.R, ','), "2,5");
        EXPECT_EQ(FloatToStr(flat.q, ','), "77,3221757322176");
        EXPECT_EQ(FloatToStr(flat.t, ','), "36,6945606694561");
        EXPECT_EQ(flat.iterations, 0);
        const HeatResult pipe =
            SolveHeat(Case(WallKind::Pipe, {{0.05, 100, {}}}, lambdaOfT, false));
        EXPECT_EQ(FloatToStr(pipe.R, ','), "6,48799190105637");
        EXPECT_EQ(FloatToStr(pipe.q, ','), "105,585920181465");
        EXPECT_EQ(FloatToStr(pipe.t, ','), "36,9448061733406");
    }
    // A formula is not used while its option is off: the typed λ is.
    const HeatResult typed =
        SolveHeat(Case(WallKind::Flat, {Layer(kMats100, 100, 0.05)}, false, false));
    EXPECT_EQ(FloatToStr(typed.q, ','), "95,850622406639");
}

// Flat wall, two layers with λ(t), the typed To = 55:
//   α = 9,8 + 0,07·(55 − 30) = 11,55
//   q = (255 − 55) / (1/α + 0,1/λ1 + 0,05/λ2)
//   T1 = 255 − q·0,1/λ1,  T2 = T1 − q·0,05/λ2
//   λ1 = 0,045 + 0,0002·(255 + T1)/2,  λ2 = 0,043 + 0,00022·(T1 + T2)/2
// solved: λ1 = 0,0843696979065, λ2 = 0,0652411868155, T1 = 138,696979065,
// T2 = 63,4956283479, R = 1,9516467057, q = 98,1245074187,
// t = 30 + q/α = 38,4956283479.
// Pipe 219, one layer of 100 mm with λ(t), To = 55: D1 = 0,419,
//   R = ln(0,419/0,219)·0,5/λ,  q = π·225 / (R + 1/(α·0,419)),
//   T1 = t = 255 − R·q/π,  λ = 0,045 + 0,0002·(255 + T1)/2
// solved: λ = 0,0745196153112, R = 4,35321081165, q = 155,018035318,
// t = 40,1961531121.
TEST(HeatDesign, LambdaAtTheLayersMeanTemperature) {
    const HeatResult f = SolveHeat(
        Case(WallKind::Flat, {Layer(kMats100, 100, 0.05), Layer(kWool75, 50, 0.1)}, true, false));
    EXPECT_SIG10(f.lambdas[0], 0.0843696979065);
    EXPECT_SIG10(f.lambdas[1], 0.0652411868155);
    EXPECT_SIG10(f.faces[1], 138.696979065);
    EXPECT_SIG10(f.faces[2], 63.4956283479);
    EXPECT_SIG10(f.R, 1.9516467057);
    EXPECT_SIG10(f.q, 98.1245074187);
    EXPECT_SIG10(f.t, 38.4956283479);
    EXPECT_GT(f.iterations, 1);
    EXPECT_LT(f.iterations, 50);

    const HeatResult p = SolveHeat(Case(WallKind::Pipe, {Layer(kMats100, 100)}, true, false));
    EXPECT_SIG10(p.lambdas[0], 0.0745196153112);
    EXPECT_SIG10(p.R, 4.35321081165);
    EXPECT_SIG10(p.q, 155.018035318);
    EXPECT_SIG10(p.t, 40.1961531121);
    EXPECT_SIG10(p.faces[1], p.t);

    // The box is treated as the flat wall: per m² of the same layers.
    const HeatResult b = SolveHeat(
        Case(WallKind::Box, {Layer(kMats100, 100, 0.05), Layer(kWool75, 50, 0.1)}, true, false));
    EXPECT_EQ(b.q, f.q);
}

// The same walls with To found from the balance at the surface.
// Flat: (255 − To)/R = (9,8 + 0,07·(To − 30))·(To − 30), R = 0,1/λ1 + 0,05/λ2,
//   T1 = 255 − q·0,1/λ1, λ1 at (255 + T1)/2, λ2 at (T1 + To)/2
// solved: To = 40,137747907, λ1 = 0,0831931662724, λ2 = 0,0613776351695,
// R = 2,01665078094, q = 106,544104772, α = 10,5096423535.
// Pipe: π·(255 − To)/R = π·0,419·α(To)·(To − 30), R = ln(0,419/0,219)·0,5/λ,
//   λ at (255 + To)/2
// solved: To = 41,1006448099, λ = 0,074610064481, R = 4,34793344986,
// q = 154,55265142 W/m.
TEST(HeatDesign, SurfaceTemperatureFromTheBalance) {
    const HeatResult f = SolveHeat(
        Case(WallKind::Flat, {Layer(kMats100, 100, 0.05), Layer(kWool75, 50, 0.1)}, true, true));
    EXPECT_SIG10(f.To, 40.137747907);
    EXPECT_EQ(f.t, f.To);
    EXPECT_SIG10(f.lambdas[0], 0.0831931662724);
    EXPECT_SIG10(f.lambdas[1], 0.0613776351695);
    EXPECT_SIG10(f.R, 2.01665078094);
    EXPECT_SIG10(f.q, 106.544104772);
    EXPECT_SIG10(f.alpha, 10.5096423535);
    // (255 − 30)/0,001 needs 18 halvings to come under 0,001 °C.
    EXPECT_EQ(f.bisections, 18);

    const HeatResult p = SolveHeat(Case(WallKind::Pipe, {Layer(kMats100, 100)}, true, true));
    EXPECT_SIG10(p.To, 41.1006448099);
    EXPECT_SIG10(p.lambdas[0], 0.074610064481);
    EXPECT_SIG10(p.R, 4.34793344986);
    EXPECT_SIG10(p.q, 154.55265142);

    // Typed λ, To found: (255 − To)/2 = α(To)·(To − 30) with R = 2, x = To − 30:
    // 0,07x² + 10,3x − 112,5 = 0, x = (−10,3 + √(106,09 + 31,5))/0,14 = 10,2466906...
    const HeatResult c = SolveHeat(Case(WallKind::Flat, {{0.05, 100, {}}}, false, true));
    EXPECT_SIG10(c.To, 30 + (-10.3 + std::sqrt(106.09 + 31.5)) / 0.14);
    EXPECT_EQ(c.iterations, 0);
}

// One layer of "Маты ... 100" on a flat wall, both options:
//   100 mm: λ at (255 + To)/2 and (255 − To)·λ/0,1 = α(To)·(To − 30)
//   solved: To = 44,5769528302, λ = 0,074957695283, q = 157,728266503.
//   The thickness for 45 °C: λ = 0,045 + 0,0002·(255 + 45)/2 = 0,075,
//   q = α(45)·15 = 10,85·15 = 162,75, s = 210·0,075/162,75 = 0,0967741935484 m.
//   With a 10 mm step: 100 mm, To 44,5769528302 as above.
// Pipe 219, the same layer for 45 °C: λ = 0,075 again, and
//   π·210/(ln(D1/0,219)·0,5/0,075) = π·D1·10,85·15 gives s = 75,3388496152 mm.
TEST(HeatDesign, ThicknessForATargetSurfaceTemperature) {
    const HeatCase c = Case(WallKind::Flat, {Layer(kMats100, 100)}, true, true);
    const HeatResult h = SolveHeat(c);
    EXPECT_SIG10(h.To, 44.5769528302);
    EXPECT_SIG10(h.lambdas[0], 0.074957695283);
    EXPECT_SIG10(h.q, 157.728266503);

    const ThicknessResult exact = FindThickness(c, 0, 45, 0);
    EXPECT_SIG10(exact.s, 96.7741935484);
    EXPECT_SIG10(exact.t, 45);
    EXPECT_EQ(exact.sShown, exact.s);
    EXPECT_EQ(exact.bare, 255);  // no layer: the surface is the wall
    const ThicknessResult stepped = FindThickness(c, 0, 45, 10);
    EXPECT_EQ(stepped.sShown, 100);
    EXPECT_SIG10(stepped.tShown, 44.5769528302);
    // A thickness on a step stays on it.
    EXPECT_EQ(FindThickness(c, 0, 45, 96.7741935484 / 2).sShown, 96.7741935484);

    const ThicknessResult pipe =
        FindThickness(Case(WallKind::Pipe, {Layer(kMats100, 100)}, true, true), 0, 45, 0);
    EXPECT_SIG10(pipe.s, 75.3388496152);

    // The second of two layers, the window's single pass: t = 30 + q/α falls to 35.
    const HeatCase two = Case(WallKind::Flat, {{0.05, 100, {}}, {0.1, 10, {}}}, false, false);
    const ThicknessResult second = FindThickness(two, 1, 35, 0);
    // (255 − 55)/(1/11,55 + 2 + s/100) = 5·11,55 gives s = (200/57,75 − 1/11,55 − 2)·100
    EXPECT_SIG10(second.s, (200 / 57.75 - 1 / 11.55 - 2) * 100);
}

TEST(HeatDesign, TargetsNoThicknessReachesAreRefused) {
    const HeatCase c = Case(WallKind::Flat, {Layer(kMats100, 100)}, true, true);
    for (double target : {30.0, 20.0, -300.0, 255.0, 400.0}) {
        try {
            FindThickness(c, 0, target, 0);
            ADD_FAILURE() << target;
        } catch (const DesignError &e) {
            EXPECT_NE(std::string(e.what()).find("недостижима"), std::string::npos) << e.what();
        }
    }
    // Without the layer the other one already keeps the surface at 44,58.
    const HeatCase two =
        Case(WallKind::Flat, {Layer(kMats100, 100), Layer(kMats100, 0)}, true, true);
    EXPECT_THROW(FindThickness(two, 1, 50, 0), DesignError);
    EXPECT_NO_THROW(FindThickness(two, 1, 40, 0));
    // The window's single pass with the typed To never comes near 30,001.
    const HeatCase typed = Case(WallKind::Flat, {{0.05, 100, {}}}, false, false);
    EXPECT_THROW(FindThickness(typed, 0, 30.001, 0), DesignError);
}

TEST(HeatDesign, IterationLimitsAndFaults) {
    // A surface temperature is found only for a wall hotter than the air.
    HeatCase cold = Case(WallKind::Flat, {{0.05, 100, {}}}, false, true);
    cold.Tw = 30;
    EXPECT_THROW(SolveHeat(cold), DesignError);
    // λ(t) that is not positive at the layer's temperature.
    HeatCase frozen =
        Case(WallKind::Flat, {{0, 100, LambdaLaw{0.01, 0.0002, "0,01+0,0002·t"}}}, true, false);
    frozen.Tw = -100;
    frozen.To = -150;
    frozen.Ta = -160;
    EXPECT_THROW(SolveHeat(frozen), DesignError);
    // λ that falls so steeply with temperature on a thin layer that the
    // iteration swings between two states and never settles.
    HeatCase wild =
        Case(WallKind::Flat, {{0, 5, LambdaLaw{0.2, -0.001, "0,2-0,001·t"}}}, true, false);
    try {
        SolveHeat(wild);
        ADD_FAILURE();
    } catch (const DesignError &e) {
        EXPECT_NE(std::string(e.what()).find("200 итераций"), std::string::npos) << e.what();
    }
    // A typed zero λ is the window's own fault.
    EXPECT_THROW(SolveHeat(Case(WallKind::Flat, {{0, 100, {}}}, true, true)), MathError);
}

TEST(HeatDesign, TotalsAndYearlyLoss) {
    EXPECT_EQ(TotalLoss(WallKind::Flat, 100, 2.5, 1000), 250);
    EXPECT_EQ(TotalLoss(WallKind::Box, 100, 7.28, 1000), 728);
    EXPECT_EQ(TotalLoss(WallKind::Pipe, 100, 7.28, 2500), 250);  // q per metre · 2,5 m
    // 1000 W for 8760 h: 3,6e6 J/h·8760 = 31,536 GJ = 7,532244196 Gcal.
    const YearlyLoss y = Yearly(1000, 8760);
    EXPECT_SIG10(y.GJ, 31.536);
    EXPECT_SIG10(y.Gcal, 31.536 / 4.1868);
}

}  // namespace
}  // namespace veltra
