#include "ui/OnScreen.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#ifdef _WIN32
#include <windows.h>
#undef near  // windows.h has it for old 16-bit pointers
#endif

#include "core/Placement.h"

namespace veltra::ui {

namespace {
QMargins g_frame(1, 24, 1, 1);
}  // namespace

QMargins WindowFrame() { return g_frame; }

QRect FrameOf(const QWidget &w) {
#ifdef _WIN32
    if (w.isWindow() && w.testAttribute(Qt::WA_WState_Created)) {
        const auto hwnd = reinterpret_cast<HWND>(w.winId());
        RECT outer, client;
        POINT origin{0, 0};
        if (GetWindowRect(hwnd, &outer) && GetClientRect(hwnd, &client) &&
            ClientToScreen(hwnd, &origin)) {
            // The borders in the system's pixels, as whole pixels of Qt's,
            // rounded up so that none of the border is left out.
            const double ratio = w.devicePixelRatioF() > 0 ? w.devicePixelRatioF() : 1.0;
            const auto up = [ratio](long px) {
                return px > 0 ? static_cast<int>(std::ceil(static_cast<double>(px) / ratio - 1e-6))
                              : 0;
            };
            const QMargins m(up(origin.x - outer.left), up(origin.y - outer.top),
                             up(outer.right - origin.x - client.right),
                             up(outer.bottom - origin.y - client.bottom));
            return w.geometry().marginsAdded(m);
        }
    }
#endif
    return w.frameGeometry();
}

Rect OuterAt(const QWidget &w, const QPoint &pos) {
    return {pos.x(), pos.y(), w.width() + g_frame.left() + g_frame.right(),
            w.height() + g_frame.top() + g_frame.bottom()};
}

void FitShownWindow(QWidget &w, const std::vector<Rect> &screens, bool move) {
    if (!w.isVisible() || w.isMinimized()) return;
    const QRect fg = FrameOf(w), g = w.geometry();
    const QMargins m(g.left() - fg.left(), g.top() - fg.top(), fg.right() - g.right(),
                     fg.bottom() - g.bottom());
    if (m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m != QMargins())
        g_frame = m;
    if (!move || screens.empty()) return;
    const Rect outer{fg.x(), fg.y(), fg.width(), fg.height()};
    const Rect r = FitOnScreen(outer, screens);
    // By the distance: Qt's own frame may be narrower than the system's.
    if (r.x != outer.x || r.y != outer.y) w.move(w.pos() + QPoint(r.x - outer.x, r.y - outer.y));
}

void PlaceNewWindow(QWidget &w, const std::vector<Rect> &screens, const QPoint &near) {
    if (screens.empty()) return;
    const int i = ScreenOf({near.x(), near.y(), 1, 1}, screens);
    const Rect &s = screens[static_cast<size_t>(i)];
    const int fw = g_frame.left() + g_frame.right(), fh = g_frame.top() + g_frame.bottom();
    const int width = std::max(std::min(w.width(), s.w - fw), w.minimumWidth());
    const int height = std::max(std::min(w.height(), s.h - fh), w.minimumHeight());
    if (width != w.width() || height != w.height()) w.resize(width, height);
    const QPoint centred(s.x + (s.w - width - fw) / 2, s.y + (s.h - height - fh) / 2);
    const Rect r = FitOnScreen(OuterAt(w, centred), screens);
    w.move(r.x, r.y);
}

}  // namespace veltra::ui
