// The Qt views as the user meets them: the toolkit's own texts in Russian.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "app/App.h"
#include "app/Form1.h"
#include "tests/gui/GuiTest.h"
#include "ui/FormView.h"

namespace veltra {
namespace {

TEST(Views, ToolkitTextsAreRussian) {
    test::Qt();
    // The edit fields' context menu and the file dialog.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"),
              QStringLiteral("&Отменить действие"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
}

// Menus are built when first wanted; one built late shows its items as the
// handlers have left them, and follows them from then on.
TEST(Views, MenuBuiltLateMirrorsItsItems) {
    test::Qt();
    test::Program program;
    App &app = program.app;
    ui::AppView &view = program.view;
    ui::FormView &fv = *view.view(app.Form1.get());
    TForm1 &f = *app.Form1;
    EXPECT_EQ(fv.menuOf(&f.PopupMenu1), nullptr);
    EXPECT_EQ(fv.actionOf(&f.N5), nullptr);
    f.userKey("Ctrl+C");  // the clipboard option off, by its shortcut
    ASSERT_FALSE(f.N5.checked());
    QAction *n5 = fv.actionFor(&f.N5);
    ASSERT_NE(n5, nullptr);
    EXPECT_EQ(fv.menuOf(&f.PopupMenu1), fv.menuFor(&f.PopupMenu1));
    EXPECT_EQ(n5->text(), QStringLiteral("Копировать в буфер "));
    EXPECT_TRUE(n5->isCheckable());
    EXPECT_FALSE(n5->isChecked());
    f.userKey("Ctrl+C");
    EXPECT_TRUE(n5->isChecked());
    n5->trigger();  // the user's click reaches the handler
    EXPECT_FALSE(f.N5.checked());
}

}  // namespace
}  // namespace veltra
