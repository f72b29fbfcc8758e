// Label -> QLabel; clicks and double clicks reach the model through the view's filter.
#include <QLabel>

#include "ui/bind/Shared.h"

namespace veltra::ui {

namespace {

class Binding_ final : public ShowingBinding<QLabel, Prop::Caption> {
protected:
    void show(Control &c, QLabel &l) const override {
        l.setText(Q(c.caption()));
        l.setWordWrap(static_cast<Label &>(c).wordWrap);
    }
};

}  // namespace

const Binding &LabelBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
