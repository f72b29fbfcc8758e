// The floor for the start-up of the real program: a bare Qt window of the same
// shape (199 x 304, a tab widget with fourteen tabs and a close button below)
// and six hidden windows of about twenty plain widgets each, ending at the
// first paint of the main window. Nothing of Veltra is linked.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <memory>
#include <vector>

#include "bench/StartupClock.h"

int main(int argc, char *argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Floor"));
    QApplication::setQuitOnLastWindowClosed(false);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    QWidget main;
    main.setFixedSize(199, 304);
    main.move(351, 229);
    main.setWindowTitle(QStringLiteral("Floor"));
    auto *tabs = new QTabWidget(&main);
    tabs->setGeometry(0, 0, 199, 266);
    for (int i = 0; i < 14; ++i) tabs->addTab(new QWidget, QStringLiteral("Tab %1").arg(i + 1));
    auto *close = new QPushButton(QStringLiteral("Close"), &main);
    close->setGeometry(60, 272, 80, 26);

    std::vector<std::unique_ptr<QWidget>> dialogs;
    for (int d = 0; d < 6; ++d) {
        auto w = std::make_unique<QWidget>();
        w->resize(400, 500);
        for (int i = 0; i < 10; ++i) {
            auto *label = new QLabel(QStringLiteral("Label %1").arg(i), w.get());
            label->setGeometry(8, 8 + 24 * i, 150, 18);
            auto *edit = new QLineEdit(QStringLiteral("%1").arg(i * 100), w.get());
            edit->setGeometry(170, 6 + 24 * i, 100, 21);
        }
        dialogs.push_back(std::move(w));
    }

    startup::FirstPaint watch(&main);
    main.show();
    return QApplication::exec();
}
