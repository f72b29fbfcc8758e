// Drop-down list -> QComboBox (editable for the styles that take typing).
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <limits>

#include "ui/FormView.h"
#include "ui/TextTips.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

// The line edit of an editable list: typing goes to the model, focus and
// clicks reach the view's filter as those of the list.
void WireLineEdit(FormView &view, ComboBox &m, QComboBox *cb) {
    cb->setCompleter(nullptr);
    QLineEdit *le = cb->lineEdit();
    le->setMaxLength(std::numeric_limits<int>::max());  // the list holds any text the model does
    QObject::connect(le, &QLineEdit::textEdited, &view, [&view, mp = &m, le](const QString &t) {
        if (view.syncing()) return;
        const QPointer<QLineEdit> alive(le);  // a handler may switch the list's style
        mp->userSetText(S(t));
        if (alive) BoundUndo(le);
    });
    le->installEventFilter(&view);
    view.adopt(le, &m);
}

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<ComboBox *>(&c);
        auto *cb = new QComboBox(parent);
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setMaxVisibleItems(20);
        if (m->style() != ComboBox::Style::DropDownList) {
            cb->setEditable(true);
            WireLineEdit(view, *m, cb);
        }
        QObject::connect(cb, &QComboBox::activated, &view, [&view, m, cb](int i) {
            if (view.syncing()) return;
            m->userPick(i);
            view.syncAll(m);
            // A picked item longer than the field shows its start.
            if (cb->lineEdit()) cb->lineEdit()->setCursorPosition(0);
        });
        cb->installEventFilter(&view);
        return cb;
    }
    void sync(FormView &view, Control &c, QWidget *w, Prop p) const override {
        auto &m = static_cast<ComboBox &>(c);
        auto *cb = static_cast<QComboBox *>(w);
        if (p == Prop::Style) {
            const bool editable = m.style() != ComboBox::Style::DropDownList;
            if (cb->isEditable() != editable) {
                if (!editable) view.forget(cb->lineEdit());  // deleted by the switch
                cb->setEditable(editable);
                if (editable) WireLineEdit(view, m, cb);
            }
        }
        if (p == Prop::Items || p == Prop::Index || p == Prop::Text || p == Prop::Style) {
            const QString before = cb->lineEdit() ? cb->lineEdit()->text() : QString();
            // Every change of the items notifies Items, so the comparison
            // (as long as the list) is made only then.
            bool same = true;
            if (p == Prop::Items || p == Prop::Style) {
                same = cb->count() == m.count();
                for (int i = 0; same && i < m.count(); ++i)
                    same = cb->itemText(i) == Q(m.items()[i]);
            }
            if (!same) {
                cb->clear();
                QStringList list;
                for (const auto &s : m.items()) list << Q(s);
                cb->addItems(list);
                FitPopupWidth(*cb);
            }
            if (cb->currentIndex() != m.itemIndex()) cb->setCurrentIndex(m.itemIndex());
            if (cb->isEditable() && cb->currentText() != Q(m.text())) cb->setEditText(Q(m.text()));
            if (cb->lineEdit() && cb->lineEdit()->text() != before)
                cb->lineEdit()->setCursorPosition(0);  // a written text shows from its start
        }
        if (p == Prop::Selection || p == Prop::Text || p == Prop::Index) {
            if (cb->lineEdit()) {
                if (m.selectedAll())
                    cb->lineEdit()->selectAll();
                else if (p == Prop::Selection)
                    cb->lineEdit()->deselect();
            }
        }
    }
};

}  // namespace

const Binding &ComboBoxBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
