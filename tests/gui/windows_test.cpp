// The design temperature window follows its size; the help viewer's toolbar
// and find-in-page.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>

#include "app/App.h"
#include "app/Form1.h"
#include "heat/Teploprov.h"
#include "strength/Form2.h"
#include "strength/FormTra.h"
#include "strength/Smolpro4n.h"
#include "tests/gui/GuiTest.h"
#include "ui/AppView.h"
#include "ui/FormView.h"
#include "ui/HelpWindow.h"
#include "ui/QtServices.h"

namespace veltra {
namespace {

TEST(Windows, DesignTemperatureWindowFollowsItsSize) {
    test::Qt();
    test::Program program;
    App &app = program.app;
    ui::AppView &view = program.view;
    app.FormTra->show();
    QApplication::processEvents();
    ui::FormView &fv = *view.view(app.FormTra.get());
    auto *apply = fv.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    auto *lower = fv.findChild<QWidget *>(QStringLiteral("GroupBox2"));
    ASSERT_TRUE(apply && lower);
    const QSize design = fv.size();
    EXPECT_EQ(fv.minimumSize(), design);
    const int right = design.width() - apply->geometry().right(),
              bottom = design.height() - apply->geometry().bottom();
    fv.resize(design.width() + 150, design.height() + 90);
    QApplication::processEvents();
    EXPECT_EQ(fv.width() - apply->geometry().right(), right);
    EXPECT_EQ(fv.height() - apply->geometry().bottom(), bottom);
    EXPECT_EQ(lower->width(), app.FormTra->GroupBox2.bounds.w + 150);
    // Smaller than the design it does not go: "Применить" stays in sight.
    fv.resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(fv.size(), design);
    EXPECT_TRUE(fv.rect().contains(apply->geometry()));
}

TEST(Windows, HelpHasBackForwardContentsAndFind) {
    test::Qt();
    ui::HelpWindow help;
    help.open(QStringLiteral(VELTRA_DATA_DIR "/help/veltra.html"));
    auto *back = help.findChild<QAction *>(QStringLiteral("helpBack"));
    auto *forward = help.findChild<QAction *>(QStringLiteral("helpForward"));
    auto *contents = help.findChild<QAction *>(QStringLiteral("helpContents"));
    auto *find = help.findChild<QAction *>(QStringLiteral("helpFind"));
    ASSERT_TRUE(back && forward && contents && find);
    EXPECT_EQ(find->shortcut(), QKeySequence(QKeySequence::Find));
    EXPECT_FALSE(back->isEnabled());
    const QUrl start = help.browser()->source();
    help.browser()->setSource(QUrl(start.toString() + QStringLiteral("#errors")));
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(help.browser()->source(), start);
    EXPECT_TRUE(forward->isEnabled());
    forward->trigger();
    contents->trigger();
    EXPECT_EQ(help.browser()->source(), start);
    // Find in the page: found, found again further on (wrapping), not found.
    find->trigger();
    help.findField()->setText(QStringLiteral("Ctrl+R"));
    ASSERT_TRUE(help.findNext());
    const int first = help.browser()->textCursor().position();
    ASSERT_TRUE(help.findNext());
    EXPECT_NE(help.browser()->textCursor().position(), first);
    help.findField()->setText(QStringLiteral("нет такого текста в справке"));
    EXPECT_FALSE(help.findNext());
}

// The help opens at the section asked for; asked from a modal window (the
// bill of materials) it belongs to that window, so it takes input while the
// modal window is open.
TEST(Windows, HelpOpensAtItsSectionAlsoFromAModalWindow) {
    test::Qt();
    const QString old = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(VELTRA_DATA_DIR));
    {
        ui::QtServices services;
        QWidget modal(nullptr, Qt::Window);
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        services.help("help/veltra.html#bom");
        ui::HelpWindow *help = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *h = qobject_cast<ui::HelpWindow *>(w)) help = h;
        ASSERT_TRUE(help);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->parentWidget(), &modal);
        EXPECT_EQ(help->browser()->source().fragment(), QStringLiteral("bom"));
        // Closed, the modal window hands it back to the desktop.
        modal.hide();
        services.help("help/veltra.html#heat");
        EXPECT_EQ(help->parentWidget(), nullptr);
        EXPECT_EQ(help->browser()->source().fragment(), QStringLiteral("heat"));
        EXPECT_TRUE(help->isVisible());
        // The contents are the top of the file.
        help->findChild<QAction *>(QStringLiteral("helpContents"))->trigger();
        EXPECT_EQ(help->browser()->source().fragment(), QString());
    }
    QDir::setCurrent(old);
}

// Closing the main window ends the program whichever other windows are open;
// a window's view declines the toolkit's own close (its model decides), so
// the end must not wait for every window to agree.
TEST(Windows, ClosingTheMainWindowEndsTheProgramWithOtherWindowsOpen) {
    test::Qt();
    QTemporaryDir dir;  // the position file and the session go here
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        test::Program program;
        App &app = program.app;
        app.ctx.quit = ui::QuitApplication;
        app.Form2->show();
        app.teploprov->show();
        app.smolpro4n->show();
        QApplication::processEvents();
        bool stuck = false;
        QTimer::singleShot(0, [&] { app.Form1->userClose(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            stuck = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(5000);
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(stuck) << "the event loop went on after the main window closed";
    }
    ASSERT_TRUE(QDir::setCurrent(old));
}

// Shift+F10 opens the focused field's own menu, as the Menu key does: the
// allowable stress reference on the [σ] field.
TEST(Windows, ShiftF10OpensTheFieldsMenu) {
    test::Program program;
    App &app = program.app;
    app.Form2->show();
    QApplication::processEvents();
    ui::FormView &fv = *program.view.view(app.Form2.get());
    auto *field = fv.findChild<QLineEdit *>(QStringLiteral("Edit3a"));
    ASSERT_TRUE(field);
    field->setFocus();
    app.Form2->userFocus(&app.Form2->Edit3a);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::sendEvent(field, &press);
    QMenu *menu = fv.menuOf(&app.Form2->PopupMenu1);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    app.Form2->hide();
}

// The program's file dialog: in the folder it is given, the proposed name
// typed in, folders and file types in Russian, the columns as wide as their
// texts, and a save that asks before it replaces a file.
TEST(Windows, FileDialogSpeaksRussianAndStartsWhereItIsTold) {
    test::Qt();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Расчёты Иванова")));
    SaveDialogOptions o;
    o.defaultExt = "pdf";
    o.filter = "PDF (*.pdf)|*.pdf";
    o.fileName = "Котел Е-50 2027-01-02.pdf";
    std::unique_ptr<QFileDialog> dlg(
        ui::MakeFileDialog(nullptr, o, true, dir.path().toStdString()));
    EXPECT_EQ(dlg->directory().absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_FALSE(dlg->testOption(QFileDialog::DontConfirmOverwrite));
    auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Котел Е-50 2027-01-02.pdf"));
    ASSERT_TRUE(dlg->iconProvider());
    EXPECT_EQ(dlg->iconProvider()->type(QFileInfo(dir.path() + QStringLiteral("/Расчёты Иванова"))),
              QStringLiteral("Папка"));
    EXPECT_EQ(dlg->iconProvider()->type(QFileInfo(dir.path() + QStringLiteral("/a.pdf"))),
              QStringLiteral("Файл PDF"));
    auto *tree = dlg->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_TRUE(tree);
    for (int c = 1; c < tree->header()->count(); ++c)
        EXPECT_EQ(tree->header()->sectionResizeMode(c), QHeaderView::ResizeToContents) << c;
}

}  // namespace
}  // namespace veltra
