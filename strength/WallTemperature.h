#pragma once
// The design wall temperature of a drum or collector as a plain function of
// the window's input texts. Each case is one formula: the text the window
// shows and the sum it stands for, side by side; the report's line with the
// numbers put in is made from that text.
#include <string>
#include <vector>

namespace veltra {

struct WallTemperatureInput {
    bool drum = false, collector = false;
    int drumCase = -1, collectorCase = -1;
    std::string tm, s, x, dt;  // °C, mm, -, °C
};

struct WallTemperature {
    const char *formula = nullptr;  // the chosen case's formula, as the window shows it
    std::string stopped;            // why there is no result (empty: there is)
    bool done = false;
    double t = 0;                       // °C
    std::vector<std::string> formulas;  // the formula, then with the numbers put in
};

// Throws ConvertError or MathError.
void CalculateWallTemperature(const WallTemperatureInput &in, char separator, WallTemperature &out);

}  // namespace veltra
