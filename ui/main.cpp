// Veltra: the program body.
#include <QApplication>
#include <QLocale>

#include "app/App.h"
#include "ui/AppView.h"
#include "ui/QtServices.h"

int main(int argc, char *argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltra"));
    QApplication::setQuitOnLastWindowClosed(false);
    veltra::ui::SetupApplicationLook();

    // The decimal separator comes from the user's locale; a locale without a
    // comma gives the point.
    const char sep = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    veltra::ui::QtServices services;
    veltra::App app(services, sep);
    app.ctx.quit = [] { QApplication::quit(); };
    app.start();
    veltra::ui::AppView view(app, true);
    return QApplication::exec();
}
