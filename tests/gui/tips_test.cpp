// Results cut by their field or grid cell show the whole text as a tooltip;
// drop-down lists open wide enough for their longest entry.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolTip>

#include "app/App.h"
#include "app/Form1.h"
#include "heat/Teploprov.h"
#include "strength/Form2.h"
#include "tests/gui/GuiTest.h"
#include "ui/FormView.h"
#include "ui/TextTips.h"

namespace veltra {
namespace {

TEST(Tips, CutTextOfReadOnlyFieldsAndCells) {
    test::Qt();
    QLineEdit field;
    field.resize(43, 21);
    field.setReadOnly(true);
    field.setText(QStringLiteral("2,93959183673469"));
    EXPECT_EQ(ui::CutFieldTip(field), QStringLiteral("2,93959183673469"));
    field.setText(QStringLiteral("2,9"));
    EXPECT_EQ(ui::CutFieldTip(field), QString());  // fits
    field.setText(QStringLiteral("2,93959183673469"));
    field.setReadOnly(false);
    EXPECT_EQ(ui::CutFieldTip(field), QString());  // the user can scroll an input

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
    RecordingServices services([](const std::string &) {});
    App app(services, ',');
    app.start();
    ui::AppView view(app, false);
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
    EXPECT_EQ(withHint->toolTip(), QStringLiteral("Двойной щелчек"));

    // The heat conduction grid: columns the user can widen.
    app.teploprov->show();
    QApplication::processEvents();
    auto *grid = view.view(app.teploprov.get())->findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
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
              box->view()->fontMetrics().horizontalAdvance(QStringLiteral("Изоляционные материалы, теплопроводность")));
}

}  // namespace
}  // namespace veltra
