#pragma once
// Ending the program from outside: SIGTERM (a shutdown, `kill`) and SIGINT
// close the main window the way the user does, so that everything the
// program keeps at exit is written. The signal handler only writes a byte
// into a pipe; the event loop reads it and runs `onSignal`. On Windows there
// are no such signals and this does nothing.
#include <functional>

namespace veltra::ui {

void WatchTermSignals(std::function<void()> onSignal);

}  // namespace veltra::ui
