// Memo -> QPlainTextEdit.
#include <QPlainTextEdit>

#include "ui/bind/Shared.h"

namespace veltra::ui {

namespace {

class Binding_ final : public TextBoxBinding<QPlainTextEdit> {
protected:
    // Either property rewrites both settings, so a change to readOnly or wordWrap reaches the
    // editor with whichever of the two is notified; other properties do nothing here.
    void syncMore(Memo &m, QPlainTextEdit &te, Prop p) const override {
        if (p == Prop::Style || p == Prop::Caption) {
            te.setReadOnly(m.readOnly);
            te.setLineWrapMode(m.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        }
    }
};

}  // namespace

const Binding &MemoBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
