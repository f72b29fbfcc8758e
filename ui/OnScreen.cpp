#include "ui/OnScreen.h"

#include <QWidget>
#include <algorithm>

#include "core/Placement.h"

namespace veltra::ui {

namespace {
QMargins g_frame(1, 24, 1, 1);
}  // namespace

QMargins WindowFrame() { return g_frame; }

Rect OuterAt(const QWidget &w, const QPoint &pos) {
    return {pos.x(), pos.y(), w.width() + g_frame.left() + g_frame.right(),
            w.height() + g_frame.top() + g_frame.bottom()};
}

void FitShownWindow(QWidget &w, const std::vector<Rect> &screens, bool move) {
    if (!w.isVisible() || w.isMinimized()) return;
    const QRect fg = w.frameGeometry(), g = w.geometry();
    const QMargins m(g.left() - fg.left(), g.top() - fg.top(), fg.right() - g.right(),
                     fg.bottom() - g.bottom());
    if (m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m != QMargins())
        g_frame = m;
    if (!move || screens.empty()) return;
    const Rect outer{fg.x(), fg.y(), fg.width(), fg.height()};
    const Rect r = FitOnScreen(outer, screens);
    if (r.x != outer.x || r.y != outer.y) w.move(r.x, r.y);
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
