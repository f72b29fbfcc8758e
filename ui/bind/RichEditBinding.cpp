// Rich-text field -> QTextEdit showing plain text.
#include <QTextEdit>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<Memo *>(&c);
        auto *te = new QTextEdit(parent);
        te->setAcceptRichText(false);
        QObject::connect(te, &QTextEdit::textChanged, &view, [&view, m, te] {
            if (!view.syncing()) m->userSetText(S(te->toPlainText()));
        });
        return te;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        auto &m = static_cast<Memo &>(c);
        auto *te = static_cast<QTextEdit *>(w);
        if (p == Prop::Lines && te->toPlainText() != Q(m.text())) te->setPlainText(Q(m.text()));
    }
};

}  // namespace

const Binding &RichEditBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
