// Results read from their start: a result field wide enough for the digits an
// engineer reads, scrolled back to the start of its number once written,
// selected or left; grid cells clipped at their end rather than elided.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Form1.h"
#include "heat/Teploprov.h"
#include "strength/Form2.h"
#include "strength/FormTra.h"
#include "strength/Smolpro4n.h"
#include "tests/gui/GuiTest.h"
#include "ui/FormView.h"
#include "ui/TextTips.h"

namespace veltra {
namespace {

TEST(Results, ShowTheStartOfTheirNumber) {
    test::Program p;
    p.app.Form2->show();
    QApplication::processEvents();
    ui::FormView &fv = *p.view.view(p.app.Form2.get());
    auto *sr = fv.findChild<QLineEdit *>(QStringLiteral("Edit10"));
    auto *s = fv.findChild<QLineEdit *>(QStringLiteral("Edit11"));
    ASSERT_TRUE(sr && s);
    // Written, then presented (selected and copied) as the calculation does.
    p.app.Form2->Edit10.setText("36,9458128078818");
    p.app.ctx.present(p.app.Form2->Edit10);
    EXPECT_EQ(sr->selectedText(), sr->text());
    EXPECT_EQ(sr->cursorPosition(), 0);
    QApplication::processEvents();
    EXPECT_EQ(sr->cursorPosition(), 0);
    // The focus passes through the field and goes on.
    sr->setFocus();
    sr->end(false);
    s->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(sr->cursorPosition(), 0);
    EXPECT_EQ(sr->text(), QStringLiteral("36,9458128078818"));
    p.app.Form2->hide();
}

// What an engineer reads of a result: eight significant digits with the sign
// and the separator.
TEST(Results, FieldsOfTheCalculationWindowsHoldEightDigits) {
    test::Program p;
    const QString eight = QStringLiteral("-1234,5678");
    std::vector<std::string> narrow;
    for (Form *f :
         {static_cast<Form *>(p.app.Form2.get()), static_cast<Form *>(p.app.smolpro4n.get()),
          static_cast<Form *>(p.app.FormTra.get()), static_cast<Form *>(p.app.teploprov.get())}) {
        f->show();
        QApplication::processEvents();
        ui::FormView &fv = *p.view.view(f);
        for (Control *c : f->controls()) {
            if (c->kind() != Kind::Edit || !static_cast<Edit *>(c)->readOnly()) continue;
            auto *le = qobject_cast<QLineEdit *>(fv.widgetFor(c));
            if (!le || !le->isVisible()) continue;
            le->setText(eight);
            if (!ui::CutFieldTip(*le).isEmpty()) narrow.push_back(f->name() + "." + c->name());
        }
        f->hide();
    }
    EXPECT_EQ(narrow, std::vector<std::string>());
}

// A cell too narrow for its number shows the number's first digits, not an
// ellipsis in their place; the whole text stays in the tooltip.
TEST(Results, GridCellsShowTheStartOfTheirNumber) {
    test::Program p;
    p.app.teploprov->show();
    QApplication::processEvents();
    auto *grid = p.view.view(p.app.teploprov.get())
                     ->findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->textElideMode(), Qt::ElideNone);
    p.app.teploprov->hide();
}

}  // namespace
}  // namespace veltra
