// Radio button -> QRadioButton; the model unchecks its siblings, not the toolkit.
#include <QRadioButton>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<RadioButton *>(&c);
        auto *rb = new QRadioButton(parent);
        rb->setAutoExclusive(false);
        QObject::connect(rb, &QRadioButton::clicked, &view, [&view, m] {
            if (view.syncing()) return;
            m->userClick();
            view.syncAll(m);
        });
        rb->installEventFilter(&view);
        return rb;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        auto *rb = static_cast<QRadioButton *>(w);
        if (p == Prop::Caption) rb->setText(Q(c.caption()));
        if (p == Prop::Checked) rb->setChecked(static_cast<RadioButton &>(c).checked());
    }
};

}  // namespace

const Binding &RadioButtonBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
