#pragma once
// Start-up measurement shared by the two start-up programs: the time from the
// launch of the process to the first paint of its main window, and the peak
// resident set size at that moment.
//
// The launch time comes from the environment variable VELTRA_LAUNCH_NS (the
// wall clock in nanoseconds, taken by the script right before it starts the
// program, so the loading of the shared libraries counts); without it, the
// clock read by a global constructor of the program stands in.
#ifdef _WIN32
#include <windows.h>
// windows.h first
#include <psapi.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace startup {

inline long long NowNs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The peak resident set (Windows: the peak working set) so far, in kB.
inline long PeakRssKb() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS pmc{};
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc)) return 0;
    return static_cast<long>(pmc.PeakWorkingSetSize / 1024);
#else
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
#endif
}

// The processor time the process has used so far (user and system), in ms:
// on a machine busy with other work it varies far less than the wall clock.
inline double CpuMs() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto ms = [](const FILETIME &t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
#else
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
           (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
#endif
}

// Read as early as the program can: during static initialisation.
inline const long long kConstructedNs = NowNs();

// Prints "startup_ms=... main_ms=... rss_kb=... cpu_ms=..." and ends the process at the
// first paint of the watched window.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window, std::function<void()> before = {})
        : window_(window), before_(std::move(before)) {
        // Any paint inside the window counts: a window whose contents sit in
        // a scroll area may never paint its own background.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        const auto *widget =
            e->type() == QEvent::Paint ? qobject_cast<QWidget *>(watched) : nullptr;
        if (widget && widget->window() == window_) {
            const long long now = NowNs();
            if (before_) before_();
            long long launch = kConstructedNs;
            if (const char *env = std::getenv("VELTRA_LAUNCH_NS")) launch = std::atoll(env);
            std::printf("startup_ms=%.2f main_ms=%.2f rss_kb=%ld cpu_ms=%.2f\n",
                        (now - launch) / 1e6, (now - kConstructedNs) / 1e6, PeakRssKb(), CpuMs());
            std::fflush(stdout);
            // The shutdown of the program is not part of its start-up.
            std::_Exit(0);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget *window_;
    std::function<void()> before_;
};

}  // namespace startup
