// Start-up of the real program: the same steps as ui/main.cpp (all seven
// windows and their views), ending at the first paint of the main window.
// Run it in a ready working directory.
#include <QApplication>
#include <QLocale>

#include "app/App.h"
#include "bench/StartupClock.h"
#include "ui/AppView.h"
#include "ui/FormView.h"
#include "ui/QtServices.h"

int main(int argc, char *argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltra"));
    QApplication::setQuitOnLastWindowClosed(false);
    veltra::ui::SetupApplicationLook();

    const char sep = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    veltra::ui::QtServices services;
    veltra::App app(services, sep);
    app.ctx.quit = [] { QApplication::quit(); };
    app.start();
    veltra::ui::AppView view(app, true);
    veltra::ui::FormView *main = view.view("Form1");
    if (!main) return 1;
    startup::FirstPaint watch(main);
    return QApplication::exec();
}
