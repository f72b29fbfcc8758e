// Start-up of the real program: the same steps as ui/main.cpp (one program
// per folder, all seven windows and the views shown at start), ending at the first paint of the
// main window. Run it in a ready working directory.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "app/App.h"
#include "bench/StartupClock.h"
#include "core/FileSystem.h"
#include "ui/AppView.h"
#include "ui/FormView.h"
#include "ui/QtServices.h"
#include "ui/SingleInstance.h"

namespace {
// With VELTRA_STARTUP_PHASES set, the time of each start-up step goes to stderr.
void Phase(const char *name) {
    static long long last = startup::kConstructedNs;
    if (!std::getenv("VELTRA_STARTUP_PHASES")) return;
    const long long now = startup::NowNs();
    std::fprintf(stderr, "%-28s %8.2f ms\n", name, (now - last) / 1e6);
    last = now;
}
}  // namespace

int main(int argc, char *argv[]) {
    Phase("static initialisation");
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltra"));
    QApplication::setQuitOnLastWindowClosed(false);
    veltra::ui::SetupApplicationLook();
    Phase("QApplication and look");
    // Asks for a program already running in the folder, as every start does.
    veltra::ui::SingleInstance instance(veltra::WorkingFolder());
    if (instance.handOver({})) return 1;
    Phase("one program per folder");

    const char sep = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    veltra::ui::QtServices services;
    veltra::App app(services, sep);
    app.ctx.quit = [] { QApplication::quit(); };
    app.start();
    Phase("App::start (models)");
    veltra::ui::AppView view(app, true);
    Phase("AppView (all views)");
    veltra::ui::FormView *main = view.view("Form1");
    if (!main) return 1;
    startup::FirstPaint watch(main, [] { Phase("show to first paint"); });
    return QApplication::exec();
}
