// Panel -> a frameless QFrame; its children are built into it by the view.
#include <QFrame>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &, QWidget *parent) const override {
        auto *f = new QFrame(parent);
        f->setFrameShape(QFrame::NoFrame);
        f->installEventFilter(&view);
        return f;
    }
    void sync(FormView &, Control &, QWidget *, Prop) const override {}
};

}  // namespace

const Binding &PanelBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
