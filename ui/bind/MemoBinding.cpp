// Memo -> QPlainTextEdit.
#include <QPlainTextEdit>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<Memo *>(&c);
        auto *te = new QPlainTextEdit(parent);
        QObject::connect(te, &QPlainTextEdit::textChanged, &view, [&view, m, te] {
            if (!view.syncing()) m->userSetText(S(te->toPlainText()));
        });
        return te;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        auto &m = static_cast<Memo &>(c);
        auto *te = static_cast<QPlainTextEdit *>(w);
        if (p == Prop::Lines && te->toPlainText() != Q(m.text())) te->setPlainText(Q(m.text()));
        if (p == Prop::Style || p == Prop::Caption) {
            te->setReadOnly(m.readOnly);
            te->setLineWrapMode(m.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        }
    }
};

}  // namespace

const Binding &MemoBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
