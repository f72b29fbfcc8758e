#include "ui/TermSignal.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#else
#include <windows.h>
#endif

namespace veltra::ui {

#ifndef _WIN32

namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void WatchTermSignals(std::function<void()> onSignal) {
    if (g_pipe[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0) return;
    // Owned by the application, so it goes with it at exit.
    auto *notifier =
        new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, onSignal = std::move(onSignal)] {
                         char byte;
                         [[maybe_unused]] const ssize_t n = ::read(g_pipe[0], &byte, 1);
                         notifier->setEnabled(false);  // once is enough
                         onSignal();
                     });
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
}

void MarkRunning() {}

#else

void WatchTermSignals(std::function<void()>) {}

void MarkRunning() {
    // Held until the process ends: the system lets go of it then.
    static const HANDLE mark = ::CreateMutexW(nullptr, FALSE, kRunningMark);
    (void)mark;
}

#endif

}  // namespace veltra::ui
