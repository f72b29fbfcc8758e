// String grid -> QTableWidget; the fixed rows are grey and not editable (a grid whose
// columns the user may widen shows its fixed row as the header instead).
#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <limits>
#include <vector>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

// The cell editor holds any text the model does (a line edit alone stops at
// 32767 characters).
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->setMaxLength(std::numeric_limits<int>::max());
        return w;
    }
};

// The header row of a grid keeps its captions two pixels from the column
// borders in every style: the widths were set for that, and the Windows
// styles' four pixels elide a caption such as "Мас.заготовок".
class HeaderStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override {
        const int v = QProxyStyle::pixelMetric(m, o, w);
        return m == PM_HeaderMargin ? std::min(v, 2) : v;
    }
};

QStyle *GridHeaderStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        // A style of its own to wrap: the proxy takes over the one it is given.
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        style = new HeaderStyle(base);
        style->setParent(qApp);
    }
    return style;
}

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<Grid *>(&c);
        auto *tw = new QTableWidget(m->rowCount(), m->colCount(), parent);
        tw->horizontalHeader()->hide();
        tw->verticalHeader()->hide();
        // Rows as high as designed, whatever margins the style gives a header.
        tw->verticalHeader()->setMinimumSectionSize(1);
        tw->verticalHeader()->setDefaultSectionSize(m->rowHeight + 2);
        tw->setItemDelegate(new CellDelegate(tw));
        // A number wider than its column shows its first digits (the whole
        // text is in the tooltip), not an ellipsis in their place.
        tw->setTextElideMode(Qt::ElideNone);
        // One stop for Tab: the arrows move from cell to cell.
        tw->setTabKeyNavigation(false);
        // A style with a double frame (Windows without its themes) would take
        // the columns' room: the frame stays one pixel as in the other styles.
        if (tw->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tw) > 1) {
            tw->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            tw->setLineWidth(1);
        }
        for (int r = 0; r < m->rowCount(); ++r)
            for (int col = 0; col < m->colCount(); ++col) {
                auto *it = new QTableWidgetItem;
                if (r < m->fixedRows) {
                    it->setFlags(Qt::ItemIsEnabled);
                    it->setBackground(QColor(240, 240, 240));
                }
                tw->setItem(r, col, it);
            }
        QObject::connect(tw, &QTableWidget::itemChanged, &view, [&view, m](QTableWidgetItem *it) {
            if (!view.syncing()) m->userSetCell(it->row(), it->column(), S(it->text()));
        });
        QObject::connect(tw, &QTableWidget::currentCellChanged, &view,
                         [&view, m](int r, int col, int, int) {
                             if (!view.syncing() && r >= 0 && col >= 0) m->userSelect(r, col);
                         });
        QObject::connect(tw, &QTableWidget::cellDoubleClicked, &view, [&view, m](int, int) {
            if (!view.syncing()) m->userDblClick();
        });
        tw->installEventFilter(&view);
        tw->viewport()->installEventFilter(&view);  // tooltips of cut cells
        if (m->resizableColumns && m->fixedRows == 1) {
            // The fixed row is shown as the header, whose column borders the
            // user drags; the grid's own row 0 stays, out of sight.
            QHeaderView *h = tw->horizontalHeader();
            h->setStyle(GridHeaderStyle());
            h->show();
            h->setFixedHeight(m->rowHeight + 2);
            h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            h->setSectionResizeMode(QHeaderView::Interactive);
            h->setMinimumSectionSize(12);
            h->setHighlightSections(false);
            h->setSectionsClickable(false);
            h->setToolTip(QStringLiteral("Ширину столбца можно изменить, перетащив его границу"));
            for (int col = 0; col < m->colCount(); ++col)
                tw->setHorizontalHeaderItem(col, new QTableWidgetItem);
            tw->setRowHidden(0, true);
        }
        if (m->popupMenu) {
            tw->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(tw, &QWidget::customContextMenuRequested, &view,
                             [&view, m, tw](const QPoint &p) {
                                 if (QMenu *menu = view.menuFor(m->popupMenu))
                                     menu->popup(tw->viewport()->mapToGlobal(p));
                             });
        }
        return tw;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        auto &m = static_cast<Grid &>(c);
        auto *tw = static_cast<QTableWidget *>(w);
        if (p == Prop::Cells) {
            for (int r = 0; r < m.rowCount(); ++r)
                for (int col = 0; col < m.colCount(); ++col) {
                    QTableWidgetItem *it = tw->item(r, col);
                    const QString want = Q(m.cell(r, col));
                    if (it && it->text() != want) it->setText(want);
                    if (r == 0 && !tw->horizontalHeader()->isHidden())
                        if (QTableWidgetItem *head = tw->horizontalHeaderItem(col);
                            head && head->text() != want)
                            head->setText(want);
                }
        }
        if (p == Prop::Current && (tw->currentRow() != m.row() || tw->currentColumn() != m.col()))
            tw->setCurrentCell(m.row(), m.col());
        if (p == Prop::Caption) {
            std::vector<int> widths(
                m.colWidths.begin(),
                m.colWidths.begin() + std::min<size_t>(m.colWidths.size(), m.colCount()));
            // The widths leave room for a scroll bar of 14 pixels; a style
            // with a wider one (Windows: 16 or 17) takes the difference from
            // the widest column rather than scroll the grid sideways.
            const int wider =
                tw->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tw) - 14;
            if (wider > 0 && !widths.empty()) {
                int &widest = *std::max_element(widths.begin(), widths.end());
                widest = std::max(12, widest - wider);
            }
            for (size_t col = 0; col < widths.size(); ++col)
                tw->setColumnWidth(static_cast<int>(col), widths[col]);
        }
    }
};

}  // namespace

const Binding &GridBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
