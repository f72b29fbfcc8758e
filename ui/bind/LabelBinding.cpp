// Label -> QLabel; clicks and double clicks reach the model through the view's filter.
#include <QLabel>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &, QWidget *parent) const override {
        auto *l = new QLabel(parent);
        l->installEventFilter(&view);
        return l;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        if (p != Prop::Caption) return;
        auto *l = static_cast<QLabel *>(w);
        l->setText(Q(c.caption()));
        l->setWordWrap(static_cast<Label &>(c).wordWrap);
    }
};

}  // namespace

const Binding &LabelBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
