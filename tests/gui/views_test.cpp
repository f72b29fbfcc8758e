// The Qt views as the user meets them: the toolkit's own texts in Russian.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/gui/GuiTest.h"

namespace veltra {
namespace {

TEST(Views, ToolkitTextsAreRussian) {
    test::Qt();
    // The edit fields' context menu and the file dialog.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Отменить действие"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
}

}  // namespace
}  // namespace veltra
