#include "strength/WallTemperature.h"

#include <cctype>

#include "core/FloatMath.h"
#include "core/NumText.h"
#include "report/Declaration.h"

namespace veltra {

namespace {

// Sums from left to right, as the formula texts read.
struct Case {
    const char *formula;
    X (*value)(X tm, X s, X x, X dt);
};

const Case kDrum[] = {
    {"t = tm", [](X tm, X, X, X) { return tm; }},
    {"t = tm + 1,2*s + 10 C", [](X tm, X s, X, X) { return tm + X(1.2L) * s + 10; }},
    {"t = tm + 2,5*s + 20 C", [](X tm, X s, X, X) { return tm + X(2.5L) * s + 20; }},
    {"t = tm + 4*s + 30 C", [](X tm, X s, X, X) { return tm + 4 * s + 30; }},
};

const Case kCollector[] = {
    {"t = tm", [](X tm, X, X, X) { return tm; }},
    {"t = tm + x*dt", [](X tm, X, X x, X dt) { return tm + x * dt; }},
    {"t = tm + s + x*dt + 10 C", [](X tm, X s, X x, X dt) { return tm + s + x * dt + 10; }},
    {"t = tm + 2*s + x*dt +20 C", [](X tm, X s, X x, X dt) { return tm + 2 * s + x * dt + 20; }},
    {"t = tm + 3*s + x*dt +30 C", [](X tm, X s, X x, X dt) { return tm + 3 * s + x * dt + 30; }},
};

// The right side of a formula text with each symbol replaced by its text; the
// trailing unit " C" is left out.
std::string Substituted(const std::string &formula, const WallTemperatureInput &in) {
    std::string rhs = formula.substr(formula.find('=') + 1);
    while (!rhs.empty() && rhs.front() == ' ') rhs.erase(0, 1);
    if (rhs.size() >= 2 && rhs.compare(rhs.size() - 2, 2, " C") == 0) rhs.resize(rhs.size() - 2);
    std::string out;
    for (size_t i = 0; i < rhs.size();) {
        if (!std::isalpha(static_cast<unsigned char>(rhs[i]))) {
            out += rhs[i++];
            continue;
        }
        size_t j = i;
        while (j < rhs.size() && std::isalpha(static_cast<unsigned char>(rhs[j]))) ++j;
        const std::string name = rhs.substr(i, j - i);
        out += name == "tm"   ? in.tm
               : name == "s"  ? in.s
               : name == "x"  ? in.x
               : name == "dt" ? in.dt
                              : name;
        i = j;
    }
    return out;
}

}  // namespace

void CalculateWallTemperature(const WallTemperatureInput &in, char separator,
                              WallTemperature &out) {
    out = WallTemperature{};
    const Case *chosen = nullptr;
    if (in.drum && in.drumCase >= 0 && in.drumCase <= 3) {
        chosen = &kDrum[in.drumCase];
    } else if (in.collector && in.collectorCase >= 0 && in.collectorCase <= 4) {
        chosen = &kCollector[in.collectorCase];
    } else if (in.collector && in.collectorCase == 5) {
        out.stopped = "для коллектора выбран пустой случай, формулы нет";
        return;  // the empty case has no formula
    }
    if (chosen) out.formula = chosen->formula;

    if (in.tm.empty() || in.s.empty() || in.x.empty() || in.dt.empty()) {
        out.stopped = "не заполнены исходные данные: " +
                      EmptyNames({{"tm", in.tm}, {"s", in.s}, {"x", in.x}, {"dt", in.dt}});
        return;
    }
    auto parse = [separator](const std::string &text) {
        return Store(StrToFloat(text, separator));
    };
    const double tm = parse(in.tm);
    const double dt = parse(in.dt);
    const double x = parse(in.x);
    const double s = parse(in.s);
    if (!chosen) {
        // No shell type or no case chosen yet: the result stays.
        out.stopped = "не выбраны тип обечайки и случай расчета";
        return;
    }
    out.t = Store(chosen->value(X(tm), X(s), X(x), X(dt)));
    out.done = true;
    out.formulas = {chosen->formula, "t = " + Substituted(chosen->formula, in) +
                                         ResultTail(FloatToStr(out.t, separator), out.t, "°C",
                                                    DeclaredResult::Rounding::Sig4, separator)};
}

}  // namespace veltra
