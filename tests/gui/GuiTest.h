#pragma once
// The one QApplication of the view tests (offscreen), set up like the program's.
#include <QApplication>

#include "app/App.h"
#include "core/Services.h"
#include "ui/AppView.h"

namespace veltra::test {

inline QApplication &Qt() {
    static int argc = 1;
    static char name[] = "veltra_gui_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *a = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        ui::SetupApplicationLook();
        return a;
    }();
    return *app;
}

// The program started as in the window (no tray), on recording services.
struct Program {
    RecordingServices services{[](const std::string &) {}};
    App app{services, ','};
    ui::AppView view{Started(app), false};

private:
    static App &Started(App &a) {
        Qt();
        a.ctx.quit = [] {};
        a.start();
        return a;
    }
};

}  // namespace veltra::test
