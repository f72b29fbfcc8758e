// The windows from the keyboard alone: Tab goes through the controls as they
// stand on screen and reaches every button, a grid is one stop, a text box
// gives Tab back to the window, the calculator takes its keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Form1.h"
#include "tests/gui/GuiTest.h"
#include "ui/FormView.h"

namespace veltra {
namespace {

void Press(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString &text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

// The widget the focus goes to at each press of Tab (or Shift+Tab) from
// `from`, until it comes back round (at most `limit` presses).
std::vector<QWidget *> TabWalk(ui::FormView &window, QWidget *from, bool back = false,
                               int limit = 400) {
    from->setFocus(Qt::TabFocusReason);
    std::vector<QWidget *> seen;
    for (int i = 0; i < limit; ++i) {
        QWidget *at = window.focusWidget();
        Press(at, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *now = window.focusWidget();
        if (now == from || now == at) break;
        seen.push_back(now);
    }
    return seen;
}

// The control a focused widget stands for (a list's line edit is the list's).
std::string NameOf(QWidget *w) {
    while (w && w->objectName().isEmpty()) w = w->parentWidget();
    return w ? w->objectName().toStdString() : std::string();
}

std::vector<std::string> Names(const std::vector<QWidget *> &ws) {
    std::vector<std::string> out;
    for (QWidget *w : ws) out.push_back(NameOf(w));
    return out;
}

ptrdiff_t IndexOf(const std::vector<std::string> &names, const std::string &name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : it - names.begin();
}

TEST(Keyboard, HeatWindowTabGoesAsOnScreenAndPassesTheGridAtOnce) {
    test::Program p;
    Form &heat = *p.app.ctx.findForm("teploprov");
    heat.show();
    ui::FormView &fv = *p.view.view(&heat);
    auto *grid = fv.findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
    ASSERT_NE(grid, nullptr);
    const std::vector<std::string> walk = Names(TabWalk(fv, grid));
    // From the grid one press leaves it: the grid is in the walk once, when
    // the focus comes round to it again.
    ASSERT_FALSE(walk.empty());
    EXPECT_NE(walk.front(), "StringGrid1");
    EXPECT_EQ(std::count(walk.begin(), walk.end(), "StringGrid1"), 0);
    // "Отчет..." stands left of "Abort" in the same row.
    const ptrdiff_t report = IndexOf(walk, "ReportButton"), abort = IndexOf(walk, "BitBtn1");
    ASSERT_GE(report, 0);
    ASSERT_GE(abort, 0);
    EXPECT_EQ(abort, report + 1);
    // Shift+Tab walks the same stops backwards.
    std::vector<std::string> back = Names(TabWalk(fv, grid, true));
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, walk);
    heat.hide();
}

TEST(Keyboard, EveryButtonOfTheMainWindowTakesTheFocus) {
    test::Program p;
    TForm1 &f = *p.app.Form1;
    ui::FormView &fv = *p.view.view(&f);
    auto *tabs = fv.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    ASSERT_NE(tabs, nullptr);
    for (const char *sheet : {"TabSheet13", "TabSheet8"}) {
        tabs->setCurrentWidget(tabs->findChild<QWidget *>(QString::fromLatin1(sheet)));
        const std::vector<std::string> walk = Names(TabWalk(fv, tabs->tabBar()));
        EXPECT_GE(IndexOf(walk, "menuButton"), 0) << sheet;
        for (Control *c : f.controls()) {
            if (c->kind() != Kind::Button || !c->showing()) continue;
            EXPECT_GE(IndexOf(walk, c->name()), 0) << sheet << ": " << c->name();
        }
    }
}

TEST(Keyboard, BillOfMaterialsHeaderBoxGivesTabBack) {
    test::Program p;
    Form &bom = *p.app.ctx.findForm("Form5");
    bom.show();
    ui::FormView &fv = *p.view.view(&bom);
    auto *box = fv.findChild<QTextEdit *>(QStringLiteral("RichEdit1"));
    ASSERT_NE(box, nullptr);
    const QString before = box->toPlainText();
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        box->setFocus(Qt::TabFocusReason);
        Press(box, Qt::Key_Tab, mods, QStringLiteral("\t"));
        EXPECT_NE(fv.focusWidget(), box) << "modifiers " << int(mods);
    }
    EXPECT_EQ(box->toPlainText(), before);
    EXPECT_FALSE(box->toPlainText().contains(QLatin1Char('\t')));
    bom.hide();
}

}  // namespace
}  // namespace veltra
