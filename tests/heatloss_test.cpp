// The heat conduction calculation as functions of the window's texts: the
// worked examples of the three wall kinds, the stops, the layer that fails
// and the cell it points to, and the formula lines with the numbers in.
#include "heat/HeatLoss.h"

#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/NumText.h"

namespace veltra {
namespace {

using Layer = HeatLossInput::Layer;

TEST(HeatLayerCells, VolumeAndSurfaceOfEachWallKind) {
    struct Case {
        HeatLayerInput in;
        char sep;
        std::vector<std::string> cells;  // λ, s, Dвн, Dн, V, F
    } cases[] = {
        {{HeatWall::Flat, "0,05", "100", "", "1000", "1000", "1000"},
         ',',
         {"0,05", "100", "-", "-", "0,1", "1"}},
        {{HeatWall::Pipe, "0,05", "100", "219", "1000", "", ""},
         ',',
         {"0,05", "100", "219", "419", "0,100216805649514", "1,00216805649514"}},
        {{HeatWall::Box, "0,05", "100", "", "1000", "1000", "1000"},
         ',',
         {"0,05", "100", "-", "-", "0,728", "7,28"}},
        {{HeatWall::Box, "0.05", "100", "", "2000", "1000", "500"},
         '.',
         {"0.05", "100", "-", "-", "0.848", "8.48"}},
        // The start texts give a layer that holds nothing.
        {{HeatWall::Flat, "0,0", "0", "", "1000", "1000", ""}, ',', {"0", "0", "-", "-", "0", "1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.L + " " + c.in.W + " " + c.in.H);
        EXPECT_EQ(HeatLayerCells(c.in, c.sep), c.cells);
    }
    // A pipe layer with no thickness divides nothing by nothing.
    EXPECT_THROW(HeatLayerCells({HeatWall::Pipe, "0,05", "0", "219", "1000", "", ""}, ','),
                 MathError);
    EXPECT_THROW(HeatLayerCells({HeatWall::Flat, "0,05", "сто", "", "1000", "1000", ""}, ','),
                 ConvertError);
}

HeatLossInput Wall(HeatWall wall, std::vector<Layer> layers) {
    return {wall, "255", "219", "55", "30", std::move(layers)};
}

TEST(HeatLoss, WorkedExamplesGiveTheFieldsTexts) {
    struct Case {
        HeatLossInput in;
        std::string R, q, t, F;
    } cases[] = {
        {Wall(HeatWall::Flat, {{1, "Маты", "0,05", "100", "1"}}), "2", "95,850622406639",
         "38,298755186722", "1"},
        {Wall(HeatWall::Flat, {{1, "Маты", "0,05", "100", "1"}, {2, "Маты", "0,1", "50", "1"}}),
         "2,5", "77,3221757322176", "36,6945606694561", "1"},
        {Wall(HeatWall::Pipe, {{1, "Маты", "0,05", "100", "1,00216805649514"}}), "6,48799190105637",
         "105,585920181465", "36,9448061733406", "1,00216805649514"},
    };
    for (const Case &c : cases) {
        HeatLoss h;
        CalculateHeatLoss(c.in, ',', h);
        ASSERT_TRUE(h.done) << h.stopped;
        EXPECT_EQ(FloatToStr(h.mean, ','), "155");
        EXPECT_EQ(FloatToStr(h.R, ','), c.R);
        EXPECT_EQ(FloatToStr(h.q, ','), c.q);
        EXPECT_EQ(FloatToStr(h.t, ','), c.t);
        EXPECT_EQ(h.F, c.F);
    }
}

TEST(HeatLoss, FormulaLinesCarryTheNumbersTheyComputed) {
    HeatLoss h;
    CalculateHeatLoss(Wall(HeatWall::Flat, {{1, "Маты", "0.05", "100", "1"}}), '.', h);
    ASSERT_TRUE(h.done);
    const std::vector<std::string> expected = {
        "tср = (Tw + To) / 2 = (255 + 55) / 2 = 155 °C",
        "α = 9.8 + 0.07 · (To − Ta) = 9.8 + 0.07 · (55 − 30) = 11.55 Вт/(м²·K)",
        "R = Σ (si / 1000) / λi",
        "R = (100 / 1000) / 0.05 = 2 м²·K/Вт",
        "q = (Tw − To) / (1 / α + R)",
        "q = (255 − 55) / (1 / 11.55 + 2) = 95.850622406639 Вт/м² ≈ 95.85 Вт/м²",
        "t = Ta + q / α",
        "t = 30 + 95.850622406639 / 11.55 = 38.298755186722 °C ≈ 38.30 °C",
        "F = 1 м² (поверхность последнего слоя, под обшивку)",
    };
    EXPECT_EQ(h.formulas, expected);

    CalculateHeatLoss(Wall(HeatWall::Pipe, {{1, "Маты", "0,05", "100", "1"}}), ',', h);
    ASSERT_TRUE(h.done);
    EXPECT_EQ(h.formulas[2], "Di = Di−1 + 2 · si / 1000, D0 = Dн / 1000: D1 = 0,419 м");
    EXPECT_EQ(h.formulas[4],
              "R = ln(0,419 / (0,419 − 2 · 100 / 1000)) · 0,5 / 0,05 = 6,48799190105637 м·K/Вт ≈ "
              "6,488 м·K/Вт");
}

TEST(HeatLoss, StopsBeforeResults) {
    HeatLoss h;
    HeatLossInput in = Wall(HeatWall::Flat, {});
    in.Tw.clear();
    in.To.clear();
    CalculateHeatLoss(in, ',', h);
    EXPECT_EQ(h.stopped, "не заполнены исходные данные: Tw, To");
    EXPECT_FALSE(h.hasMean);
    // No layers: the mean temperature is still given.
    CalculateHeatLoss(Wall(HeatWall::Pipe, {}), ',', h);
    EXPECT_EQ(h.stopped, "нет слоев изоляции");
    EXPECT_TRUE(h.hasMean);
    EXPECT_FALSE(h.done);
    // The ambient temperature is read first and not guarded.
    in = Wall(HeatWall::Flat, {{1, "Маты", "0,05", "100", "1"}});
    in.Ta.clear();
    EXPECT_THROW(CalculateHeatLoss(in, ',', h), ConvertError);
    EXPECT_FALSE(h.hasMean);
}

TEST(HeatLoss, AFailedLayerNamesItsRowAndColumn) {
    struct Case {
        HeatWall wall;
        std::string lambda, s;
        bool convert;  // ConvertError, else MathError
        int col;
    } cases[] = {
        // The flat wall reads a row's thickness first, the pipe its conductivity.
        {HeatWall::Flat, "лямбда", "толщина", true, kHeatThick},
        {HeatWall::Pipe, "лямбда", "толщина", true, kHeatLambda},
        // Dividing by a conductivity of zero points to it, whatever was read last.
        {HeatWall::Flat, "0", "100", false, kHeatLambda},
        {HeatWall::Pipe, "0", "100", false, kHeatLambda},
        // 0/0 with the thickness read last.
        {HeatWall::Flat, "0", "0", false, kHeatLambda},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lambda + " " + c.s);
        // Row 2 is empty (a deleted layer): the fault is in row 3.
        HeatLoss h;
        const HeatLossInput in =
            Wall(c.wall, {{1, "Маты", "0,05", "100", "1"}, {3, "Войлок", c.lambda, c.s, "1"}});
        try {
            CalculateHeatLoss(in, ',', h);
            ADD_FAILURE() << "no error";
        } catch (const ConvertError &e) {
            EXPECT_TRUE(c.convert);
            EXPECT_NE(e.message().find("\nСлой 3 «Войлок», столбец «" +
                                       std::string(kHeatHeader[c.col]) + "»"),
                      std::string::npos)
                << e.message();
        } catch (const MathError &e) {
            EXPECT_FALSE(c.convert);
            EXPECT_NE(e.message().find("столбец «" + std::string(kHeatHeader[c.col]) + "»"),
                      std::string::npos)
                << e.message();
        }
        EXPECT_EQ(h.faultRow, 3);
        EXPECT_EQ(h.faultCol, c.col);
        EXPECT_TRUE(h.hasMean);
    }
}

}  // namespace
}  // namespace veltra
