#pragma once
// Binding shapes that several kinds of control share: the widget built the
// same way, one part of the model mirrored the same way, the same user action
// forwarded. A kind differs from its siblings only in the hooks it overrides.
#include <QApplication>
#include <QKeyEvent>
#include <QObject>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

// A widget the user clicks or double clicks as a whole (a label, a picture, a
// group box): the view's filter takes those clicks to the model. One part of
// the model's state (its caption, its picture) is what the widget shows.
template <class W, Prop Shown>
class ShowingBinding : public Binding {
public:
    QWidget *create(FormView &view, Control &, QWidget *parent) const override {
        auto *w = new W(parent);
        prepare(*w);
        w->installEventFilter(&view);
        return w;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        if (p == Shown) show(c, *static_cast<W *>(w));
    }

protected:
    virtual void prepare(W &) const {}
    virtual void show(Control &c, W &w) const = 0;
};

// Ctrl+Tab in a text box goes on to the next control as Tab does (the
// toolkit leaves it to the box), unless the window takes it first (the main
// window's tab change).
class CtrlTabLeaves final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto *ke = static_cast<QKeyEvent *>(e);
        if (!(ke->modifiers() & Qt::ControlModifier) ||
            (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab))
            return false;
        const bool back = ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier);
        QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(watched, &tab);
        return true;
    }
};

// A multi-line text box (plain or rich text) holding a memo's lines: what the
// user types goes to the model, the model's lines are mirrored back.
template <class TextBox>
class TextBoxBinding : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<Memo *>(&c);
        auto *te = new TextBox(parent);
        // Tab goes on to the next control: no box here is a document that
        // wants tab characters typed into it.
        te->setTabChangesFocus(true);
        te->installEventFilter(new CtrlTabLeaves(te));
        prepare(*te);
        QObject::connect(te, &TextBox::textChanged, &view, [&view, m, te] {
            if (!view.syncing()) m->userSetText(S(te->toPlainText()));
        });
        return te;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        auto &m = static_cast<Memo &>(c);
        auto *te = static_cast<TextBox *>(w);
        if (p == Prop::Lines && te->toPlainText() != Q(m.text())) te->setPlainText(Q(m.text()));
        syncMore(m, *te, p);
    }

protected:
    virtual void prepare(TextBox &) const {}
    virtual void syncMore(Memo &, TextBox &, Prop) const {}
};

// A check box or radio button: the user's click goes to the model, which
// decides the new check state (and may change other controls: the view
// mirrors them all); caption and check state are mirrored back.
template <class Model, class Button>
class CheckableBinding : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<Model *>(&c);
        auto *b = new Button(parent);
        prepare(view, *b);
        QObject::connect(b, &Button::clicked, &view, [&view, m] {
            if (view.syncing()) return;
            m->userClick();
            view.syncAll(m);
        });
        return b;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        auto *b = static_cast<Button *>(w);
        if (p == Prop::Caption) b->setText(Q(c.caption()));
        if (p == Prop::Checked) b->setChecked(static_cast<Model &>(c).checked());
    }

protected:
    virtual void prepare(FormView &, Button &) const {}
};

}  // namespace veltra::ui
