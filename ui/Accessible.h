#pragma once
// What screen readers (AT-SPI, UI Automation) are told of the program's own
// kinds of widget where the toolkit's description would mislead.

namespace veltra::ui {

// A window is a window (a frame named by its title), a radio button a radio
// button (the toolkit calls one that is not exclusive by itself a check box,
// and the windows' models keep the exclusion), a list named by its caption
// (the toolkit's says its current text). Once, after the application.
void InstallAccessibility();

}  // namespace veltra::ui
