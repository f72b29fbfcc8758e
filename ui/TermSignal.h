#pragma once
// Ending the program from outside: SIGTERM (a shutdown, `kill`) and SIGINT
// close the main window the way the user does, so that everything the
// program keeps at exit is written. The signal handler only writes a byte
// into a pipe; the event loop reads it and runs `onSignal`. On Windows there
// are no such signals and this does nothing.
//
// The installer must not replace the files of a running program: on Windows
// the program holds a named mutex (kRunningMark) from its start to its end,
// which the installer and the uninstaller ask about and then ask the user to
// close Veltra (packaging/windows/veltra.nsi). Elsewhere nothing.
#include <functional>

namespace veltra::ui {

void WatchTermSignals(std::function<void()> onSignal);

inline constexpr const wchar_t *kRunningMark = L"Global\\VeltraRunning";
void MarkRunning();

}  // namespace veltra::ui
