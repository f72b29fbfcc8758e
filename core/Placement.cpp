#include "core/Placement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace veltra {

namespace {

long long Overlap(const Rect &a, const Rect &b) {
    const long long w = std::min<long long>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min<long long>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Distance between two rectangles along one axis (0 when they overlap there).
long long Gap(long long a0, long long a1, long long b0, long long b1) {
    if (a1 <= b0) return b0 - a1;
    if (b1 <= a0) return a0 - b1;
    return 0;
}

// The start of a span of length len moved the least into [lo, lo + room).
int FitSpan(int start, int len, int lo, int room) {
    if (len >= room || start < lo) return lo;
    if (static_cast<long long>(start) + len > static_cast<long long>(lo) + room)
        return lo + room - len;
    return start;
}

}  // namespace

int ScreenOf(const Rect &window, const std::vector<Rect> &screens) {
    int best = -1;
    long long bestArea = 0;
    for (size_t i = 0; i < screens.size(); ++i) {
        const long long a = Overlap(window, screens[i]);
        if (a > bestArea) {
            bestArea = a;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) return best;
    long long bestDist = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < screens.size(); ++i) {
        const Rect &s = screens[i];
        const long long dx = Gap(window.x, static_cast<long long>(window.x) + window.w, s.x,
                                 static_cast<long long>(s.x) + s.w);
        const long long dy = Gap(window.y, static_cast<long long>(window.y) + window.h, s.y,
                                 static_cast<long long>(s.y) + s.h);
        const long long d = dx * dx + dy * dy;
        if (d < bestDist) {
            bestDist = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Rect FitOnScreen(const Rect &window, const std::vector<Rect> &screens) {
    const int i = ScreenOf(window, screens);
    if (i < 0) return window;
    const Rect &s = screens[static_cast<size_t>(i)];
    Rect r = window;
    r.x = FitSpan(window.x, window.w, s.x, s.w);
    r.y = FitSpan(window.y, window.h, s.y, s.h);
    return r;
}

bool TitleBarOnScreen(const Rect &window, int titleHeight, const std::vector<Rect> &screens) {
    const Rect bar{window.x, window.y, window.w, std::max(titleHeight, 1)};
    for (const Rect &s : screens)
        if (Overlap(bar, s) > 0) return true;
    return false;
}

}  // namespace veltra
