// The design wall temperature as a function of the window's texts: every
// case of both shells on tm 250, s 13, dt 10, x 0,5, the stops, and the
// formula shown even when the inputs fail.
#include "strength/WallTemperature.h"

#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/NumText.h"

namespace veltra {
namespace {

WallTemperatureInput Shell(bool drum, int c) {
    return {drum, !drum, drum ? c : -1, drum ? -1 : c, "250", "13", "0,5", "10"};
}

TEST(WallTemperature, EveryCaseOfBothShells) {
    struct Case {
        bool drum;
        int c;
        std::string formula, t;
    } cases[] = {
        {true, 0, "t = tm", "250"},
        {true, 1, "t = tm + 1,2*s + 10 C", "275,6"},
        {true, 2, "t = tm + 2,5*s + 20 C", "302,5"},
        {true, 3, "t = tm + 4*s + 30 C", "332"},
        {false, 0, "t = tm", "250"},
        {false, 1, "t = tm + x*dt", "255"},
        {false, 2, "t = tm + s + x*dt + 10 C", "278"},
        {false, 3, "t = tm + 2*s + x*dt +20 C", "301"},
        {false, 4, "t = tm + 3*s + x*dt +30 C", "324"},
    };
    for (const Case &c : cases) {
        WallTemperature w;
        CalculateWallTemperature(Shell(c.drum, c.c), ',', w);
        ASSERT_TRUE(w.done) << c.formula;
        EXPECT_EQ(w.formula, c.formula);
        EXPECT_EQ(FloatToStr(w.t, ','), c.t);
    }
    WallTemperature w;
    CalculateWallTemperature(Shell(false, 2), ',', w);
    EXPECT_EQ(w.formulas.back(), "t = 250 + 13 + 0,5*10 + 10 = 278 °C");
}

TEST(WallTemperature, StopsAndFaults) {
    WallTemperature w;
    CalculateWallTemperature(Shell(false, 5), ',', w);
    EXPECT_EQ(w.stopped, "для коллектора выбран пустой случай, формулы нет");
    EXPECT_EQ(w.formula, nullptr);
    // Nothing chosen: the inputs are still read.
    WallTemperatureInput in = Shell(false, 1);
    in.collector = false;
    CalculateWallTemperature(in, ',', w);
    EXPECT_EQ(w.stopped, "не выбраны тип обечайки и случай расчета");
    in.s = "s";
    EXPECT_THROW(CalculateWallTemperature(in, ',', w), ConvertError);
    // The formula of the case is there before a bad input stops it.
    in = Shell(true, 1);
    in.tm = "tm";
    EXPECT_THROW(CalculateWallTemperature(in, ',', w), ConvertError);
    EXPECT_STREQ(w.formula, "t = tm + 1,2*s + 10 C");
    in.tm.clear();
    in.x.clear();
    CalculateWallTemperature(in, ',', w);
    EXPECT_EQ(w.stopped, "не заполнены исходные данные: tm, x");
}

}  // namespace
}  // namespace veltra
