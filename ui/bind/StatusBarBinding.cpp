// Status bar -> a QFrame with one sunken label per panel.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &, Control &c, QWidget *parent) const override {
        auto &m = static_cast<StatusBar &>(c);
        auto *f = new QFrame(parent);
        auto *lay = new QHBoxLayout(f);
        lay->setContentsMargins(2, 1, 2, 1);
        lay->setSpacing(2);
        for (const auto &p : m.panels) {
            auto *l = new QLabel(Q(p.text), f);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            if (p.width > 0)
                l->setFixedWidth(p.width);
            else
                lay->addWidget(l, 1);
            if (p.width > 0) lay->addWidget(l);
        }
        return f;
    }
    void sync(FormView &, Control &, QWidget *, Prop) const override {}
};

}  // namespace

const Binding &StatusBarBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
