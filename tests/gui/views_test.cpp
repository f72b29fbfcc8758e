// The Qt views as the user meets them: the toolkit's own texts in Russian.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "ui/AppView.h"

namespace {

int argc = 1;
char name[] = "veltra_gui_tests";
char *argv[] = {name, nullptr};

QApplication &Qt() {
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *a = new QApplication(argc, argv);
        veltra::ui::SetupApplicationLook();
        return a;
    }();
    return *app;
}

TEST(Views, ToolkitTextsAreRussian) {
    Qt();
    // The edit fields' context menu and the file dialog.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Отменить действие"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
}

}  // namespace
