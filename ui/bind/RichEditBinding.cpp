// Rich-text field -> QTextEdit showing plain text.
#include <QTextEdit>

#include "ui/bind/Shared.h"

namespace veltra::ui {

namespace {

class Binding_ final : public TextBoxBinding<QTextEdit> {
protected:
    void prepare(QTextEdit &te) const override { te.setAcceptRichText(false); }
};

}  // namespace

const Binding &RichEditBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
