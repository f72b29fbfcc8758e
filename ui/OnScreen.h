#pragma once
// Windows of the program on the desktop: the frame the window manager puts
// around them and the screen rule of core/Placement applied to real widgets.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <vector>

#include "core/Controls.h"

class QWidget;

namespace veltra::ui {

// The frame around a top-level window: guessed until a window has been shown,
// then as the window manager drew it.
QMargins WindowFrame();
// The window with its frame as it is on screen, in desktop pixels. On Windows
// it is read from the system (under Wine Qt's frame margins can lack the
// borders, and at 125 or 150 % each is rounded down to whole pixels of Qt's).
QRect FrameOf(const QWidget &w);
// The window at pos with its frame, in desktop pixels.
Rect OuterAt(const QWidget &w, const QPoint &pos);
// Learns the frame from a window on screen and moves it, when it still does not
// fit (its frame larger than guessed), the rest of the way onto its screen.
void FitShownWindow(QWidget &w, const std::vector<Rect> &screens, bool move = true);
// Places a resizable window of the program's own (one with no designed place)
// before it is first shown: as large as it asks but no larger than the
// available area of the screen at near, centred there, and then wholly on the
// screen by the rule every window follows.
void PlaceNewWindow(QWidget &w, const std::vector<Rect> &screens, const QPoint &near);

}  // namespace veltra::ui
