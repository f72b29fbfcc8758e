#include "strength/WallStrength.h"

#include "core/FloatMath.h"
#include "core/NumText.h"
#include "report/Declaration.h"

namespace veltra {

namespace {

struct Numbers {
    char sep;
    double parse(const std::string &text) const { return Store(StrToFloat(text, sep)); }
    std::string str(Extended v) const { return FloatToStr(v, sep); }
};

std::string Tail(double v, const std::string &unit, char sep) {
    return ResultTail(FloatToStr(v, sep), v, unit, DeclaredResult::Rounding::Sig4, sep);
}

}  // namespace

void CalculateWallStrength(const WallStrengthInput &in, char separator, WallStrength &out) {
    out = WallStrength{};
    if (in.p.empty() || in.D.empty() || in.s.empty() || in.c1.empty() || in.c2.empty() ||
        in.sigma.empty() || in.fi.empty()) {
        out.stopped = "не заполнены исходные данные: " + EmptyNames({{"p", in.p},
                                                                     {"D", in.D},
                                                                     {"s", in.s},
                                                                     {"c1", in.c1},
                                                                     {"c2", in.c2},
                                                                     {"[σ]", in.sigma},
                                                                     {"φ", in.fi}});
        return;
    }
    const Numbers n{separator};
    // Every input is read, whatever the type needs.
    const double D = n.parse(in.D);
    const double sig = n.parse(in.sigma);
    const double fi = n.parse(in.fi);
    const double c1 = n.parse(in.c1);
    const double c2 = n.parse(in.c2);
    const double p = n.parse(in.p);
    const double s = n.parse(in.s);

    std::vector<std::string> &f = out.formulas;
    switch (in.type) {
        case 0: {  // design and minimum wall thickness
            out.Sr = Store(X(p) * X(D) / (X(2) * X(fi) * X(sig) + X(p)));
            out.S = Store(X(out.Sr) + X(c1) + X(c2));
            const std::string Sr = n.str(out.Sr);
            f.push_back("Sr = p · D / (2 · φ · [σ] + p)");
            f.push_back("Sr = " + in.p + " · " + in.D + " / (2 · " + in.fi + " · " + in.sigma +
                        " + " + in.p + ")" + Tail(out.Sr, "мм", separator));
            f.push_back("S = Sr + c1 + c2");
            f.push_back("S = " + Sr + " + " + in.c1 + " + " + in.c2 + Tail(out.S, "мм", separator));
            break;
        }
        case 1: {  // reduced stress
            out.se = Store(X(s) - X(c1) - X(c2));
            out.sigma = Store(X(p) * (X(D) - X(out.se)) / X(2) / X(fi) / X(out.se));
            const std::string se = n.str(out.se);
            f.push_back("se = s − c1 − c2 = " + in.s + " − " + in.c1 + " − " + in.c2 + " = " + se +
                        " мм");
            f.push_back("σ = p · (D − se) / (2 · φ · se)");
            f.push_back("σ = " + in.p + " · (" + in.D + " − " + se + ") / (2 · " + in.fi + " · " +
                        se + ")" + Tail(out.sigma, "МПа", separator));
            break;
        }
        case 2: {  // allowable pressure
            out.se = Store(X(s) - X(c1) - X(c2));
            out.pAllowed = Store(X(2) * X(out.se) * X(fi) * X(sig) / (X(D) - X(out.se)));
            const std::string se = n.str(out.se);
            f.push_back("se = s − c1 − c2 = " + in.s + " − " + in.c1 + " − " + in.c2 + " = " + se +
                        " мм");
            f.push_back("[p] = 2 · se · φ · [σ] / (D − se)");
            f.push_back("[p] = 2 · " + se + " · " + in.fi + " · " + in.sigma + " / (" + in.D +
                        " − " + se + ")" + Tail(out.pAllowed, "МПа", separator));
            break;
        }
        default:
            out.stopped = "не выбран тип расчета";
            return;
    }
    out.done = true;
}

HoleRow CalculateHoleRow(const HoleRowInput &in, char separator) {
    const Numbers n{separator};
    auto field = [&](size_t i) { return i < in.fields.size() ? in.fields[i] : std::string(); };
    switch (in.layout) {
        case 0: {  // oblique row with equal pitches a, b
            const double a = n.parse(field(0));
            const double b = n.parse(field(1));
            const double d = n.parse(field(2));
            const double m = Store(X(b) / X(a));
            const double nn = Store(X(a) / X(b));
            double fi;
            if (m < 5) {
                const X m2 = X(m) * X(m);
                const X k = m2 / (m2 + 1);
                fi = Store((1 - X(d) / X(a) / Sqrt(m2 + 1)) / Sqrt(1 - X(0.75L) * (k * k)));
            } else {
                const X n2 = X(nn) * X(nn);
                const X k = 1 / (n2 + 1);
                fi = Store((1 - X(d) / X(b) / Sqrt(n2 + 1)) / Sqrt(1 - X(0.75L) * (k * k)));
            }
            return {0,        {{"a", field(0)}, {"b", field(1)}, {"d", field(2)}}, m, nn, 0, 0, fi,
                    n.str(fi)};
        }
        case 1: {  // row with different pitches t1, t2 (t3 is read but takes no part)
            const double t1 = n.parse(field(0));
            const double t2 = n.parse(field(1));
            n.parse(field(2));
            const double d = n.parse(field(3));
            const double f1 = Store((X(t1) - X(d)) / X(t1));
            const double f2 = Store((X(t2) - X(d)) / X(t2));
            const double fi = f2 < f1 ? f2 : f1;
            return {1,  {{"t1", field(0)}, {"t2", field(1)}, {"t3", field(2)}, {"d", field(3)}},
                    0,  0,
                    f1, f2,
                    fi, n.str(fi)};
        }
        default:
            return {};
    }
}

std::vector<std::string> HoleRow::formulas(char sep) const {
    const Numbers n{sep};
    auto at = [&](const std::string &symbol) {
        for (const auto &[s, text] : inputs)
            if (s == symbol) return text;
        return std::string();
    };
    const std::string result = ResultTail(fiText, fi, "", DeclaredResult::Rounding::Sig4, sep);
    const std::string k = std::string("0") + sep + "75";
    std::vector<std::string> f;
    if (layout == 0) {
        const std::string a = at("a"), b = at("b"), d = at("d");
        if (m < 5) {
            const std::string sm = n.str(m);
            f.push_back("m = b / a = " + b + " / " + a + " = " + sm);
            f.push_back("φ = (1 − (d / a) / √(m² + 1)) / √(1 − " + k + " · (m² / (m² + 1))²)");
            f.push_back("φ = (1 − (" + d + " / " + a + ") / √(" + sm + "² + 1)) / √(1 − " + k +
                        " · (" + sm + "² / (" + sm + "² + 1))²)" + result);
        } else {
            const std::string sn = n.str(this->n);
            f.push_back("m = b / a ≥ 5, n = a / b = " + a + " / " + b + " = " + sn);
            f.push_back("φ = (1 − (d / b) / √(n² + 1)) / √(1 − " + k + " · (1 / (n² + 1))²)");
            f.push_back("φ = (1 − (" + d + " / " + b + ") / √(" + sn + "² + 1)) / √(1 − " + k +
                        " · (1 / (" + sn + "² + 1))²)" + result);
        }
    } else if (layout == 1) {
        const std::string t1 = at("t1"), t2 = at("t2"), d = at("d");
        f.push_back("φ = min((t1 − d) / t1; (t2 − d) / t2)");
        f.push_back("φ = min((" + t1 + " − " + d + ") / " + t1 + "; (" + t2 + " − " + d + ") / " +
                    t2 + ") = min(" + n.str(f1) + "; " + n.str(f2) + ")" + result);
    }
    return f;
}

}  // namespace veltra
