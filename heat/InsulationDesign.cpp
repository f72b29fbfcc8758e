#include "heat/InsulationDesign.h"

#include <algorithm>
#include <cmath>

#include "core/FloatMath.h"
#include "report/Report.h"

namespace veltra {

namespace {

// Digits, then optionally one decimal sign (comma or point) and more digits.
std::optional<double> UnsignedDecimal(const std::string &text) {
    size_t i = 0, digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (!digits) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != ',' && text[i] != '.') return std::nullopt;
        ++i;
        size_t frac = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++frac;
        if (!frac || i != text.size()) return std::nullopt;
    }
    std::string point = text;
    for (char &c : point)
        if (c == ',') c = '.';
    Extended v = 0;
    if (!TryStrToFloat(point, '.', v)) return std::nullopt;
    return Store(v);
}

D64 Alpha(double To, double Ta) {
    const D64 rise = D64(To) - D64(Ta);
    return D64(9.8) + D64(0.07) * rise;
}

// One pass of the calculation with the conductivities given.
//  - balance off: the window's own single pass at the surface temperature To
//    (the typed estimate): q from 1/α + R (flat, box; driven by Tw − To) or
//    from R + 1/(α·D) (pipe; driven by Tw − Ta), and the design temperature t;
//  - balance on: the heat conducted through the layers when the outer
//    surface is at To, and t = To.
// The faces follow from q, layer by layer from Tw outwards.
struct Pass {
    double alpha = 0, R = 0, q = 0, t = 0;
    std::vector<double> faces, diameters;
};

// The buffers of one solve, kept from pass to pass, and what the passes of
// one geometry share: the pipe's diameters and the logarithms of their ratios.
struct Work {
    Pass p;
    std::vector<double> r;     // each layer's part of R
    std::vector<double> D;     // pipe: the outer diameter after each layer, m
    std::vector<double> logs;  // pipe: ln(Di / Di−1)
    double lastTo = 0;         // the surface temperature the last solve found
    bool found = false;        // whether lastTo holds one
};

void Prepare(const HeatCase &c, Work &w) {
    w.D.clear();
    w.logs.clear();
    if (c.kind != WallKind::Pipe) return;
    double D = D64(c.Dp) / D64(1000);
    for (const InsulationLayer &l : c.layers) {
        D = D64(D) + D64(2) * D64(l.s) / D64(1000);
        w.D.push_back(D);
        const D64 bore = D64(D) - D64(2) * D64(l.s) / D64(1000);
        w.logs.push_back(LnD(D64(D) / bore));
    }
}

void Compute(const HeatCase &c, const std::vector<double> &lambda, double To, bool balance,
             Work &w) {
    Pass &p = w.p;
    std::vector<double> &r = w.r;
    r.clear();
    p.faces.clear();
    const bool pipe = c.kind == WallKind::Pipe;
    p.alpha = Alpha(To, c.Ta);
    double R = 0;
    if (pipe) {
        p.diameters = w.D;
        const double D = w.D.back();
        for (size_t i = 0; i < c.layers.size(); ++i) {
            const D64 log = w.logs[i];
            const D64 half = D64(0.5) / D64(lambda[i]);
            const double part = log * half;
            r.push_back(part);
            R = D64(R) + D64(part);
        }
        if (balance) {
            p.q = R == 0 ? double(D64(kPiD) * D64(D) * D64(p.alpha) * (D64(To) - D64(c.Ta)))
                         : double(D64(kPiD) * (D64(c.Tw) - D64(To)) / D64(R));
            p.t = To;
        } else {
            const D64 drive = D64(kPiD) * (D64(c.Tw) - D64(c.Ta));
            const D64 surface = D64(1) / D64(p.alpha) / D64(D);
            p.q = drive / (D64(R) + surface);
            const D64 drop = D64(R) * D64(p.q) / D64(kPiD);
            p.t = D64(c.Tw) - drop;
        }
    } else {
        for (size_t i = 0; i < c.layers.size(); ++i) {
            const double part = D64(c.layers[i].s) / D64(1000) / D64(lambda[i]);
            r.push_back(part);
            R = D64(R) + D64(part);
        }
        if (balance) {
            p.q = R == 0 ? double(D64(p.alpha) * (D64(To) - D64(c.Ta)))
                         : double((D64(c.Tw) - D64(To)) / D64(R));
            p.t = To;
        } else {
            const D64 drive = D64(c.Tw) - D64(To);
            const D64 surface = D64(1) / D64(p.alpha);
            p.q = drive / (surface + D64(R));
            p.t = D64(c.Ta) + D64(p.q) / D64(p.alpha);
        }
    }
    p.R = R;
    p.faces.push_back(c.Tw);
    for (size_t i = 0; i < r.size(); ++i) {
        const D64 drop = pipe ? D64(p.q) * D64(r[i]) / D64(kPiD) : D64(p.q) * D64(r[i]);
        p.faces.push_back(D64(p.faces.back()) - drop);
    }
}

bool AnyLaw(const HeatCase &c) {
    for (const InsulationLayer &l : c.layers)
        if (l.law) return true;
    return false;
}

// The conductivities a solve starts from: the typed ones, and for a layer
// with a law its value at the mean of Tw and the surface temperature.
std::vector<double> StartLambdas(const HeatCase &c, double To) {
    std::vector<double> lambda;
    for (const InsulationLayer &l : c.layers) {
        if (c.lambdaOfT && l.law)
            lambda.push_back(D64(l.law->a) + D64(l.law->b) * ((D64(c.Tw) + D64(To)) * D64(0.5)));
        else
            lambda.push_back(l.lambda);
    }
    return lambda;
}

// The pass at the surface temperature To, with every law layer's λ taken at
// its mean temperature: λ and the faces are iterated together, starting from
// `lambda` (left holding the λ used). The pass is left in w.p.
void SolveAt(const HeatCase &c, double To, bool balance, std::vector<double> &lambda,
             int &iterations, Work &w) {
    if (!c.lambdaOfT || !AnyLaw(c)) return Compute(c, lambda, To, balance, w);
    const Pass &p = w.p;
    for (int it = 1;; ++it) {
        Compute(c, lambda, To, balance, w);
        double change = 0;
        for (size_t i = 0; i < c.layers.size(); ++i) {
            const auto &law = c.layers[i].law;
            if (!law) continue;
            const D64 mean = (D64(p.faces[i]) + D64(p.faces[i + 1])) * D64(0.5);
            const double next = D64(law->a) + D64(law->b) * mean;
            if (!(next > 0))
                throw DesignError("Теплопроводность слоя " + std::to_string(i + 1) +
                                  " по формуле " + law->text + " при его средней температуре " +
                                  Sig4(mean, c.separator) +
                                  " °C не больше нуля: расчет невозможен");
            change = std::max(change, std::fabs(next - lambda[i]) / std::fabs(lambda[i]));
            lambda[i] = next;
        }
        if (change <= kLambdaTolerance) {
            iterations += it;
            return Compute(c, lambda, To, balance, w);
        }
        if (it == kMaxLambdaIterations)
            throw DesignError("Теплопроводность слоев по их температуре не установилась за " +
                              std::to_string(kMaxLambdaIterations) +
                              " итераций: проверьте формулы λ(t) и температуры");
    }
}

// A root of f between lo and hi, where f changes sign: halvings down to
// `width`, then two chords inside the last bracket (f is nearly straight
// there), so the root comes out far closer than the bracket's width.
template <class F>
double Root(double lo, double hi, double flo, double fhi, double width, F f, int &halvings) {
    halvings = 0;
    const bool rising = flo < fhi;
    auto below = [rising](double v) { return rising ? v < 0 : v > 0; };
    while (hi - lo > width) {
        const double mid = lo + (hi - lo) * 0.5;
        if (mid <= lo || mid >= hi) break;
        const double fm = f(mid);
        ++halvings;
        if (below(fm))
            lo = mid, flo = fm;
        else
            hi = mid, fhi = fm;
    }
    double x = lo;
    for (int k = 0; k < 2; ++k) {
        if (flo == fhi) break;
        x = lo + (hi - lo) * (flo / (flo - fhi));
        if (!(x > lo && x < hi)) break;
        const double fx = f(x);
        if (fx == 0) break;
        if (below(fx))
            lo = x, flo = fx;
        else
            hi = x, fhi = fx;
    }
    return x;
}

HeatResult ToResult(const Pass &p, double To, std::vector<double> lambda, int iterations,
                    int bisections) {
    HeatResult r;
    r.alpha = p.alpha;
    r.R = p.R;
    r.q = p.q;
    r.t = p.t;
    r.To = To;
    r.lambdas = std::move(lambda);
    r.faces = p.faces;
    r.diameters = p.diameters;
    r.iterations = iterations;
    r.bisections = bisections;
    return r;
}

// With `warm` the solve starts from the λ of the last one (and a surface
// temperature from its bracket of ±1 °C when that holds the root): for the
// many solves of a thickness search.
HeatResult Solve(const HeatCase &c, std::vector<double> *warm, Work &w) {
    if (c.layers.empty()) throw DesignError("Нет слоев изоляции");
    Prepare(c, w);
    std::vector<double> lambda =
        warm && warm->size() == c.layers.size() ? *warm : StartLambdas(c, c.To);
    int iterations = 0;
    if (!c.findSurface) {
        SolveAt(c, c.To, false, lambda, iterations, w);
        if (warm) *warm = lambda;
        return ToResult(w.p, c.To, std::move(lambda), iterations, 0);
    }
    if (!(c.Tw > c.Ta))
        throw DesignError(
            "Температуру наружной поверхности найти нельзя: температура стенки Tw "
            "должна быть выше температуры воздуха Ta");
    // What the layers conduct minus what the surface gives to the air: it
    // falls from Ta (nothing given) to Tw (nothing conducted).
    double R = 0;
    auto balance = [&](double To) {
        SolveAt(c, To, true, lambda, iterations, w);
        const Pass &p = w.p;
        R = p.R;
        const D64 rise = D64(To) - D64(c.Ta);
        D64 air = D64(p.alpha) * rise;
        if (c.kind == WallKind::Pipe) air = D64(kPiD) * D64(w.D.back()) * air;
        return double(D64(p.q) - air);
    };
    int halvings = 0;
    double To = 0;
    bool solved = false;
    if (warm && w.found && w.lastTo > c.Ta && w.lastTo < c.Tw) {
        const double lo = std::max(c.Ta, w.lastTo - 1), hi = std::min(c.Tw, w.lastTo + 1);
        const double flo = balance(lo);
        if (R != 0 && flo > 0) {
            const double fhi = balance(hi);
            if (fhi < 0) {
                To = Root(lo, hi, flo, fhi, kSurfaceTolerance, balance, halvings);
                solved = true;
            }
        }
    }
    if (!solved) {
        const double flo = balance(c.Ta), fhi = balance(c.Tw);
        // Layers of no thickness: the surface is the wall itself.
        To = R == 0     ? c.Tw
             : flo <= 0 ? c.Ta
             : fhi >= 0 ? c.Tw
                        : Root(c.Ta, c.Tw, flo, fhi, kSurfaceTolerance, balance, halvings);
    }
    w.lastTo = To;
    w.found = true;
    SolveAt(c, To, true, lambda, iterations, w);
    if (warm) *warm = lambda;
    return ToResult(w.p, To, std::move(lambda), iterations, halvings);
}

}  // namespace

std::optional<LambdaLaw> ParseLambdaLaw(const std::string &material) {
    const size_t colon = material.rfind(": ");
    if (colon == std::string::npos) return std::nullopt;
    const std::string formula = material.substr(colon + 2);
    static const std::string kTail = "\xC2\xB7t";  // "·t"
    if (formula.size() <= kTail.size() ||
        formula.compare(formula.size() - kTail.size(), kTail.size(), kTail) != 0)
        return std::nullopt;
    const std::string sum = formula.substr(0, formula.size() - kTail.size());
    const size_t plus = sum.find('+');
    if (plus == std::string::npos) return std::nullopt;
    const auto a = UnsignedDecimal(sum.substr(0, plus));
    const auto b = UnsignedDecimal(sum.substr(plus + 1));
    if (!a || !b) return std::nullopt;
    return LambdaLaw{*a, *b, formula};
}

HeatResult SolveHeat(const HeatCase &c) {
    Work w;
    return Solve(c, nullptr, w);
}

double TotalLoss(WallKind kind, double q, double F, double Lmm) {
    if (kind == WallKind::Pipe) return D64(q) * (D64(Lmm) / D64(1000));
    return D64(q) * D64(F);
}

YearlyLoss Yearly(double Q, double hours) {
    YearlyLoss y;
    y.GJ = D64(Q) * D64(hours) * D64(3600) / D64(1e9);
    y.Gcal = D64(y.GJ) / D64(kGJPerGcal);
    return y;
}

ThicknessResult FindThickness(const HeatCase &c, size_t layer, double target, double step) {
    HeatCase k = c;
    std::vector<double> warm;
    Work w;
    auto surface = [&](double s) {
        k.layers[layer].s = s;
        return Solve(k, &warm, w).t;
    };
    // What is shown is solved afresh, as the window's own calculation
    // would solve that thickness.
    auto shown = [&](double s) {
        k.layers[layer].s = s;
        Work fresh;
        return Solve(k, nullptr, fresh).t;
    };
    const char sep = c.separator;
    const std::string aim = "Температура поверхности " + FloatToStr(target, sep) + " °C ";
    if (!(target > c.Ta))
        throw DesignError(aim + "недостижима: она должна быть выше температуры воздуха " +
                          FloatToStr(c.Ta, sep) + " °C");
    ThicknessResult out;
    out.bare = shown(0);
    if (!(target < out.bare))
        throw DesignError(aim + "недостижима: даже без слоя " + std::to_string(layer + 1) +
                          " поверхность имеет " + Sig4(out.bare, sep) +
                          " °C, а слой ее только охлаждает");
    // The surface cools as the layer grows: double the thickness until it is
    // at the target or below.
    constexpr double kMaxThickness = 100000;  // mm
    double hi = std::max(10.0, c.layers[layer].s), thi = surface(hi);
    while (thi > target) {
        if (hi >= kMaxThickness)
            throw DesignError(aim + "недостижима: даже слой " + std::to_string(layer + 1) +
                              " толщиной 100 м дает " + Sig4(thi, sep) + " °C");
        hi = std::min(hi * 2, kMaxThickness);
        thi = surface(hi);
    }
    auto excess = [&](double s) { return surface(s) - target; };
    out.hi = hi;
    out.s = thi == target
                ? hi
                : Root(0, hi, out.bare - target, thi - target, 0.001, excess, out.bisections);
    out.t = shown(out.s);
    out.sShown = out.s;
    out.tShown = out.t;
    if (step > 0) {
        // Up to the next whole step; a thickness on a step stays on it.
        const double n = std::ceil(D64(out.s) / D64(step) - D64(1e-9));
        out.sShown = D64(std::max(1.0, n)) * D64(step);
        out.tShown = shown(out.sShown);
    }
    return out;
}

}  // namespace veltra
