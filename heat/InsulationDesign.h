#pragma once
// Insulation design beside the heat loss calculation: the conductivity of a
// layer at its own temperature, the outer surface temperature found from the
// balance at the surface, the total and yearly heat loss, and the thickness
// of one layer that gives a target surface temperature.
//
// Plain functions of the window's input values. All arithmetic is in double
// with every step checked (D64), in the order the window's own calculation
// does it, so that with both options off SolveHeat gives the window's R, q
// and t digit for digit.
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"

namespace veltra {

// A design question without an answer (a target no thickness reaches, an
// iteration that does not settle, a conductivity that is not positive): the
// message says why, in the user's words.
class DesignError : public Error {
    using Error::Error;
};

enum class WallKind { Flat = 0, Pipe = 1, Box = 2 };

// λ(t) = a + b·t, W/(m·K), t in °C, as the material list writes it at the end
// of a name: "Маты минераловатные прошивные 100: 0,045+0,0002·t". Read
// strictly: after the last ": " two unsigned decimal numbers (comma or point)
// joined by "+", then "·t", and nothing else.
struct LambdaLaw {
    double a = 0, b = 0;
    std::string text;  // the formula as the name writes it
};
std::optional<LambdaLaw> ParseLambdaLaw(const std::string &material);

struct InsulationLayer {
    double lambda = 0;             // as typed, W/(m·K)
    double s = 0;                  // thickness, mm
    std::optional<LambdaLaw> law;  // from the material's name, if it has one
};

struct HeatCase {
    WallKind kind = WallKind::Flat;
    double Tw = 0;  // wall surface under the insulation, °C
    double Ta = 0;  // ambient air, °C
    double To = 0;  // the typed estimate of the outer surface, °C
    double Dp = 0;  // pipe: outer diameter, mm
    std::vector<InsulationLayer> layers;
    bool lambdaOfT = false;    // λ of every layer with a law at its mean temperature
    bool findSurface = false;  // the outer surface temperature from the surface balance
    char separator = ',';      // of the numbers in messages
};

// The λ iteration stops when no λ changes by more than this, relative.
inline constexpr double kLambdaTolerance = 1e-9;
inline constexpr int kMaxLambdaIterations = 200;
// The surface temperature's bracket is halved down to this width, °C.
inline constexpr double kSurfaceTolerance = 0.001;

struct HeatResult {
    double alpha = 0;  // at the surface temperature in force, W/(m²·K)
    double R = 0;      // flat, box: Σ s/λ, m²·K/W; pipe: Σ ln(Di/Di−1)·0,5/λi, m·K/W
    double q = 0;      // W/m²; pipe: W per metre
    double t = 0;      // the outer surface temperature: the window's t, or the To found
    double To = 0;     // the surface temperature α is taken at: typed or found
    std::vector<double> lambdas;    // the λ used, per layer
    std::vector<double> faces;      // Tw, then the outer face of every layer, °C
    std::vector<double> diameters;  // pipe: the outer diameter after every layer, m
    int iterations = 0;             // λ passes of the whole solve (0: no λ iterated)
    int bisections = 0;             // halvings of the surface temperature's bracket
};

// The calculation in force. Throws MathError for a fault of the arithmetic
// (a zero λ) and DesignError when the options have no answer.
HeatResult SolveHeat(const HeatCase &c);

// The mean temperature of layer i (from 0) of a result.
inline double LayerMean(const HeatResult &r, size_t i) {
    return (r.faces[i] + r.faces[i + 1]) * 0.5;
}

// Total heat loss, W: q·F for the flat wall and the box (F in m²), q·L for the
// pipe (L typed in mm).
double TotalLoss(WallKind kind, double q, double F, double Lmm);

// The yearly loss of Q watts running `hours` hours: GJ and Gcal (1 Gcal = 4,1868 GJ).
inline constexpr double kGJPerGcal = 4.1868;
struct YearlyLoss {
    double GJ = 0, Gcal = 0;
};
YearlyLoss Yearly(double Q, double hours);

// The thickness of layer `layer` (from 0) that makes the outer surface
// temperature (the result's t) equal `target`, with the options of the case;
// rounded up to `step` mm when step > 0, with the surface temperature there.
struct ThicknessResult {
    double s = 0;        // found, mm
    double t = 0;        // surface temperature at s
    double sShown = 0;   // rounded up to the step (s itself without one)
    double tShown = 0;   // surface temperature at sShown
    double bare = 0;     // the surface temperature without this layer
    double hi = 0;       // the bracket's upper end, mm (its lower one is 0)
    int bisections = 0;  // halvings of the thickness bracket
};
ThicknessResult FindThickness(const HeatCase &c, size_t layer, double target, double step);

}  // namespace veltra
