// Check box -> QCheckBox.
#include <QCheckBox>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<CheckBox *>(&c);
        auto *cb = new QCheckBox(parent);
        QObject::connect(cb, &QCheckBox::clicked, &view, [&view, m] {
            if (view.syncing()) return;
            m->userClick();
            view.syncAll(m);
        });
        return cb;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        auto *cb = static_cast<QCheckBox *>(w);
        if (p == Prop::Caption) cb->setText(Q(c.caption()));
        if (p == Prop::Checked) cb->setChecked(static_cast<CheckBox &>(c).checked());
    }
};

}  // namespace

const Binding &CheckBoxBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
