// Group box -> QGroupBox; its children are built into it by the view.
#include <QGroupBox>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &, QWidget *parent) const override {
        auto *gb = new QGroupBox(parent);
        gb->installEventFilter(&view);
        return gb;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        if (p == Prop::Caption) static_cast<QGroupBox *>(w)->setTitle(Q(c.caption()));
    }
};

}  // namespace

const Binding &GroupBoxBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
