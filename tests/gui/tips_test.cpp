// Results cut by their field or grid cell show the whole text as a tooltip;
// drop-down lists open wide enough for their longest entry.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QToolTip>

#include "app/App.h"
#include "app/Form1.h"
#include "heat/Teploprov.h"
#include "mass/LiningTab.h"
#include "strength/Form2.h"
#include "tests/gui/GuiTest.h"
#include "tools/VatTab.h"
#include "ui/FormView.h"
#include "ui/TextTips.h"

namespace veltra {
namespace {

TEST(Tips, CutTextOfFieldsAndCells) {
    test::Qt();
    QLineEdit field;
    field.resize(43, 21);
    field.setReadOnly(true);
    field.setText(QStringLiteral("2,93959183673469"));
    EXPECT_EQ(ui::CutFieldTip(field), QStringLiteral("2,93959183673469"));
    field.setText(QStringLiteral("2,9"));
    EXPECT_EQ(ui::CutFieldTip(field), QString());  // fits
    // A field the user may type in as well: the unit conversion writes its
    // results into the value fields, which a 199-pixel window cannot widen.
    field.setText(QStringLiteral("118,552495697718"));
    field.setReadOnly(false);
    EXPECT_EQ(ui::CutFieldTip(field), QStringLiteral("118,552495697718"));

    QTableWidget grid(1, 2);
    grid.setColumnWidth(0, 44);
    grid.setColumnWidth(1, 200);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("0,785398163397448")));
    grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("0,785398163397448")));
    EXPECT_EQ(ui::CutCellTip(grid, 0, 0), QStringLiteral("0,785398163397448"));
    EXPECT_EQ(ui::CutCellTip(grid, 0, 1), QString());
    grid.setColumnWidth(0, 200);  // widened by the user
    EXPECT_EQ(ui::CutCellTip(grid, 0, 0), QString());
}

TEST(Tips, WindowsShowTheWholeResultButKeepTheirHints) {
    test::Qt();
    test::Program program;
    App &app = program.app;
    ui::AppView &view = program.view;
    app.Form2->show();
    QApplication::processEvents();
    ui::FormView &fv = *view.view(app.Form2.get());
    auto tipOf = [&](QWidget *w) {
        QToolTip::hideText();
        QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // A result in its 45-pixel field.
    app.Form2->Edit10.setText("2,93959183673469");
    auto *result = fv.findChild<QLineEdit *>(QStringLiteral("Edit10"));
    ASSERT_TRUE(result && result->isReadOnly());
    EXPECT_EQ(tipOf(result), QStringLiteral("2,93959183673469"));
    EXPECT_EQ(result->toolTip(), QString());  // what the runner reads as the hint
    // A control with a hint keeps it.
    auto *withHint = fv.findChild<QWidget *>(QStringLiteral("Edit2a"));
    ASSERT_TRUE(withHint);
    EXPECT_EQ(withHint->toolTip(),
              QStringLiteral("Двойной щелчек, F4 или Alt+Down: расчет температуры стенки"));

    // The heat conduction grid: columns the user can widen.
    app.teploprov->show();
    QApplication::processEvents();
    auto *grid =
        view.view(app.teploprov.get())->findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->horizontalHeader()->isVisible());
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);

    // "Настройки": the base list opens wide enough for its longest entry.
    auto &bases = app.Form1->get<ComboBox>("ComboBox24");
    bases.setItems({"изоляция", "Изоляционные материалы, теплопроводность"});
    QApplication::processEvents();
    // The settings tab is built when first asked for, with the items it has now.
    auto *box = qobject_cast<QComboBox *>(view.view(app.Form1.get())->widgetFor(&bases));
    ASSERT_TRUE(box);
    EXPECT_GT(box->view()->minimumWidth(),
              box->view()->fontMetrics().horizontalAdvance(
                  QStringLiteral("Изоляционные материалы, теплопроводность")));
}

// Hovering a widget: the tooltip it shows, empty when none.
QString TipOf(QWidget *w, QPoint at = QPoint(5, 5)) {
    QToolTip::hideText();
    QHelpEvent e(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Every window, every tab: a field that cuts its text shows the whole
// text, one with a hint of its own keeps the hint, and a grid cell that cuts
// its text shows it whole.
TEST(Tips, EveryFieldAndCellOfEveryWindow) {
    test::Qt();
    test::Program program;
    App &app = program.app;
    ui::AppView &view = program.view;
    // Longer than any field or column of the program is wide.
    const QString longText = QStringLiteral("-1,23456789012345E-300").repeated(4);
    int fields = 0, cells = 0;
    auto sweep = [&](Form &form) {
        ui::FormView &fv = *view.view(&form);
        for (Control *c : form.controls()) {
            if (c->kind() == Kind::Edit) {
                auto *le = qobject_cast<QLineEdit *>(fv.widgetFor(c));
                ASSERT_TRUE(le) << c->name();
                if (!le->isVisible()) continue;
                le->setText(longText);
                const QString want =
                    c->hint().empty() ? longText : QString::fromStdString(c->hint());
                EXPECT_EQ(TipOf(le), want) << form.name() << "." << c->name();
                ++fields;
            } else if (c->kind() == Kind::Grid) {
                auto *grid = qobject_cast<QTableWidget *>(fv.widgetFor(c));
                ASSERT_TRUE(grid) << c->name();
                if (!grid->isVisible() || grid->rowCount() == 0 || grid->columnCount() == 0)
                    continue;
                const int col = grid->columnCount() - 1, row = grid->rowCount() - 1;
                grid->setColumnWidth(col, 40);
                grid->setItem(row, col, new QTableWidgetItem(longText));
                grid->scrollToItem(grid->item(row, col));
                const QRect r = grid->visualItemRect(grid->item(row, col));
                EXPECT_EQ(TipOf(grid->viewport(), r.center()), longText)
                    << form.name() << "." << c->name();
                ++cells;
            }
        }
    };
    for (Form *f : app.ctx.forms) {
        f->show();
        QApplication::processEvents();
        if (f == app.Form1.get()) {
            for (TabSheet *page : app.Form1->PageControl1.pages()) {
                app.Form1->PageControl1.setActivePage(page);
                QApplication::processEvents();
                sweep(*f);
            }
        } else {
            sweep(*f);
        }
        f->hide();
    }
    // The sweep reached the fields of every tab and window (the unit conversion
    // values among them) and the heat conduction grid.
    EXPECT_GT(fields, 80);
    EXPECT_GT(cells, 0);
}

// Where the layout is the program's own, results fit whole: the nine
// characters of a cut VAT result, a 15-digit joint volume.
TEST(Tips, ResultsOfFreeLayoutsFitTheirFields) {
    test::Qt();
    test::Program program;
    App &app = program.app;
    ui::AppView &view = program.view;
    ui::FormView &fv = *view.view(app.Form1.get());
    auto fits = [&](Control &c, const QString &text) {
        auto *le = qobject_cast<QLineEdit *>(fv.widgetFor(&c));
        if (!le) return false;
        le->setReadOnly(true);  // the cut test of a result field
        le->setText(text);
        return ui::CutFieldTip(*le).isEmpty();
    };
    VatTab &vat = *app.Form1->vat;
    for (Edit *e : {&vat.Edit75, &vat.Edit76, &vat.Edit78, &vat.Edit79, &vat.Edit77, &vat.Edit80})
        EXPECT_TRUE(fits(*e, QStringLiteral("888888888"))) << e->name();
    EXPECT_TRUE(fits(app.Form1->lining->Edit5, QStringLiteral("-1,23456789012345E-300")));
    EXPECT_TRUE(fits(app.Form1->lining->EditJointCount, QStringLiteral("100000")));
}

// What a window shows at the program's font, in every window and on every
// tab: each label's text fits its box and keeps clear of the fields beside it,
// each control lies inside its parent, and a grid shows all its columns.
std::vector<std::string> LayoutFaults(ui::FormView &fv) {
    std::vector<std::string> faults;
    const Form &form = fv.form();
    auto name = [&](const Control *c) { return form.name() + "." + c->name(); };
    std::vector<std::pair<const Control *, QRect>> fields;
    std::vector<std::pair<const Control *, QRect>> texts;
    for (Control *c : form.controls()) {
        QWidget *w = fv.widgetFor(c);
        if (!w || !w->isVisibleTo(&fv) || c->kind() == Kind::TabSheet) continue;
        QWidget *parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()))
            faults.push_back(name(c) + " outside its parent");
        const QRect inWindow(w->mapTo(&fv, QPoint(0, 0)), w->size());
        switch (c->kind()) {
            case Kind::Edit:
            case Kind::ComboBox:
            case Kind::Grid:
            case Kind::Memo:
                fields.push_back({c, inWindow});
                break;
            default:
                break;
        }
        if (auto *l = qobject_cast<QLabel *>(w); l && c->kind() == Kind::Label) {
            // A rule drawn with underscores is a line, not a text.
            if (l->text().isEmpty() || !l->pixmap().isNull() ||
                l->text().count('_') == l->text().size())
                continue;
            const QRect box = l->contentsRect();
            const QRect text =
                l->wordWrap()
                    ? QRect(box.topLeft(), QSize(box.width(), l->heightForWidth(box.width())))
                    : l->style()->itemTextRect(l->fontMetrics(), box, l->alignment(), true,
                                               l->text());
            if (l->wordWrap() && !box.contains(text)) faults.push_back(name(c) + " text cut");
            // A caption may spread its words with runs of blanks under the
            // fields of its row ("Давление      P      МПа"): only the words
            // must keep clear of the fields.
            const QString all = l->text();
            const QFontMetrics fm = l->fontMetrics();
            bool cut = false;
            for (qsizetype i = 0; i < all.size() && !l->wordWrap();) {
                while (i < all.size() && all[i] == ' ') ++i;
                qsizetype end = i;
                while (end < all.size() &&
                       !(all[end] == ' ' && (end + 1 >= all.size() || all[end + 1] == ' ')))
                    ++end;
                if (end > i) {
                    const QRect word(text.left() + fm.horizontalAdvance(all.left(i)), text.top(),
                                     fm.horizontalAdvance(all.mid(i, end - i)), text.height());
                    texts.push_back({c, word.translated(inWindow.topLeft())});
                    if (!box.contains(word)) cut = true;
                }
                i = end;
            }
            if (cut) faults.push_back(name(c) + " text cut");
            if (l->wordWrap()) texts.push_back({c, text.translated(inWindow.topLeft())});
        }
        if (auto *grid = qobject_cast<QTableWidget *>(w)) {
            int sum = 0;
            for (int col = 0; col < grid->columnCount(); ++col) sum += grid->columnWidth(col);
            if (sum > grid->viewport()->width())
                faults.push_back(name(c) + " columns cut (" + std::to_string(sum) + " > " +
                                 std::to_string(grid->viewport()->width()) + ")");
            // A header the user drags shows each column's caption whole.
            const QHeaderView *head = grid->horizontalHeader();
            const int margin = head->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
            for (int col = 0; col < grid->columnCount() && !head->isHidden(); ++col) {
                const QTableWidgetItem *item = grid->horizontalHeaderItem(col);
                if (!item) continue;
                const int need = head->fontMetrics().horizontalAdvance(item->text()) + 2 * margin;
                if (need > grid->columnWidth(col))
                    faults.push_back(name(c) + " header column " + std::to_string(col) + " cut (" +
                                     std::to_string(need) + " > " +
                                     std::to_string(grid->columnWidth(col)) + ")");
            }
        }
    }
    // Two pixels at least between a label's text and a field on its row.
    for (const auto &[label, t] : texts)
        for (const auto &[field, f] : fields)
            if (t.adjusted(-2, 0, 2, 0).intersects(f))
                faults.push_back(name(label) + " touches " + field->name() + " (text " +
                                 std::to_string(t.left()) + ".." + std::to_string(t.right()) +
                                 ", field " + std::to_string(f.left()) + ".." +
                                 std::to_string(f.right()) + ")");
    return faults;
}

TEST(Tips, EveryLabelFitsAndEveryControlIsInsideItsParent) {
    test::Qt();
    // The windows read their lists and grid headers from the data folder.
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(VELTRA_DATA_DIR)));
    test::Program program;
    App &app = program.app;
    ui::AppView &view = program.view;
    for (Form *f : app.ctx.forms) {
        f->show();
        QApplication::processEvents();
        ui::FormView &fv = *view.view(f);
        if (f == app.Form1.get()) {
            for (TabSheet *page : app.Form1->PageControl1.pages()) {
                app.Form1->PageControl1.setActivePage(page);
                QApplication::processEvents();
                EXPECT_EQ(LayoutFaults(fv), std::vector<std::string>()) << page->name();
            }
        } else {
            EXPECT_EQ(LayoutFaults(fv), std::vector<std::string>());
        }
        f->hide();
    }
    QDir::setCurrent(old);
}

}  // namespace
}  // namespace veltra
