// The Qt views as the user meets them: the toolkit's own texts in Russian.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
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

namespace veltra {
namespace {

// A field the user cannot type into looks like a result field, not like an
// input: on every tab of the main window.
TEST(Views, ReadOnlyFieldsLookLikeResults) {
    test::Program program;
    TForm1 &f = *program.app.Form1;
    ui::FormView &fv = *program.view.view(&f);
    const QColor input = QApplication::palette().color(QPalette::Base);
    for (Control *c : f.controls()) {
        if (c->kind() != Kind::Edit || !static_cast<Edit *>(c)->readOnly()) continue;
        auto *le = qobject_cast<QLineEdit *>(fv.widgetFor(c));
        ASSERT_NE(le, nullptr) << c->name();
        EXPECT_NE(le->palette().color(QPalette::Base), input) << c->name();
    }
}

// In brick mode the density list shows its whole item, a brick's name and
// density ("Шамот ША  2100 кг/м^3").
TEST(Views, LiningBrickDensityListShowsItsWholeItem) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(VELTRA_DATA_DIR)));
    test::Program program;
    QDir::setCurrent(before);
    TForm1 &f = *program.app.Form1;
    ui::FormView &fv = *program.view.view(&f);
    auto &mode = f.get<RadioGroup>("RadioGroup5");
    mode.setItemIndex(1);
    auto *cb = qobject_cast<QComboBox *>(fv.widgetFor(&f.get<ComboBox>("ComboBox22")));
    ASSERT_NE(cb, nullptr);
    ASSERT_FALSE(cb->currentText().isEmpty());
    const int arrow = 24;
    EXPECT_LE(cb->fontMetrics().horizontalAdvance(cb->currentText()), cb->width() - arrow)
        << cb->currentText().toStdString();
}

}  // namespace
}  // namespace veltra
