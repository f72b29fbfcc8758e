// Draws the ten hole-layout sketches shown by the hole-row weakening panel of
// the wall strength window (files ris/1a.bmp ... ris/6.bmp).
//
// Usage: veltra-make-pictures OUTPUT_DIR [--png PNG_DIR]
// Run with QT_QPA_PLATFORM=offscreen when no display is available.
//
// Every sketch is a developed strip of the shell surface (wavy break lines on
// all four sides) with the shell axis horizontal; a small drum pictogram with
// its axis arrow under the strip marks the axis direction. Holes are circles
// with dash-dotted centre lines; the distances that the panel asks for are
// dimensioned and labelled with the symbols of the panel's input rows.
// Convention: a... distances run along the axis, b... around the
// circumference, t... are pitches, d is the hole diameter.

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 185;
constexpr double kHoleR = 9.0;  // hole radius, px

// Strip of shell surface: the break lines run along these coordinates.
constexpr double kStripL = 4, kStripR = 176, kStripT = 4, kStripB = 160;

QPointF unit(QPointF v) {
    const double len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : v;
}

class Sketch {
public:
    Sketch() : image_(kWidth, kHeight, QImage::Format_RGB32) {
        image_.fill(Qt::white);
        p_.begin(&image_);
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setRenderHint(QPainter::TextAntialiasing, true);
        p_.translate(0.5, 0.5);  // integer coordinates hit pixel centres
        symFont_ = QFont(QStringLiteral("DejaVu Sans"));
        symFont_.setPixelSize(12);
        symFont_.setItalic(true);
        subFont_ = QFont(QStringLiteral("DejaVu Sans"));
        subFont_.setPixelSize(9);
        drawStrip();
        drawAxisMark();
    }

    QImage finish() {
        p_.end();
        return image_;
    }

    // --- primitives -------------------------------------------------------

    void line(QPointF a, QPointF b, double width = 1.0) {
        p_.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        p_.drawLine(a, b);
    }

    // Dash-dot line; the pattern is symmetric about the midpoint, with a dash
    // on the midpoint (so crossing centre lines cross on dashes).
    void dashDot(QPointF a, QPointF b) {
        const QPointF mid = (a + b) / 2;
        const double half = std::hypot(b.x() - a.x(), b.y() - a.y()) / 2;
        if (half <= 0) return;
        const QPointF u = unit(b - a);
        const double dash = 10, gap = 2, dot = 1.5;
        p_.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap));
        for (int sign : {-1, 1}) {
            // Segments along one half, measured from the midpoint.
            std::vector<std::pair<double, double>> segs;
            double s = 0;
            segs.push_back({0, dash / 2});
            s = dash / 2;
            while (s < half) {
                s += gap;
                segs.push_back({s, s + dot});
                s += dot + gap;
                segs.push_back({s, s + dash});
                s += dash;
            }
            for (auto [s0, s1] : segs) {
                if (s0 >= half) break;
                s1 = std::min(s1, half);
                p_.drawLine(mid + u * (sign * s0), mid + u * (sign * s1));
            }
        }
    }

    void hole(QPointF c) {
        p_.setPen(QPen(Qt::black, 1.5));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(c, kHoleR, kHoleR);
        const double arm = kHoleR + 4;
        dashDot(c - QPointF(arm, 0), c + QPointF(arm, 0));
        dashDot(c - QPointF(0, arm), c + QPointF(0, arm));
    }

    void holes(const std::vector<QPointF>& cs) {
        for (const QPointF& c : cs) hole(c);
    }

    // Filled arrowhead with its tip at `tip`, pointing along `dir`.
    void arrow(QPointF tip, QPointF dir) {
        const QPointF u = unit(dir);
        const QPointF n(-u.y(), u.x());
        const double len = 6, w = 2;
        QPolygonF tri;
        tri << tip << tip - u * len + n * w << tip - u * len - n * w;
        p_.setPen(Qt::NoPen);
        p_.setBrush(Qt::black);
        p_.drawPolygon(tri);
        p_.setBrush(Qt::NoBrush);
    }

    // Label such as "a", "t1", "b22": an italic letter with the digits as a
    // subscript. `anchor` is placed according to `align` (one horizontal and
    // one vertical Qt::Alignment flag) against the label's box.
    void label(const QString& text, QPointF anchor, Qt::Alignment align) {
        const QString head = text.left(1);
        const QString sub = text.mid(1);
        const QFontMetricsF fm(symFont_), sm(subFont_);
        const double wHead = fm.horizontalAdvance(head);
        const double wSub = sub.isEmpty() ? 0 : sm.horizontalAdvance(sub) + 0.5;
        const double w = wHead + wSub;
        const double capH = fm.xHeight();  // box height: the letter's x-height
        const double subDrop = 3;
        // Box: from the top of the x-height to the baseline (+ subscript drop).
        const double h = capH + (sub.isEmpty() ? 0 : subDrop);
        double x = anchor.x(), y = anchor.y();
        if (align & Qt::AlignHCenter)
            x -= w / 2;
        else if (align & Qt::AlignRight)
            x -= w;
        if (align & Qt::AlignVCenter)
            y -= h / 2;
        else if (align & Qt::AlignBottom)
            y -= h;
        const double baseline = y + capH;
        p_.setPen(Qt::black);
        p_.setFont(symFont_);
        p_.drawText(QPointF(x, baseline), head);
        if (!sub.isEmpty()) {
            p_.setFont(subFont_);
            p_.drawText(QPointF(x + wHead + 0.5, baseline + subDrop), sub);
        }
    }

    // Horizontal dimension between x1 and x2 on the line y. Extension lines
    // run from (x1, from1) and (x2, from2) to just past the dimension line;
    // NAN skips an extension line. The label sits above the line (or below,
    // if `below`), centred at the middle shifted by `shift`.
    void dimH(double x1, double x2, double y, const QString& text, double from1, double from2,
              bool below = false, double shift = 0) {
        extension(QPointF(x1, from1), QPointF(x1, y));
        extension(QPointF(x2, from2), QPointF(x2, y));
        dimLine(QPointF(x1, y), QPointF(x2, y));
        const QPointF mid((x1 + x2) / 2 + shift, y);
        if (below)
            label(text, mid + QPointF(0, 3), Qt::AlignHCenter | Qt::AlignTop);
        else
            label(text, mid - QPointF(0, 3), Qt::AlignHCenter | Qt::AlignBottom);
    }

    // Vertical dimension between y1 and y2 on the line x; the label sits to
    // the right of the line (or to the left, if `left`).
    void dimV(double y1, double y2, double x, const QString& text, double from1, double from2,
              bool left = false, double shift = 0) {
        extension(QPointF(from1, y1), QPointF(x, y1));
        extension(QPointF(from2, y2), QPointF(x, y2));
        dimLine(QPointF(x, y1), QPointF(x, y2));
        const QPointF mid(x, (y1 + y2) / 2 + shift);
        if (left)
            label(text, mid - QPointF(3, 0), Qt::AlignRight | Qt::AlignVCenter);
        else
            label(text, mid + QPointF(3, 0), Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Diameter of the hole at c: a line through the hole along `dir`, arrows
    // outside the hole pointing at its rim, a leader on to a shelf that
    // carries the label "d". `shelf` is +1 (to the right) or -1.
    void diameter(QPointF c, QPointF dir, double leader, int shelf) {
        const QPointF u = unit(dir);
        const QPointF far = c + u * (kHoleR + leader);
        line(c - u * (kHoleR + 8), far);
        arrow(c + u * kHoleR, -u);
        arrow(c - u * kHoleR, u);
        const QPointF end = far + QPointF(shelf * 11, 0);
        line(far, end);
        label(QStringLiteral("d"), (far + end) / 2 - QPointF(0, 2),
              Qt::AlignHCenter | Qt::AlignBottom);
    }

private:
    void extension(QPointF from, QPointF to) {
        if (std::isnan(from.x()) || std::isnan(from.y())) return;
        const QPointF d = to - from;
        const double len = std::hypot(d.x(), d.y());
        if (len < 1) return;
        const QPointF u = d / len;
        line(from + u * 2, to + u * 3);
    }

    void dimLine(QPointF a, QPointF b) {
        const QPointF u = unit(b - a);
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (len >= 16) {
            line(a, b);
            arrow(a, -u);
            arrow(b, u);
        } else {  // too short for arrows inside: put them outside
            line(a - u * 9, b + u * 9);
            arrow(a, u);
            arrow(b, -u);
        }
    }

    // A wavy break line from a to b.
    void breakLine(QPointF a, QPointF b) {
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        const QPointF u = d / len, n(-u.y(), u.x());
        QPainterPath path(a);
        const int steps = int(len / 2);
        for (int i = 1; i <= steps; ++i) {
            const double s = len * i / steps;
            const double off = 1.6 * std::sin(s / len * 2 * M_PI * std::round(len / 28));
            path.lineTo(a + u * s + n * off);
        }
        p_.setPen(QPen(Qt::black, 0.9));
        p_.drawPath(path);
    }

    void drawStrip() {
        breakLine(QPointF(kStripL, kStripT), QPointF(kStripR, kStripT));
        breakLine(QPointF(kStripL, kStripB), QPointF(kStripR, kStripB));
        breakLine(QPointF(kStripL, kStripT), QPointF(kStripL, kStripB));
        breakLine(QPointF(kStripR, kStripT), QPointF(kStripR, kStripB));
    }

    // Drum pictogram below the strip: a horizontal cylinder with its axis
    // (dash-dotted, arrow to the right) - the axis direction of the strip.
    void drawAxisMark() {
        const double cy = 173.5, ry = 7, rx = 3, x0 = 70, x1 = 110;
        p_.setPen(QPen(Qt::black, 1.0));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(QPointF(x0, cy), rx, ry);
        QPainterPath rightEnd;
        rightEnd.moveTo(x1, cy - ry);
        rightEnd.arcTo(QRectF(x1 - rx, cy - ry, 2 * rx, 2 * ry), 90, -180);
        p_.drawPath(rightEnd);
        p_.drawLine(QPointF(x0, cy - ry), QPointF(x1, cy - ry));
        p_.drawLine(QPointF(x0, cy + ry), QPointF(x1, cy + ry));
        dashDot(QPointF(54, cy), QPointF(126, cy));
        line(QPointF(126, cy), QPointF(132, cy));
        arrow(QPointF(134, cy), QPointF(1, 0));
    }

    QImage image_;
    QPainter p_;
    QFont symFont_, subFont_;
};

constexpr double kNone = NAN;

// Row centre line across the strip (horizontal, at y).
void rowLineH(Sketch& s, double y) { s.dashDot(QPointF(kStripL + 3, y), QPointF(kStripR - 3, y)); }
// Row centre line across the strip (vertical, at x).
void rowLineV(Sketch& s, double x) { s.dashDot(QPointF(x, kStripT + 3), QPointF(x, kStripB - 3)); }

// 1a: oblique row with equal pitches; a along the axis, b around the
// circumference (the pitch is the hypotenuse), d.
QImage pic1a() {
    Sketch s;
    const std::vector<QPointF> c{{36, 130}, {86, 90}, {136, 50}};
    s.dashDot(QPointF(14, 147.6), QPointF(164, 27.6));
    s.holes(c);
    s.dimH(c[0].x(), c[1].x(), 150, QStringLiteral("a"), c[0].y() + kHoleR, c[1].y() + kHoleR);
    s.dimV(c[1].y(), c[2].y(), 164, QStringLiteral("b"), c[1].x() + kHoleR, c[2].x() + kHoleR,
           true);
    s.diameter(c[0], QPointF(-1, -1), 12, -1);
    return s.finish();
}

// 2_1: longitudinal row with different pitches t1, t2, t3; d.
QImage pic2_1() {
    Sketch s;
    const double y = 92;
    const std::vector<QPointF> c{{22, y}, {60, y}, {114, y}, {158, y}};
    rowLineH(s, y);
    s.holes(c);
    const double dy = 56, from = y - kHoleR;
    s.dimH(c[0].x(), c[1].x(), dy, QStringLiteral("t1"), from, from);
    s.dimH(c[1].x(), c[2].x(), dy, QStringLiteral("t2"), from, from);
    s.dimH(c[2].x(), c[3].x(), dy, QStringLiteral("t3"), from, from);
    s.diameter(c[2], QPointF(1, 1), 16, 1);
    return s.finish();
}

// 2_2: transverse row with different pitches t1, t2, t3; d.
QImage pic2_2() {
    Sketch s;
    const double x = 78;
    const std::vector<QPointF> c{{x, 20}, {x, 56}, {x, 108}, {x, 144}};
    rowLineV(s, x);
    s.holes(c);
    const double dx = 124, from = x + kHoleR;
    s.dimV(c[0].y(), c[1].y(), dx, QStringLiteral("t1"), from, from);
    s.dimV(c[1].y(), c[2].y(), dx, QStringLiteral("t2"), from, from);
    s.dimV(c[2].y(), c[3].y(), dx, QStringLiteral("t3"), from, from);
    s.diameter(c[1], QPointF(-1, 1), 16, -1);
    return s.finish();
}

// 2_3: oblique row with different pitches; the pitch components a1, a2, a3
// along the axis and b1, b2, b3 around the circumference; d.
QImage pic2_3() {
    Sketch s;
    const std::vector<QPointF> c{{22, 134}, {60, 108}, {108, 66}, {142, 30}};
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        const QPointF u = unit(c[i + 1] - c[i]);
        const QPointF a = i == 0 ? c[i] - u * 12 : c[i];
        const QPointF b = i + 2 == c.size() ? c[i + 1] + u * 12 : c[i + 1];
        s.dashDot(a, b);
    }
    s.holes(c);
    const double dy = 150;
    s.dimH(c[0].x(), c[1].x(), dy, QStringLiteral("a1"), c[0].y() + kHoleR, c[1].y() + kHoleR);
    s.dimH(c[1].x(), c[2].x(), dy, QStringLiteral("a2"), kNone, c[2].y() + kHoleR);
    s.dimH(c[2].x(), c[3].x(), dy, QStringLiteral("a3"), kNone, c[3].y() + kHoleR);
    const double dx = 166;
    s.dimV(c[0].y(), c[1].y(), dx, QStringLiteral("b1"), c[0].x() + kHoleR, c[1].x() + kHoleR,
           true);
    s.dimV(c[1].y(), c[2].y(), dx, QStringLiteral("b2"), kNone, c[2].x() + kHoleR, true);
    s.dimV(c[2].y(), c[3].y(), dx, QStringLiteral("b3"), kNone, c[3].x() + kHoleR, true);
    s.diameter(c[1], QPointF(-1, -1), 12, -1);
    return s.finish();
}

// 3_1: longitudinal zigzag row, uniform: t pitch along each line of the row,
// a axial offset between neighbouring holes of the two lines, b distance
// between the lines; d.
QImage pic3_1() {
    Sketch s;
    const double y1 = 62, y2 = 112;
    const std::vector<QPointF> up{{30, y1}, {94, y1}, {158, y1}};
    const std::vector<QPointF> lo{{62, y2}, {126, y2}};
    rowLineH(s, y1);
    rowLineH(s, y2);
    s.dashDot(up[0], lo[0]);
    s.dashDot(lo[0], up[1]);
    s.dashDot(up[1], lo[1]);
    s.dashDot(lo[1], up[2]);
    s.holes(up);
    s.holes(lo);
    s.dimH(up[0].x(), up[1].x(), 30, QStringLiteral("t"), y1 - kHoleR, y1 - kHoleR);
    s.dimH(lo[0].x(), up[1].x(), 138, QStringLiteral("a"), y2 + kHoleR, y1 + kHoleR);
    s.dimV(y1, y2, 13, QStringLiteral("b"), up[0].x() - kHoleR, lo[0].x() - kHoleR);
    s.diameter(lo[1], QPointF(1, 1), 12, 1);
    return s.finish();
}

// 3_2: transverse zigzag row, uniform: t pitch along each line (around the
// circumference), b circumferential offset between neighbouring holes of the
// two lines, a distance between the lines (along the axis); d.
QImage pic3_2() {
    Sketch s;
    const double x1 = 60, x2 = 110;
    const std::vector<QPointF> l1{{x1, 26}, {x1, 86}, {x1, 146}};
    const std::vector<QPointF> l2{{x2, 56}, {x2, 116}};
    rowLineV(s, x1);
    rowLineV(s, x2);
    s.dashDot(l1[0], l2[0]);
    s.dashDot(l2[0], l1[1]);
    s.dashDot(l1[1], l2[1]);
    s.dashDot(l2[1], l1[2]);
    s.holes(l1);
    s.holes(l2);
    s.dimV(l1[0].y(), l1[1].y(), 24, QStringLiteral("t"), x1 - kHoleR, x1 - kHoleR);
    s.dimV(l2[0].y(), l1[1].y(), 152, QStringLiteral("b"), x2 + kHoleR, x1 + kHoleR);
    s.dimH(x1, x2, 134, QStringLiteral("a"), kNone, l2[1].y() + kHoleR, false, 0);
    s.diameter(l2[0], QPointF(1, -1), 12, 1);
    return s.finish();
}

// 4_1: longitudinal zigzag row, non-uniform: pitches a11, a12 along line 1,
// a21, a22 along line 2, axial shift t1 of line 2 against line 1, distance
// t2 between the lines; d.
QImage pic4_1() {
    Sketch s;
    const double y1 = 62, y2 = 112;
    const std::vector<QPointF> up{{20, y1}, {70, y1}, {130, y1}};
    const std::vector<QPointF> lo{{46, y2}, {100, y2}, {158, y2}};
    rowLineH(s, y1);
    rowLineH(s, y2);
    for (size_t i = 0; i < up.size(); ++i) {
        s.dashDot(up[i], lo[i]);
        if (i + 1 < up.size()) s.dashDot(lo[i], up[i + 1]);
    }
    s.holes(up);
    s.holes(lo);
    const double f1 = y1 - kHoleR, f2 = y2 + kHoleR;
    s.dimH(up[0].x(), up[1].x(), 30, QStringLiteral("a11"), f1, f1);
    s.dimH(up[1].x(), up[2].x(), 30, QStringLiteral("a12"), f1, f1);
    s.dimH(up[0].x(), lo[0].x(), 142, QStringLiteral("t1"), y1 + kHoleR, f2, true);
    s.dimH(lo[0].x(), lo[1].x(), 142, QStringLiteral("a21"), kNone, f2, true);
    s.dimH(lo[1].x(), lo[2].x(), 142, QStringLiteral("a22"), kNone, f2, true);
    s.dimV(y1, y2, 171, QStringLiteral("t2"), kNone, kNone, true);
    s.diameter(up[2], QPointF(1, -1), 10, 1);
    return s.finish();
}

// 4_2: transverse zigzag row, non-uniform: pitches b11, b12 along line 1,
// b21, b22 along line 2 (around the circumference), circumferential shift t1
// of line 2 against line 1, distance t2 between the lines; d.
QImage pic4_2() {
    Sketch s;
    const double x1 = 62, x2 = 112;
    const std::vector<QPointF> l1{{x1, 26}, {x1, 70}, {x1, 122}};
    const std::vector<QPointF> l2{{x2, 46}, {x2, 94}, {x2, 146}};
    rowLineV(s, x1);
    rowLineV(s, x2);
    for (size_t i = 0; i < l1.size(); ++i) {
        s.dashDot(l1[i], l2[i]);
        if (i + 1 < l1.size()) s.dashDot(l2[i], l1[i + 1]);
    }
    s.holes(l1);
    s.holes(l2);
    const double f1 = x1 - kHoleR, f2 = x2 + kHoleR;
    s.dimV(l1[0].y(), l1[1].y(), 26, QStringLiteral("b11"), f1, f1, true);
    s.dimV(l1[1].y(), l1[2].y(), 26, QStringLiteral("b12"), f1, f1, true);
    s.dimV(l1[0].y(), l2[0].y(), 150, QStringLiteral("t1"), x1 + kHoleR, f2);
    s.dimV(l2[0].y(), l2[1].y(), 150, QStringLiteral("b21"), kNone, f2);
    s.dimV(l2[1].y(), l2[2].y(), 150, QStringLiteral("b22"), kNone, f2);
    s.dimH(x1, x2, 12, QStringLiteral("t2"), l1[0].y() - kHoleR, l2[0].y() - kHoleR, true);
    s.diameter(l1[2], QPointF(-1, 1), 10, -1);
    return s.finish();
}

// 6: field with sawtooth arrangement: lines of holes with pitch t, every
// other line shifted along the axis by a (not half the pitch, so the holes
// of neighbouring lines form a sawtooth), distance b between the lines; d.
QImage pic6() {
    Sketch s;
    const double t = 60, a = 20;
    const std::vector<double> ys{34, 84, 134};
    std::vector<std::vector<QPointF>> lines;
    for (size_t j = 0; j < ys.size(); ++j) {
        std::vector<QPointF> l;
        for (int i = 0; i < 3; ++i) l.push_back(QPointF(22 + i * t + (j % 2 ? a : 0), ys[j]));
        lines.push_back(l);
    }
    for (double y : ys) rowLineH(s, y);
    // The sawtooth of the first two lines.
    for (size_t i = 0; i < 3; ++i) {
        s.dashDot(lines[0][i], lines[1][i]);
        if (i + 1 < 3) s.dashDot(lines[1][i], lines[0][i + 1]);
    }
    for (const auto& l : lines) s.holes(l);
    s.dimH(lines[0][0].x(), lines[0][1].x(), 16, QStringLiteral("t"), ys[0] - kHoleR,
           ys[0] - kHoleR);
    s.dimH(lines[2][1].x(), lines[1][1].x(), 109, QStringLiteral("a"), ys[2] - kHoleR,
           ys[1] + kHoleR);
    s.dimV(ys[1], ys[2], 122, QStringLiteral("b"), kNone, kNone);
    s.diameter(lines[2][2], QPointF(1, 1), 8, 1);
    return s.finish();
}

// 5: in-line (corridor) field, non-uniform: axial pitches t1, t2,
// circumferential pitches t3, t4; d.
QImage pic5() {
    Sketch s;
    const std::vector<double> xs{30, 74, 130}, ys{36, 84, 140};
    for (double y : ys) rowLineH(s, y);
    for (double x : xs) rowLineV(s, x);
    for (double y : ys)
        for (double x : xs) s.hole(QPointF(x, y));
    const double fy = ys[0] - kHoleR;
    s.dimH(xs[0], xs[1], 20, QStringLiteral("t1"), fy, fy);
    s.dimH(xs[1], xs[2], 20, QStringLiteral("t2"), fy, fy);
    const double fx = xs[2] + kHoleR;
    s.dimV(ys[0], ys[1], 160 - 6, QStringLiteral("t3"), fx, fx, true);
    s.dimV(ys[1], ys[2], 160 - 6, QStringLiteral("t4"), fx, fx, true);
    s.diameter(QPointF(xs[1], ys[1]), QPointF(1, -1), 10, 1);
    return s.finish();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QString outDir, pngDir;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--png") && i + 1 < args.size())
            pngDir = args[++i];
        else if (outDir.isEmpty())
            outDir = args[i];
        else {
            std::fprintf(stderr, "usage: veltra-make-pictures OUTPUT_DIR [--png PNG_DIR]\n");
            return 2;
        }
    }
    if (outDir.isEmpty()) {
        std::fprintf(stderr, "usage: veltra-make-pictures OUTPUT_DIR [--png PNG_DIR]\n");
        return 2;
    }
    QDir().mkpath(outDir);
    if (!pngDir.isEmpty()) QDir().mkpath(pngDir);

    const std::vector<std::pair<const char*, std::function<QImage()>>> pictures{
        {"1a", pic1a},   {"2_1", pic2_1}, {"2_2", pic2_2}, {"2_3", pic2_3}, {"3_1", pic3_1},
        {"3_2", pic3_2}, {"4_1", pic4_1}, {"4_2", pic4_2}, {"5", pic5},     {"6", pic6},
    };
    int rc = 0;
    for (const auto& [name, draw] : pictures) {
        const QImage img = draw().convertToFormat(QImage::Format_RGB888);
        const QString bmp = QDir(outDir).filePath(QString::fromLatin1(name) + ".bmp");
        if (!img.save(bmp, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(bmp));
            rc = 1;
        }
        if (!pngDir.isEmpty()) {
            const QString png = QDir(pngDir).filePath(QString::fromLatin1(name) + ".png");
            if (!img.save(png, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
                rc = 1;
            }
        }
    }
    return rc;
}
