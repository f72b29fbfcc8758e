// Check box -> QCheckBox.
#include <QCheckBox>

#include "ui/bind/Shared.h"

namespace veltra::ui {

namespace {

class Binding_ final : public CheckableBinding<CheckBox, QCheckBox> {};

}  // namespace

const Binding &CheckBoxBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
