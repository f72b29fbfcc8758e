#include "ui/TextTips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <algorithm>

namespace veltra::ui {

QString CutFieldTip(const QLineEdit &field) {
    const QString text = field.text();
    if (text.isEmpty()) return {};
    QStyleOptionFrame opt;
    opt.initFrom(&field);
    opt.rect = field.rect();
    opt.lineWidth = field.hasFrame()
                        ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &field)
                        : 0;
    const QRect inside = field.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &field);
    const QMargins m = field.textMargins();
    // QLineEdit keeps two pixels free on either side of its text.
    const int room = inside.width() - m.left() - m.right() - 4;
    return field.fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

QString CutCellTip(const QTableWidget &grid, int row, int col) {
    const QTableWidgetItem *it = grid.item(row, col);
    if (!it || it->text().isEmpty()) return {};
    const QString text = it->text();
    const QFont f = it->font();
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int room = grid.columnWidth(col) - 2 * margin;
    return QFontMetrics(f).horizontalAdvance(text) > room ? text : QString();
}

void FitPopupWidth(QComboBox &box) {
    int widest = 0;
    const QFontMetrics fm(box.view()->font());
    for (int i = 0; i < box.count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(box.itemText(i)));
    // Room for the item margins, the frame and a vertical scroll bar.
    const int extra = 2 * box.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 16 +
                      box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    box.view()->setMinimumWidth(std::max(widest + extra, box.width()));
}

}  // namespace veltra::ui
