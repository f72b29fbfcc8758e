// String grid -> QTableWidget; the fixed rows are grey and not editable (a grid whose
// columns the user may widen shows its fixed row as the header instead).
#include <QColor>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <limits>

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

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<Grid *>(&c);
        auto *tw = new QTableWidget(m->rowCount(), m->colCount(), parent);
        tw->horizontalHeader()->hide();
        tw->verticalHeader()->hide();
        tw->verticalHeader()->setDefaultSectionSize(m->rowHeight + 2);
        tw->setItemDelegate(new CellDelegate(tw));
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
            for (int col = 0; col < m.colCount() && col < static_cast<int>(m.colWidths.size());
                 ++col)
                tw->setColumnWidth(col, m.colWidths[col]);
        }
    }
};

}  // namespace

const Binding &GridBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
