#pragma once
// The heat conduction calculation as plain functions of the window's input
// texts: the volume and surface of a layer added to the list, and the heat
// loss through the wall and its layers, with the report's formula lines made
// by the same steps that compute the numbers. Numbers are read and written
// with the decimal separator given, as the window reads and shows them.
#include <string>
#include <vector>

#include "heat/InsulationDesign.h"

namespace veltra {

// The wall kinds, in the order of the window's switches.
using HeatWall = WallKind;

// Columns of the layer list.
enum HeatCol {
    kHeatName = 0,
    kHeatLambda = 1,
    kHeatThick = 2,
    kHeatDin = 3,
    kHeatDout = 4,
    kHeatVolume = 5,
    kHeatSurface = 6,
};
inline constexpr int kHeatCols = 7;
// The captions of the layer list's header row.
extern const char *const kHeatHeader[kHeatCols];

// A layer about to be added: its conductivity and thickness, the outer
// diameter of what it covers (a pipe: the pipe, or the layer below) and the
// wall's sizes, as typed.
struct HeatLayerInput {
    HeatWall wall = HeatWall::Flat;
    std::string lambda, s;  // W/(m K), mm
    std::string inner;      // pipe: mm
    std::string L, W, H;    // mm
};

// The layer row's texts but the name: λ, s, Dвн, Dн, V, F ("-" for no diameter).
std::vector<std::string> HeatLayerCells(const HeatLayerInput &in, char separator);

struct HeatLossInput {
    HeatWall wall = HeatWall::Flat;
    std::string Tw, Dp, To, Ta;  // °C, mm, °C, °C
    struct Layer {
        int row = 0;  // in the list, from 1
        std::string name, lambda, s, surface;
    };
    std::vector<Layer> layers;  // the named rows, in order
    // The insulation design's options (both off: the single pass above).
    bool lambdaOfT = false;    // λ of a layer whose material has a formula at its mean temperature
    bool findSurface = false;  // the outer surface temperature from the balance at the surface
    std::string L = "";        // length, mm: the pipe's total loss
    std::string hours = "";    // hours of operation per year (empty: no yearly loss)
};

// What the calculation gives, filled as it goes: a step that fails leaves
// the ones before it in place.
struct HeatLoss {
    std::string stopped;  // why it stopped before the results (empty: it did not)
    bool hasMean = false;
    double mean = 0;  // tср, the mean design temperature of the insulation, °C
    bool done = false;
    double alpha = 0, R = 0, q = 0, t = 0;
    std::string F;                   // the last layer's surface, as its cell shows it
    std::vector<double> diameters;   // pipe: the outer diameter after each layer, m
    int faultRow = 0, faultCol = 0;  // the layer cell a failed layer points to
    // The report's lines: each formula, then the same with the numbers put in.
    std::vector<std::string> formulas;

    // With an option on: the λ used per layer, whether it came from the
    // material's formula, the faces' temperatures from Tw outwards, the
    // passes of the λ iteration and the halvings of the surface bracket.
    bool design = false;
    std::vector<double> lambdas;
    std::vector<bool> fromLaw;
    std::vector<double> faces;
    int iterations = 0, bisections = 0;
    // The total loss, W (when F or L reads as a number) and the yearly loss.
    bool hasTotal = false, hasYearly = false;
    double Q = 0, GJ = 0, Gcal = 0;
};

// The design case of the inputs: the numbers read as the calculation reads
// them (a layer's cell that fails names the layer and the column, and sets
// faultRow and faultCol of `out`). With λ(t) a layer with a formula needs
// no typed λ.
HeatCase ReadHeatCase(const HeatLossInput &in, char separator, HeatLoss &out);

// The largest number of hours a year has.
inline constexpr double kHoursPerYear = 8784;

// Throws ConvertError or MathError; an error in a layer names the layer and
// the column and leaves faultRow and faultCol set.
void CalculateHeatLoss(const HeatLossInput &in, char separator, HeatLoss &out);

}  // namespace veltra
