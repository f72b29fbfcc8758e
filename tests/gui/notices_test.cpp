// A window's notice lies where it covers none of the window's controls and
// lets every click through to what lies under it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Form1.h"
#include "strength/Smolpro4n.h"
#include "tests/gui/GuiTest.h"
#include "ui/FormView.h"

namespace veltra {
namespace {

bool Clickable(const Control &c) {
    switch (c.kind()) {
        case Kind::Edit:
        case Kind::ComboBox:
        case Kind::Grid:
        case Kind::Memo:
        case Kind::RichEdit:
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::RadioButton:
        case Kind::RadioGroup:
            return true;
        default:
            return false;
    }
}

// The controls the window's notice covers when it stands beside field.
std::vector<std::string> Covered(ui::FormView &fv, Control &field, const std::vector<Notice> &n) {
    Form &form = fv.form();
    form.setNotice(&field, n);
    QApplication::processEvents();
    std::vector<std::string> out;
    auto *panel = fv.findChild<QFrame *>(QStringLiteral("notice"));
    if (!panel || !panel->isVisible()) return {"no notice beside " + field.name()};
    // On the screen: a window too small for it has it beside the window.
    const QRect r(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    for (Control *c : form.controls()) {
        if (!Clickable(*c)) continue;
        QWidget *w = fv.widgetOf(c);
        if (!w || !w->isVisibleTo(&fv)) continue;
        if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(r))
            out.push_back(field.name() + " covers " + c->name());
    }
    form.clearNotice();
    return out;
}

// Every input of every window and tab, with a one-line notice and with a
// longer one: the notice covers no control.
TEST(Notices, CoverNoControlOfAnyWindow) {
    test::Program program;
    App &app = program.app;
    const std::vector<Notice> shortOne{{MsgKind::Information, "Отверстие одиночное"}};
    const std::vector<Notice> longOne{
        {MsgKind::Error, "'5,,2' is not a valid floating point value."},
        {MsgKind::Warning, "Отверстие одиночное"}};
    auto sweep = [&](Form &form, const std::string &where) {
        ui::FormView &fv = *program.view.view(&form);
        std::vector<std::string> faults;
        for (Control *c : form.controls()) {
            if (c->kind() != Kind::Edit && c->kind() != Kind::ComboBox) continue;
            if (c->kind() == Kind::Edit && static_cast<Edit *>(c)->readOnly()) continue;
            QWidget *w = fv.widgetFor(c);
            if (!w || !w->isVisible() || !w->isEnabled()) continue;
            for (const auto &n : {shortOne, longOne})
                for (const std::string &f : Covered(fv, *c, n)) faults.push_back(f);
        }
        EXPECT_EQ(faults, std::vector<std::string>()) << where;
    };
    for (Form *f : app.ctx.forms) {
        f->show();
        QApplication::processEvents();
        if (f == app.Form1.get()) {
            for (TabSheet *page : app.Form1->PageControl1.pages()) {
                app.Form1->PageControl1.setActivePage(page);
                QApplication::processEvents();
                sweep(*f, page->name());
            }
        } else {
            sweep(*f, f->name());
        }
        f->hide();
    }
}

// Typing a single hole's diameter: the notice stands clear of the next
// field, and a click on the notice's place still reaches the control there.
TEST(Notices, LetClicksThrough) {
    test::Program program;
    App &app = program.app;
    app.smolpro4n->show();
    QApplication::processEvents();
    ui::FormView &fv = *program.view.view(app.smolpro4n.get());
    Control &d = *app.smolpro4n->find("Edit1");
    app.smolpro4n->setNotice(&d, {{MsgKind::Information, "Отверстие одиночное"}});
    QApplication::processEvents();
    auto *panel = fv.findChild<QFrame *>(QStringLiteral("notice"));
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QPoint centre = panel->mapTo(fv.content(), panel->rect().center());
    EXPECT_NE(fv.content()->childAt(centre), panel);
    app.smolpro4n->hide();
}

}  // namespace
}  // namespace veltra
