// Every window on a small screen (1366 x 768 at scale factor 2, 1024 x 768 at
// 1): it opens wholly on the screen and every control can be brought into
// sight; F1 opens the help at the window's own section.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <map>

#include "app/App.h"
#include "app/Form1.h"
#include "bom/Form5.h"
#include "tests/gui/GuiTest.h"
#include "ui/AppView.h"
#include "ui/FormView.h"
#include "ui/OnScreen.h"

namespace veltra {
namespace {

// A desktop of one screen whose available area is given.
class Desktop : public RecordingServices {
public:
    explicit Desktop(Rect area) : RecordingServices([](const std::string &) {}), area_(area) {}
    std::vector<Rect> screens() override { return {area_}; }

private:
    Rect area_;
};

struct Started {
    explicit Started(Rect area) : services(area) {
        test::Qt();
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        app.ctx.quit = [] {};
        app.start();
        view = std::make_unique<ui::AppView>(app, false);
        QApplication::processEvents();
    }
    ~Started() {
        view.reset();
        QDir::setCurrent(old_);
    }
    QTemporaryDir dir_;
    QString old_;
    Desktop services;
    App app{services, ','};
    std::unique_ptr<ui::AppView> view;
};

// Scrolls each control of the window into sight in turn and says which could
// not be seen whole (one larger than the window at least fills it).
std::vector<std::string> OutOfSight(ui::FormView &fv) {
    std::vector<std::string> missed;
    QScrollArea *scroll = fv.scrollArea();
    QWidget *port = scroll->viewport();
    for (Control *c : fv.form().controls()) {
        QWidget *w = fv.widgetFor(c);
        if (!w || !w->isVisibleTo(&fv) || c->kind() == Kind::TabSheet) continue;
        // The bottom strip of a window stays outside the scrolled controls:
        // in sight, whole, however the window scrolls.
        if (!fv.content()->isAncestorOf(w)) {
            // (Sideways it scrolls with the controls above.)
            const QRect r(w->mapTo(&fv, QPoint(0, 0)), w->size());
            const bool inSight = r.top() >= 0 && r.bottom() < fv.height();
            if (!inSight || r.top() < port->height())
                missed.push_back(fv.form().name() + "." + c->name() + " of the bottom strip at " +
                                 std::to_string(r.y()) + " in a window " +
                                 std::to_string(fv.height()) + " high");
            continue;
        }
        // Scrolled the least that shows it (or its start, when larger).
        const QRect inContent(w->mapTo(fv.content(), QPoint(0, 0)), w->size());
        auto bring = [](QScrollBar *bar, int start, int size, int room) {
            int v = bar->value();
            if (start + size > v + room) v = start + size - room;
            if (start < v) v = start;
            bar->setValue(v);
        };
        bring(scroll->horizontalScrollBar(), inContent.x(), inContent.width(), port->width());
        bring(scroll->verticalScrollBar(), inContent.y(), inContent.height(), port->height());
        const QRect r(w->mapTo(port, QPoint(0, 0)), w->size());
        const QRect seen = r.intersected(port->rect());
        const bool whole = seen == r;
        const bool fills = seen.width() == std::min(r.width(), port->width()) &&
                           seen.height() == std::min(r.height(), port->height());
        if (!whole && !fills)
            missed.push_back(fv.form().name() + "." + c->name() + " at " + std::to_string(r.x()) +
                             "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                             std::to_string(r.height()) + " in " + std::to_string(port->width()) +
                             "x" + std::to_string(port->height()) + " window " +
                             std::to_string(fv.width()) + "x" + std::to_string(fv.height()) +
                             " content " + std::to_string(fv.content()->height()) + " bar " +
                             std::to_string(scroll->verticalScrollBar()->maximum()));
    }
    return missed;
}

TEST(Screens, EveryWindowGivesEveryControlOnASmallScreen) {
    struct Case {
        const char *what;
        Rect area;
    };
    // Available areas: the screen less a panel of 40 device pixels.
    const Case cases[] = {{"1366x768 at scale factor 2", {0, 0, 683, 364}},
                          {"1366x768 at scale factor 1.5", {0, 0, 910, 485}},
                          {"1024x768 at scale factor 1", {0, 0, 1024, 728}}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Started run(k.area);
        for (Form *f : run.app.ctx.forms) {
            f->show();
            // The window is checked once more when its frame is known.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 300) QApplication::processEvents();
            ui::FormView &fv = *run.view->view(f);
            const Rect outer = ui::OuterAt(fv, fv.pos());
            EXPECT_LE(outer.w, k.area.w) << f->name();
            EXPECT_LE(outer.h, k.area.h) << f->name();
            EXPECT_GE(outer.x, k.area.x) << f->name();
            EXPECT_GE(outer.y, k.area.y) << f->name();
            EXPECT_LE(outer.x + outer.w, k.area.x + k.area.w) << f->name();
            EXPECT_LE(outer.y + outer.h, k.area.y + k.area.h) << f->name();
            // The bottom buttons are in view as the window opens, before any
            // scrolling up or down, wherever the window scrolls its controls
            // (sideways they go with the controls above).
            for (const char *name : {"BitBtn1", "ReportButton"}) {
                Control *b = f->find(name);
                QWidget *w = b && b->parent() && b->parent()->parent() == nullptr ? fv.widgetFor(b)
                                                                                  : nullptr;
                if (!w || !w->isVisibleTo(&fv) || f == run.app.Form1.get()) continue;
                const QRect r(w->mapTo(&fv, QPoint(0, 0)), w->size());
                EXPECT_TRUE(r.top() >= 0 && r.bottom() < fv.height())
                    << f->name() << "." << name << " at " << r.y() << " in a window " << fv.height()
                    << " high";
            }
            if (f == run.app.Form1.get()) {
                for (TabSheet *page : run.app.Form1->PageControl1.pages()) {
                    run.app.Form1->PageControl1.setActivePage(page);
                    QApplication::processEvents();
                    EXPECT_EQ(OutOfSight(fv), std::vector<std::string>()) << page->name();
                }
            } else {
                EXPECT_EQ(OutOfSight(fv), std::vector<std::string>());
            }
            f->hide();
            QApplication::processEvents();
        }
    }
}

// On a screen that holds it, a window is as designed and does not scroll.
TEST(Screens, AWindowThatFitsKeepsItsDesign) {
    Started run({0, 0, 1280, 994});
    run.app.Form5->show();
    QApplication::processEvents();
    ui::FormView &fv = *run.view->view(run.app.Form5.get());
    EXPECT_EQ(fv.size(), QSize(run.app.Form5->clientWidth, run.app.Form5->clientHeight));
    EXPECT_EQ(fv.scrollArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(fv.scrollArea()->horizontalScrollBar()->maximum(), 0);
}

// F1 pressed in each window's own widgets: the help at its section.
TEST(Screens, F1OpensTheHelpAtTheWindowsSection) {
    Started run({0, 0, 1280, 994});
    // The main window's F1 is its item "Help": the contents.
    const std::map<std::string, std::string> sections = {
        {"Form1", "help/veltra.html"},
        {"Form2", "help/veltra.html#strength"},
        {"smolpro4n", "help/veltra.html#simpleholes"},
        {"FormTra", "help/veltra.html#walltemp"},
        {"readme", "help/veltra.html#readme"},
        {"Form5", "help/veltra.html#bom"},
        {"teploprov", "help/veltra.html#heat"},
        {"note", "help/veltra.html#note"}};
    for (Form *f : run.app.ctx.forms) {
        f->show();
        QApplication::processEvents();
        ui::FormView &fv = *run.view->view(f);
        run.services.lastHelpFile.clear();
        QWidget *target = fv.focusWidget() ? fv.focusWidget() : &fv;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        EXPECT_EQ(run.services.lastHelpFile, sections.at(f->name())) << f->name();
        f->hide();
    }
}

// The main window's context menu has a visible way in: a button in the corner
// of the tab strip that opens the same menu; the window keeps its size.
TEST(Screens, MenuButtonBesideTheTabsOpensTheContextMenu) {
    Started run({0, 0, 1280, 994});
    ui::FormView &fv = *run.view->view(run.app.Form1.get());
    EXPECT_EQ(fv.size(), QSize(199, 304));
    auto *button = fv.findChild<QToolButton *>(QStringLiteral("menuButton"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    const QRect r(button->mapTo(&fv, QPoint(0, 0)), button->size());
    EXPECT_TRUE(fv.rect().contains(r));
    QMenu *menu = fv.menuFor(&run.app.Form1->PopupMenu1);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->isVisible());
    button->click();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().size(),
              static_cast<qsizetype>(run.app.Form1->PopupMenu1.items().size()));
    menu->hide();
}

}  // namespace
}  // namespace veltra
