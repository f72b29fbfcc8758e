#include "strength/SimpleHoles.h"

#include "core/FloatMath.h"
#include "core/NumText.h"

namespace veltra {

namespace {

struct Band {
    Extended low, high;
    MsgKind kind;
    const char *text;
};
const Band kBands[] = {
    {1.3L, 1.4L, MsgKind::Information, "Растояние между отверстиями меньше 1,4d"},
    {1.2L, 1.3L, MsgKind::Information, "Растояние между отверстиями меньше 1,3d"},
    {1.1L, 1.2L, MsgKind::Information, "Растояние между отверстиями меньше 1,2d"},
    {1.0L, 1.1L, MsgKind::Warning, "Критическое растояние"},
};

ReportBlock Line(ReportBlock::Kind kind, std::string text) {
    ReportBlock b;
    b.kind = kind;
    b.text = std::move(text);
    return b;
}

}  // namespace

void CalculateSimpleHoles(const SimpleHolesInput &in, char sep, SimpleHoles &out,
                          const SimpleHolesSteps &steps) {
    out = SimpleHoles{};
    auto progress = [&] {
        if (steps.progress) steps.progress(out);
    };
    auto message = [&](MsgKind kind, const std::string &text) {
        if (steps.message) steps.message(kind, text);
    };
    if (in.d.empty() || in.t.empty() || in.b.empty() || in.D.empty() || in.s.empty()) {
        out.stopped = "не заполнены исходные данные: " +
                      EmptyNames({{"D", in.D}, {"s", in.s}, {"d", in.d}, {"t", in.t}, {"b", in.b}});
        return;
    }
    out.checked = true;
    progress();

    auto parse = [sep](const std::string &text) { return Store(StrToFloat(text, sep)); };
    const double D = parse(in.D);
    const double s = parse(in.s);
    const double d = parse(in.d);
    const double t = parse(in.t);
    const double b = parse(in.b);
    const double c = parse(in.c);

    if (!(X(t) - X(d) > 0 || X(b) - X(d) > 0)) {
        out.failed = "Неверный ввод данных";
        message(MsgKind::Error, out.failed);
        return;
    }
    out.cleared = true;
    progress();
    const double r = Store(Sqrt((X(s) - X(c)) * X(D)));

    double fi;
    if (X(2) * X(r) >= X(t) - X(d)) {
        // The holes act as a row.
        const X ligament = X(t) - X(d);
        fi = in.direction == 1 ? Store(X(2) * ligament / X(t)) : Store(ligament / X(t));
    } else {
        out.single = true;
        message(MsgKind::Information, "Отверстие одиночное");
        out.messages.push_back("Отверстие одиночное");
        out.z = Store(X(d) / X(r));
        progress();
        fi = Store(X(2) / (X(out.z) + X(1.75L)));
    }

    const Extended q = X(t) / X(d);
    for (const Band &band : kBands)
        if (q >= band.low && q <= band.high) {
            message(band.kind, band.text);
            out.messages.push_back(band.text);
        }

    out.r = r;
    out.twoR = Store(X(2) * X(r));
    out.ligament = Store(X(t) - X(d));
    out.fi = fi;
    out.done = true;

    // The formulas, and the same with the numbers put in.
    using K = ReportBlock::Kind;
    auto str = [sep](Extended v) { return FloatToStr(v, sep); };
    std::vector<ReportBlock> &f = out.lines;
    const std::string rText = str(out.r), fiText = str(fi);
    f.push_back(Line(K::Formula, "r = √((s − c) · D) = √((" + in.s + " − " + in.c + ") · " + in.D +
                                     ") = " + rText + " мм"));
    f.push_back(Line(K::Formula, "2 · r = " + str(out.twoR) + " мм, t − d = " + in.t + " − " +
                                     in.d + " = " + str(out.ligament) + " мм"));
    if (!out.single) {
        f.push_back(Line(K::Paragraph, "2 · r ≥ t − d: отверстия образуют ряд."));
        const std::string result = " = " + fiText + Approx(fiText, fi, sep);
        if (in.direction == 1) {
            f.push_back(Line(K::Formula, "φ = 2 · (t − d) / t"));
            f.push_back(
                Line(K::Formula, "φ = 2 · (" + in.t + " − " + in.d + ") / " + in.t + result));
        } else {
            f.push_back(Line(K::Formula, "φ = (t − d) / t"));
            f.push_back(Line(K::Formula, "φ = (" + in.t + " − " + in.d + ") / " + in.t + result));
        }
    } else {
        const std::string zText = str(out.z);
        f.push_back(Line(K::Paragraph, "2 · r < t − d: отверстие одиночное."));
        f.push_back(Line(K::Formula, "z = d / r = " + in.d + " / " + rText + " = " + zText +
                                         Approx(zText, out.z, sep)));
        const std::string k = std::string("1") + sep + "75";
        f.push_back(Line(K::Formula, "φ = 2 / (z + " + k + ")"));
        f.push_back(Line(K::Formula, "φ = 2 / (" + zText + " + " + k + ") = " + fiText +
                                         Approx(fiText, fi, sep)));
    }
}

}  // namespace veltra
