#include "heat/HeatLoss.h"

#include "core/Errors.h"
#include "core/FloatMath.h"
#include "core/NumText.h"
#include "report/Declaration.h"

namespace veltra {

const char *const kHeatHeader[kHeatCols] = {"Материал", "Теплопров", "s,мм",  "Dвн,мм",
                                            "Dн,мм",    "V,м.куб",   "F,м.кв"};

namespace {

// All arithmetic here is in double: every step is rounded to double and
// checked, in the order the formulas are written.
D64 Sq(D64 v) { return v * v; }

struct Numbers {
    char sep;
    double parse(const std::string &text) const { return Store(StrToFloat(text, sep)); }
    std::string str(double v) const { return FloatToStr(v, sep); }
    std::string num(const char *whole, const char *frac) const {
        return std::string(whole) + sep + frac;
    }
};

// Reads a layer's cells, remembering the last one read: a layer that fails
// points to it, or to its conductivity when that is zero and the formulas
// divided by it.
struct LayerReader {
    const Numbers &n;
    const HeatLossInput::Layer &layer;
    int col = kHeatName;
    bool zeroLambda = false;
    double read(int c) {
        col = c;
        const double v = n.parse(c == kHeatLambda ? layer.lambda : layer.s);
        if (c == kHeatLambda && v == 0) zeroLambda = true;
        return v;
    }
};

template <class F>
void LayerStep(const Numbers &n, const HeatLossInput::Layer &layer, HeatLoss &out, F &&step) {
    LayerReader reader{n, layer};
    auto where = [&](const Error &e) {
        const int col =
            dynamic_cast<const MathError *>(&e) && reader.zeroLambda ? kHeatLambda : reader.col;
        out.faultRow = layer.row;
        out.faultCol = col;
        return ErrorBoxText(e.message()) + "\nСлой " + std::to_string(layer.row) + " «" +
               layer.name + "», столбец «" + kHeatHeader[col] + "»";
    };
    try {
        step(reader);
    } catch (const ConvertError &e) {
        throw ConvertError(where(e));
    } catch (const MathError &e) {
        throw MathError(where(e));
    }
}

}  // namespace

std::vector<std::string> HeatLayerCells(const HeatLayerInput &in, char separator) {
    const Numbers n{separator};
    const double lambda = n.parse(in.lambda);
    const double s = n.parse(in.s);
    std::string din = "-", dout = "-";
    double V = 0, F = 0;
    if (in.wall == HeatWall::Pipe) {
        // The pipe's layers nest: each starts at the outer diameter of the one below.
        const double Din = n.parse(in.inner);
        const double Dout = D64(Din) + D64(2) * D64(s);
        const double L = n.parse(in.L);
        const D64 quarterPi = D64(kPiD) / D64(4);
        const D64 outer = Sq(D64(Dout) / D64(1000));
        const D64 innerSq = Sq(D64(Din) / D64(1000));
        const D64 ring = quarterPi * (outer - innerSq);
        V = ring * (D64(L) / D64(1000));
        F = D64(V) / D64(s) * D64(1000);
        din = n.str(Din);
        dout = n.str(Dout);
    } else if (in.wall == HeatWall::Box) {
        const double L = n.parse(in.L);
        const double W = n.parse(in.W);
        const double H = n.parse(in.H);
        const D64 sm = D64(s) / D64(1000);
        const D64 a = D64(L) / D64(1000) + sm;
        const D64 b = D64(W) / D64(1000) + sm;
        const D64 h = D64(H) / D64(1000);
        const D64 ah = a * h;
        const D64 bh = b * h;
        const D64 as = a + sm;
        const D64 bs = b + sm;
        F = D64(2) * (ah + bh + as * bs);
        V = D64(F) * D64(s) / D64(1000);
    } else {
        const double L = n.parse(in.L);
        const double W = n.parse(in.W);
        const D64 l = D64(L) / D64(1000);
        F = l * (D64(W) / D64(1000));
        V = D64(F) * D64(s) / D64(1000);
    }
    return {n.str(lambda), n.str(s), din, dout, n.str(V), n.str(F)};
}

namespace {
void CalculateSinglePass(const HeatLossInput &in, char separator, HeatLoss &out);
void CalculateDesign(const HeatLossInput &in, char separator, HeatLoss &out);
void CalculateTotals(const HeatLossInput &in, char separator, HeatLoss &out);
}  // namespace

void CalculateHeatLoss(const HeatLossInput &in, char separator, HeatLoss &out) {
    out = HeatLoss{};
    if (in.lambdaOfT || in.findSurface)
        CalculateDesign(in, separator, out);
    else
        CalculateSinglePass(in, separator, out);
    if (out.done) CalculateTotals(in, separator, out);
}

namespace {

// The window's own calculation: one pass at the typed To.
void CalculateSinglePass(const HeatLossInput &in, char separator, HeatLoss &out) {
    if (in.Tw.empty() || in.Dp.empty() || in.To.empty()) {
        out.stopped = "не заполнены исходные данные: " +
                      EmptyNames({{"Tw", in.Tw}, {"Dн", in.Dp}, {"To", in.To}});
        return;
    }
    const Numbers n{separator};
    const double Ta = n.parse(in.Ta);
    const double Tw = n.parse(in.Tw);
    const double Dp = n.parse(in.Dp);
    double D = D64(Dp) / D64(1000);
    const double To = n.parse(in.To);
    out.mean = (D64(Tw) + D64(To)) * D64(0.5);
    out.hasMean = true;

    // Heat transfer from the outer surface to the air, W/(m2 K).
    const D64 rise = D64(To) - D64(Ta);
    const double alpha = D64(9.8) + D64(0.07) * rise;

    if (in.layers.empty()) {
        out.stopped = "нет слоев изоляции";
        return;
    }

    const bool pipe = in.wall == HeatWall::Pipe;
    double R = 0, q = 0, t = 0;
    std::string terms;  // the sum of R with the layers' numbers put in
    for (const HeatLossInput::Layer &layer : in.layers) {
        if (!terms.empty()) terms += " + ";
        if (pipe) {
            LayerStep(n, layer, out, [&](LayerReader &cell) {
                const double lambda = cell.read(kHeatLambda);
                const double s = cell.read(kHeatThick);
                D = D64(D) + D64(2) * D64(s) / D64(1000);
                out.diameters.push_back(D);
                const D64 bore = D64(D) - D64(2) * D64(s) / D64(1000);
                const D64 log = LnD(D64(D) / bore);
                const D64 half = D64(0.5) / D64(lambda);
                R = D64(R) + log * half;
            });
            const std::string Di = n.str(out.diameters.back());
            terms += "ln(" + Di + " / (" + Di + " − 2 · " + layer.s + " / 1000)) · " +
                     n.num("0", "5") + " / " + layer.lambda;
        } else {
            LayerStep(n, layer, out, [&](LayerReader &cell) {
                const double s = cell.read(kHeatThick);
                const double lambda = cell.read(kHeatLambda);
                R = D64(R) + D64(s) / D64(1000) / D64(lambda);
            });
            terms += "(" + layer.s + " / 1000) / " + layer.lambda;
        }
    }
    if (pipe) {
        const D64 drive = D64(kPiD) * (D64(Tw) - D64(Ta));
        const D64 surface = D64(1) / D64(alpha) / D64(D);
        q = drive / (D64(R) + surface);
        const D64 drop = D64(R) * D64(q) / D64(kPiD);
        t = D64(Tw) - drop;
    } else {
        const D64 drive = D64(Tw) - D64(To);
        const D64 surface = D64(1) / D64(alpha);
        q = drive / (surface + D64(R));
        t = D64(Ta) + D64(q) / D64(alpha);
    }
    out.alpha = alpha;
    out.R = R;
    out.q = q;
    out.t = t;
    out.F = in.layers.back().surface;
    out.done = true;

    // The formulas, and the same with the numbers put in.
    const auto sig4 = DeclaredResult::Rounding::Sig4;
    const std::string sTw = in.Tw, sTo = in.To, sTa = in.Ta, sAlpha = n.str(alpha), sR = n.str(R),
                      sQ = n.str(q), sT = n.str(t);
    std::vector<std::string> &f = out.formulas;
    f.push_back("tср = (Tw + To) / 2 = (" + sTw + " + " + sTo + ") / 2 = " + n.str(out.mean) +
                " °C");
    f.push_back("α = " + n.num("9", "8") + " + " + n.num("0", "07") +
                " · (To − Ta) = " + n.num("9", "8") + " + " + n.num("0", "07") + " · (" + sTo +
                " − " + sTa + ") = " + sAlpha + " Вт/(м²·K)");
    if (pipe) {
        std::string Ds;
        for (size_t i = 0; i < out.diameters.size(); ++i)
            Ds +=
                (i ? "; D" : "D") + std::to_string(i + 1) + " = " + n.str(out.diameters[i]) + " м";
        f.push_back("Di = Di−1 + 2 · si / 1000, D0 = Dн / 1000: " + Ds);
        f.push_back("R = Σ ln(Di / (Di − 2 · si / 1000)) · " + n.num("0", "5") + " / λi");
        f.push_back("R = " + terms + ResultTail(sR, R, "м·K/Вт", sig4, separator));
        const std::string Dout = n.str(out.diameters.back());
        f.push_back("q = π · (Tw − Ta) / (R + (1 / α) / D)");
        f.push_back("q = π · (" + sTw + " − " + sTa + ") / (" + sR + " + (1 / " + sAlpha + ") / " +
                    Dout + ")" + ResultTail(sQ, q, "Вт/м", sig4, separator));
        f.push_back("t = Tw − R · q / π");
        f.push_back("t = " + sTw + " − " + sR + " · " + sQ + " / π" +
                    ResultTail(sT, t, "°C", sig4, separator));
    } else {
        f.push_back("R = Σ (si / 1000) / λi");
        f.push_back("R = " + terms + ResultTail(sR, R, "м²·K/Вт", sig4, separator));
        f.push_back("q = (Tw − To) / (1 / α + R)");
        f.push_back("q = (" + sTw + " − " + sTo + ") / (1 / " + sAlpha + " + " + sR + ")" +
                    ResultTail(sQ, q, "Вт/м²", sig4, separator));
        f.push_back("t = Ta + q / α");
        f.push_back("t = " + sTa + " + " + sQ + " / " + sAlpha +
                    ResultTail(sT, t, "°C", sig4, separator));
    }
    // The surface is a text of the layer grid ("по месту" too): rounded
    // only when it is a number.
    Extended surface = 0;
    const bool number = TryStrToFloat(out.F, separator, surface);
    f.push_back("F" +
                (number ? ResultTail(out.F, static_cast<double>(surface), "м²", sig4, separator)
                        : " = " + out.F + " м²") +
                " (поверхность последнего слоя, под обшивку)");
}

// The inputs' numbers, read as the single pass reads them, up to the layers.
struct Wall {
    double Ta = 0, Tw = 0, Dp = 0, To = 0;
};

bool ReadWall(const HeatLossInput &in, const Numbers &n, HeatLoss &out, Wall &w) {
    if (in.Tw.empty() || in.Dp.empty() || in.To.empty()) {
        out.stopped = "не заполнены исходные данные: " +
                      EmptyNames({{"Tw", in.Tw}, {"Dн", in.Dp}, {"To", in.To}});
        return false;
    }
    w.Ta = n.parse(in.Ta);
    w.Tw = n.parse(in.Tw);
    w.Dp = n.parse(in.Dp);
    w.To = n.parse(in.To);
    return true;
}

HeatCase LayersCase(const HeatLossInput &in, const Numbers &n, HeatLoss &out, const Wall &w) {
    HeatCase c;
    c.kind = in.wall;
    c.Tw = w.Tw;
    c.Ta = w.Ta;
    c.To = w.To;
    c.Dp = w.Dp;
    c.lambdaOfT = in.lambdaOfT;
    c.findSurface = in.findSurface;
    c.separator = n.sep;
    const bool pipe = in.wall == HeatWall::Pipe;
    for (const HeatLossInput::Layer &layer : in.layers) {
        InsulationLayer l;
        l.law = ParseLambdaLaw(layer.name);
        const bool typed = !(in.lambdaOfT && l.law);
        LayerStep(n, layer, out, [&](LayerReader &cell) {
            // In the order and with the faults of the single pass.
            if (pipe) {
                if (typed) l.lambda = cell.read(kHeatLambda);
                l.s = cell.read(kHeatThick);
                if (typed) (void)(D64(0.5) / D64(l.lambda));
            } else {
                l.s = cell.read(kHeatThick);
                if (typed) l.lambda = cell.read(kHeatLambda);
                if (typed) (void)(D64(l.s) / D64(1000) / D64(l.lambda));
            }
        });
        c.layers.push_back(std::move(l));
    }
    return c;
}

// The insulation design: λ at the layers' temperatures, the surface
// temperature from the balance, or both.
void CalculateDesign(const HeatLossInput &in, char separator, HeatLoss &out) {
    const Numbers n{separator};
    Wall w;
    if (!ReadWall(in, n, out, w)) return;
    out.mean = (D64(w.Tw) + D64(w.To)) * D64(0.5);
    out.hasMean = true;
    if (in.layers.empty()) {
        out.stopped = "нет слоев изоляции";
        return;
    }
    const HeatCase c = LayersCase(in, n, out, w);
    const HeatResult r = SolveHeat(c);
    const bool pipe = in.wall == HeatWall::Pipe;
    if (in.findSurface) out.mean = (D64(w.Tw) + D64(r.To)) * D64(0.5);
    out.design = true;
    out.alpha = r.alpha;
    out.R = r.R;
    out.q = r.q;
    out.t = r.t;
    out.F = in.layers.back().surface;
    out.diameters = r.diameters;
    out.lambdas = r.lambdas;
    out.faces = r.faces;
    out.iterations = r.iterations;
    out.bisections = r.bisections;
    for (const InsulationLayer &l : c.layers) out.fromLaw.push_back(in.lambdaOfT && l.law);
    out.done = true;

    const auto sig4 = DeclaredResult::Rounding::Sig4;
    std::vector<std::string> &f = out.formulas;
    const std::string sTw = in.Tw, sTa = in.Ta, sR = n.str(r.R), sQ = n.str(r.q),
                      sAlpha = n.str(r.alpha), sTo = in.findSurface ? n.str(r.To) : in.To;
    const size_t layers = in.layers.size();
    if (in.findSurface)
        f.push_back("tср = (Tw + To) / 2 = (" + sTw + " + " + sTo + ") / 2 = " + n.str(out.mean) +
                    " °C, To — найденная температура поверхности");
    else
        f.push_back("tср = (Tw + To) / 2 = (" + sTw + " + " + sTo + ") / 2 = " + n.str(out.mean) +
                    " °C");

    // λ of every layer, as used.
    if (in.lambdaOfT) {
        f.push_back(
            "λi = a + b · tmi, tmi = (Ti−1 + Ti) / 2 — по формуле материала при средней "
            "температуре слоя");
        for (size_t i = 0; i < layers; ++i) {
            const std::string k = std::to_string(i + 1);
            const auto &law = c.layers[i].law;
            if (!law) {
                f.push_back("λ" + k + " = " + n.str(r.lambdas[i]) + " Вт/(м·K): в названии слоя " +
                            k + " «" + in.layers[i].name + "» нет формулы λ(t), λ как задана");
                continue;
            }
            const double tm = LayerMean(r, i);
            f.push_back("tm" + k + " = (" + n.str(r.faces[i]) + " + " + n.str(r.faces[i + 1]) +
                        ") / 2 = " + n.str(tm) + " °C; λ" + k + " = " + n.str(law->a) + " + " +
                        n.str(law->b) + " · " + n.str(tm) +
                        ResultTail(n.str(r.lambdas[i]), r.lambdas[i], "Вт/(м·K)", sig4, n.sep));
        }
        f.push_back("Проходов уточнения λ и температур слоев: " + std::to_string(r.iterations) +
                    (in.findSurface ? " (всего, при всех пробных To)" : "") +
                    "; уточнение — до изменения λ не более 1e-9 относительно");
    }

    // R with the λ used.
    std::string terms;
    for (size_t i = 0; i < layers; ++i) {
        if (i) terms += " + ";
        const std::string lambda = n.str(r.lambdas[i]), s = in.layers[i].s;
        if (pipe) {
            const std::string Di = n.str(r.diameters[i]);
            terms += "ln(" + Di + " / (" + Di + " − 2 · " + s + " / 1000)) · " + n.num("0", "5") +
                     " / " + lambda;
        } else {
            terms += "(" + s + " / 1000) / " + lambda;
        }
    }
    if (pipe) {
        std::string Ds;
        for (size_t i = 0; i < r.diameters.size(); ++i)
            Ds += (i ? "; D" : "D") + std::to_string(i + 1) + " = " + n.str(r.diameters[i]) + " м";
        f.push_back("Di = Di−1 + 2 · si / 1000, D0 = Dн / 1000: " + Ds);
        f.push_back("R = Σ ln(Di / (Di − 2 · si / 1000)) · " + n.num("0", "5") + " / λi");
        f.push_back("R = " + terms + ResultTail(sR, r.R, "м·K/Вт", sig4, n.sep));
    } else {
        f.push_back("R = Σ (si / 1000) / λi");
        f.push_back("R = " + terms + ResultTail(sR, r.R, "м²·K/Вт", sig4, n.sep));
    }

    const std::string a98 = n.num("9", "8"), a007 = n.num("0", "07");
    if (in.findSurface) {
        const std::string Dout = pipe ? n.str(r.diameters.back()) : "";
        f.push_back(pipe ? "Баланс на наружной поверхности: π · (Tw − To) / R = π · Dн · α(To) · "
                           "(To − Ta), Dн = " +
                               Dout + " м"
                         : "Баланс на наружной поверхности: (Tw − To) / R = α(To) · (To − Ta)");
        f.push_back("α(To) = " + a98 + " + " + a007 + " · (To − Ta); To найдена делением " +
                    "пополам отрезка (Ta; Tw) = (" + sTa + "; " + sTw + ") до " +
                    n.num("0", "001") + " °C (" + std::to_string(r.bisections) +
                    " делений) и уточнена по хорде: To = " + sTo + " °C");
        f.push_back("α = " + a98 + " + " + a007 + " · (" + sTo + " − " + sTa + ") = " + sAlpha +
                    " Вт/(м²·K)");
        if (pipe) {
            f.push_back("q = π · (Tw − To) / R = π · (" + sTw + " − " + sTo + ") / " + sR +
                        ResultTail(sQ, r.q, "Вт/м", sig4, n.sep));
            const double air =
                D64(kPiD) * D64(r.diameters.back()) * D64(r.alpha) * (D64(r.To) - D64(w.Ta));
            f.push_back("π · Dн · α · (To − Ta) = π · " + Dout + " · " + sAlpha + " · (" + sTo +
                        " − " + sTa + ") = " + n.str(air) + " Вт/м");
        } else {
            f.push_back("q = (Tw − To) / R = (" + sTw + " − " + sTo + ") / " + sR +
                        ResultTail(sQ, r.q, "Вт/м²", sig4, n.sep));
            const double air = D64(r.alpha) * (D64(r.To) - D64(w.Ta));
            f.push_back("α · (To − Ta) = " + sAlpha + " · (" + sTo + " − " + sTa +
                        ") = " + n.str(air) + " Вт/м²");
        }
        f.push_back("t = To" + ResultTail(n.str(r.t), r.t, "°C", sig4, n.sep));
    } else {
        f.push_back("α = " + a98 + " + " + a007 + " · (To − Ta) = " + a98 + " + " + a007 + " · (" +
                    sTo + " − " + sTa + ") = " + sAlpha + " Вт/(м²·K)");
        const std::string sT = n.str(r.t);
        if (pipe) {
            const std::string Dout = n.str(r.diameters.back());
            f.push_back("q = π · (Tw − Ta) / (R + (1 / α) / D)");
            f.push_back("q = π · (" + sTw + " − " + sTa + ") / (" + sR + " + (1 / " + sAlpha +
                        ") / " + Dout + ")" + ResultTail(sQ, r.q, "Вт/м", sig4, n.sep));
            f.push_back("t = Tw − R · q / π");
            f.push_back("t = " + sTw + " − " + sR + " · " + sQ + " / π" +
                        ResultTail(sT, r.t, "°C", sig4, n.sep));
        } else {
            f.push_back("q = (Tw − To) / (1 / α + R)");
            f.push_back("q = (" + sTw + " − " + sTo + ") / (1 / " + sAlpha + " + " + sR + ")" +
                        ResultTail(sQ, r.q, "Вт/м²", sig4, n.sep));
            f.push_back("t = Ta + q / α");
            f.push_back("t = " + sTa + " + " + sQ + " / " + sAlpha +
                        ResultTail(sT, r.t, "°C", sig4, n.sep));
        }
    }
    // The faces, from Tw outwards.
    std::string faces = "T0 = Tw = " + sTw;
    for (size_t i = 1; i < r.faces.size(); ++i)
        faces += "; T" + std::to_string(i) + " = " + n.str(r.faces[i]);
    f.push_back((pipe ? "Ti = Ti−1 − q · ln(Di / Di−1) / (2 · π · λi): "
                      : "Ti = Ti−1 − q · (si / 1000) / λi: ") +
                faces + " °C");
    f.push_back("F = " + out.F + " м² (поверхность последнего слоя, под обшивку)");
}

// The total loss from q and the window's surface (the pipe: its length),
// and the yearly loss when the hours are given. The report shows them when
// the design is used or the hours are given.
void CalculateTotals(const HeatLossInput &in, char separator, HeatLoss &out) {
    const Numbers n{separator};
    const bool pipe = in.wall == HeatWall::Pipe;
    const bool shown = out.design || !in.hours.empty();
    Extended size = 0;
    const std::string &sizeText = pipe ? in.L : out.F;
    if (TryStrToFloat(sizeText, separator, size)) {
        out.Q = TotalLoss(in.wall, out.q, pipe ? 0 : Store(size), pipe ? Store(size) : 0);
        out.hasTotal = true;
        if (shown)
            out.formulas.push_back(
                (pipe ? "Q = q · L / 1000 = " + n.str(out.q) + " · " + sizeText + " / 1000"
                      : "Q = q · F = " + n.str(out.q) + " · " + sizeText) +
                ResultTail(n.str(out.Q), out.Q, "Вт", DeclaredResult::Rounding::Sig4, n.sep));
    } else if (shown) {
        out.formulas.push_back("Q не вычислена: " + std::string(pipe ? "длина L «" : "F «") +
                               sizeText + "» — не число");
    }
    if (in.hours.empty() || !out.hasTotal) return;
    const double hours = n.parse(in.hours);
    if (!(hours >= 0 && hours <= kHoursPerYear))
        throw Error("Часов работы в году: " + in.hours + " — должно быть от 0 до " +
                    n.str(kHoursPerYear));
    const YearlyLoss y = Yearly(out.Q, hours);
    out.GJ = y.GJ;
    out.Gcal = y.Gcal;
    out.hasYearly = true;
    const auto sig4 = DeclaredResult::Rounding::Sig4;
    out.formulas.push_back("Qгод = Q · τ · 3600 / 10⁹ = " + n.str(out.Q) + " · " + in.hours +
                           " · 3600 / 10⁹" + ResultTail(n.str(y.GJ), y.GJ, "ГДж", sig4, n.sep));
    out.formulas.push_back("Qгод = " + n.str(y.GJ) + " / " + n.str(kGJPerGcal) +
                           ResultTail(n.str(y.Gcal), y.Gcal, "Гкал", sig4, n.sep));
}

}  // namespace

HeatCase ReadHeatCase(const HeatLossInput &in, char separator, HeatLoss &out) {
    const Numbers n{separator};
    Wall w;
    if (!ReadWall(in, n, out, w)) return {};
    return LayersCase(in, n, out, w);
}

}  // namespace veltra
