#pragma once
// Where a window opens on the desktop: plain rectangle geometry, in the
// desktop's pixels, given the available areas of the screens (the screen less
// its task bars and panels).
#include <vector>

#include "core/Controls.h"

namespace veltra {

// The screen a window belongs to: the one holding the largest part of it, or,
// when it is on none, the one nearest to it. -1 when there are no screens.
int ScreenOf(const Rect &window, const std::vector<Rect> &screens);

// The window moved the least distance that brings it wholly inside the
// available area of its screen; when it is larger than that area, its top-left
// corner goes to the area's top-left corner in that direction. A window that
// already fits, or a desktop without screens, leaves the rectangle as it is.
Rect FitOnScreen(const Rect &window, const std::vector<Rect> &screens);

// Whether any part of the window's title bar (the top titleHeight pixels of
// its outer rectangle) lies on a screen, so that the user can take hold of it.
bool TitleBarOnScreen(const Rect &window, int titleHeight, const std::vector<Rect> &screens);

}  // namespace veltra
