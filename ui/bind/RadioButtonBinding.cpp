// Radio button -> QRadioButton; the model unchecks its siblings, not the toolkit.
#include <QRadioButton>

#include "ui/bind/Shared.h"

namespace veltra::ui {

namespace {

class Binding_ final : public CheckableBinding<RadioButton, QRadioButton> {
protected:
    void prepare(FormView &view, QRadioButton &rb) const override {
        rb.setAutoExclusive(false);
        rb.installEventFilter(&view);
    }
};

}  // namespace

const Binding &RadioButtonBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
