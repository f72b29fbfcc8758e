// Windows open on the screens: the views place them with the desktop's
// available areas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "app/App.h"
#include "app/Form1.h"
#include "app/Readme.h"
#include "strength/Form2.h"
#include "tests/gui/GuiTest.h"
#include "ui/AppView.h"
#include "ui/FormView.h"
#include "ui/HelpWindow.h"
#include "ui/OnScreen.h"

namespace veltra {
namespace {

using test::Qt;

// A 1280 x 1024 desktop less a 30-pixel panel at the bottom.
class Desktop : public RecordingServices {
public:
    Desktop() : RecordingServices([](const std::string &) {}) {}
    std::vector<Rect> screens() override { return {{0, 0, 1280, 994}}; }
};

class Session {
public:
    explicit Session(const char *positionFile = nullptr) {
        Qt();
        old_ = QDir::currentPath();
        if (positionFile) {
            QFile f(dir_.filePath(QStringLiteral("Filedate.prn")));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(positionFile);
        }
        QDir::setCurrent(dir_.path());
        app.start();
        view = std::make_unique<ui::AppView>(app, false);
        QApplication::processEvents();
    }
    ~Session() {
        view.reset();
        QDir::setCurrent(old_);
    }
    ui::FormView &of(const Form &f) { return *view->view(&f); }

    QTemporaryDir dir_;
    QString old_;
    Desktop services;
    App app{services, ','};
    std::unique_ptr<ui::AppView> view;
};

TEST(Placement, WindowsOpenWhollyOnTheirScreen) {
    Session run;
    // The main window's designed position fits: kept exactly.
    ui::FormView &main = run.of(*run.app.Form1);
    EXPECT_EQ(main.pos(), QPoint(351, 229));
    // The wall strength window (designed at 839, 368) is pulled left onto the
    // screen, the least distance, and its model knows where it is.
    run.app.Form1->N7.userClick();
    QApplication::processEvents();
    ui::FormView &wall = run.of(*run.app.Form2);
    ASSERT_TRUE(wall.isVisible());
    // Once shown, the frame is known and the window sits flush with the edge.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400) QApplication::processEvents();
    const QRect fg = wall.frameGeometry();
    EXPECT_EQ(fg.right() + 1, 1280);
    EXPECT_EQ(fg.top(), 368);
    EXPECT_EQ(run.app.Form2->left(), wall.x());
}

TEST(Placement, StoredPositionKeptWhileItsTitleBarShows) {
    Session run("position\r\n-20\r\n900\r\n");
    EXPECT_EQ(run.of(*run.app.Form1).pos(), QPoint(-20, 900));
    EXPECT_EQ(run.app.Form1->left(), -20);
}

TEST(Placement, StoredPositionOffEveryScreenFallsBackToTheDesign) {
    Session run("position\r\n-20\r\n5000\r\n");
    EXPECT_EQ(run.of(*run.app.Form1).pos(), QPoint(351, 229));
    EXPECT_EQ(run.app.Form1->left(), 351);
    EXPECT_EQ(run.app.Form1->top(), 229);
}

TEST(Placement, ReadMeOpensWhollyOnTheScreen) {
    Session run;
    // Designed at left 1068: 593 wide, it would stand beyond the right edge.
    run.app.Form1->ReadMe1.userClick();
    QApplication::processEvents();
    ui::FormView &readme = run.of(*run.app.readme);
    ASSERT_TRUE(readme.isVisible());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400) QApplication::processEvents();
    const QRect fg = readme.frameGeometry();
    EXPECT_EQ(fg.right() + 1, 1280);
    EXPECT_EQ(fg.top(), 237);
    EXPECT_EQ(run.app.readme->left(), readme.x());
}

// The help window has no designed place: it opens centred on the screen it
// was asked from, no larger than that screen, and wholly on it.
TEST(Placement, HelpOpensWhollyOnItsScreen) {
    test::Qt();
    const std::vector<Rect> screens = {{0, 0, 1280, 994}, {1280, 0, 640, 482}};
    ui::HelpWindow big;
    big.resize(720, 560);
    ui::PlaceNewWindow(big, screens, QPoint(1500, 100));  // asked from the small screen
    const QMargins f = ui::WindowFrame();
    EXPECT_EQ(big.width() + f.left() + f.right(), 640);
    EXPECT_EQ(big.height() + f.top() + f.bottom(), 482);
    EXPECT_EQ(big.pos(), QPoint(1280, 0));

    ui::HelpWindow help;
    help.resize(720, 560);
    ui::PlaceNewWindow(help, screens, QPoint(100, 100));
    EXPECT_EQ(help.size(), QSize(720, 560));
    EXPECT_EQ(help.pos(), QPoint((1280 - 720 - f.left() - f.right()) / 2,
                                 (994 - 560 - f.top() - f.bottom()) / 2));
}

}  // namespace
}  // namespace veltra
