// Group box -> QGroupBox; its children are built into it by the view.
#include <QGroupBox>

#include "ui/bind/Shared.h"

namespace veltra::ui {

namespace {

class Binding_ final : public ShowingBinding<QGroupBox, Prop::Caption> {
protected:
    void show(Control &c, QGroupBox &gb) const override { gb.setTitle(Q(c.caption())); }
};

}  // namespace

const Binding &GroupBoxBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
