// Edit field -> QLineEdit, with a QLabel beside it for a labelled edit.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <limits>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

// The label of a labelled edit follows the field's place and state.
void PlaceLabel(FormView &view, Edit &e) {
    auto *l = static_cast<QLabel *>(view.companionOf(&e));
    if (!l) return;
    l->setText(Q(e.labelCaption));
    const Rect &b = e.bounds;
    if (e.labelPos == Edit::LabelPos::Above)
        l->setGeometry(b.x, b.y - 15, std::max(b.w, 160), 14);
    else
        l->setGeometry(b.x - 150, b.y + 3, 148, 15);
    l->setVisible(e.visible());
    l->setEnabled(e.enabled());
}

// The whole text selected with the cursor at its start, so that a number
// longer than its field shows its first digits, not its last ones.
void SelectFromStart(QLineEdit *le) {
    const int n = static_cast<int>(le->text().size());
    le->setSelection(n, -n);
}

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *e = static_cast<Edit *>(&c);
        auto *le = new QLineEdit(parent);
        le->setMaxLength(
            std::numeric_limits<int>::max());  // the field holds any text the model does
        QObject::connect(le, &QLineEdit::textEdited, &view, [&view, e, le](const QString &t) {
            if (view.syncing()) return;
            const QPointer<QLineEdit> alive(le);  // the handlers may take the field away
            e->userSetText(S(t));
            if (alive) BoundUndo(le);
        });
        le->installEventFilter(&view);
        if (!e->labelCaption.empty()) {
            auto *l = new QLabel(parent);
            view.setCompanion(e, l);
            l->setBuddy(le);
        }
        return le;
    }
    void sync(FormView &view, Control &c, QWidget *w, Prop p) const override {
        auto &e = static_cast<Edit &>(c);
        auto *le = static_cast<QLineEdit *>(w);
        switch (p) {
            case Prop::Geometry:
            case Prop::Enabled:
            case Prop::Visible:
            case Prop::Caption:
                PlaceLabel(view, e);
                return;
            case Prop::Text:
                if (le->text() != Q(e.text())) {
                    le->setText(Q(e.text()));
                    le->setCursorPosition(0);  // a written text shows from its start
                }
                if (e.selectedAll()) SelectFromStart(le);
                return;
            case Prop::ReadOnly:
                le->setReadOnly(e.readOnly());
                // A field the user cannot type into looks like the result
                // fields (which have a colour of their own), not an input.
                if (e.color == Color::Default) {
                    QPalette pal = le->palette();
                    pal.setColor(QPalette::Base,
                                 e.readOnly() ? QColor(255, 255, 225)
                                              : QApplication::palette(le).color(QPalette::Base));
                    le->setPalette(pal);
                }
                return;
            case Prop::Selection:
                if (e.selectedAll())
                    SelectFromStart(le);
                else
                    le->deselect();
                return;
            default:
                return;
        }
    }
};

}  // namespace

const Binding &EditBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
