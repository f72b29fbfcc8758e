// GUI mode of the scenario runner: the commands act on the real Qt widgets,
// found by their object names, and values are read back from the widgets.
#include "scenario/GuiDriver.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include "core/Form.h"

namespace veltra::scenario {

namespace {

// The explicit length keeps text with zero characters inside it whole.
QString Q(const std::string &s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string S(const QString &s) { return s.toUtf8().toStdString(); }

// The runner never enters an event loop: what the widgets hand to
// deleteLater (notice lines, closed cell editors) is deleted here, as the
// program's event loop does between two user actions.
void Settle() {
    // Handling one event can post another, so a few passes are made. processEvents leaves deferred
    // deletions alone when no event loop runs, hence the separate call after it.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Drives the program through its widgets. An action first finds the model control, then asks the
// window's FormView for the widget that stands for it, and acts on that. A target of the wrong
// kind is a ScriptError carrying line_, while text meant for a disabled or read-only field is
// dropped silently, as a user's typing would be.
class GuiDriver : public Driver {
public:
    // Both are kept as references, so the application and its view must outlive the driver.
    GuiDriver(App &app, ui::AppView &view) : app_(app), view_(view) {}
    App &app() override { return app_; }

    // Replaces the whole text in one step. A combo box is edited through its inner line edit,
    // which exists only while the box is editable, hence the test before it is used.
    void set(const Target &t, const std::string &text) override {
        Control &c = control(t);
        QWidget *w = widget(c, t);
        if (auto *le = qobject_cast<QLineEdit *>(w)) {
            replaceText(le, text);
        } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (!cb->isEditable()) throw ScriptError(line_, t.text() + " is a pick-only list");
            replaceText(cb->lineEdit(), text);
        } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
            if (pe->isEnabled() && !pe->isReadOnly()) pe->setPlainText(Q(text));
        } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
            if (te->isEnabled() && !te->isReadOnly()) te->setPlainText(Q(text));
        } else {
            throw ScriptError(line_, t.text() + " takes no text");
        }
    }
    // Adds the text at the end one character at a time, so change handlers run after each one as
    // they do while a user types. Empty text changes nothing, but the control and its widget must
    // still exist.
    void type(const Target &t, const std::string &text) override {
        Control &c = control(t);
        QWidget *w = widget(c, t);
        const QString chars = Q(text);
        for (int i = 0; i < chars.size(); ++i) {
            QString ch = chars.mid(i, 1);
            // A character beyond U+FFFF takes two UTF-16 units and must go in whole. The i++ skips
            // its second half: a letter followed by an emoji is three units but two steps.
            if (chars[i].isHighSurrogate() && i + 1 < chars.size()) ch = chars.mid(i++, 2);
            if (auto *le = qobject_cast<QLineEdit *>(w)) {
                appendText(le, ch);
            } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
                if (!cb->isEditable()) throw ScriptError(line_, t.text() + " is a pick-only list");
                appendText(cb->lineEdit(), ch);
            } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
                if (pe->isEnabled() && !pe->isReadOnly()) pe->setPlainText(pe->toPlainText() + ch);
            } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
                if (te->isEnabled() && !te->isReadOnly()) te->setPlainText(te->toPlainText() + ch);
            } else {
                throw ScriptError(line_, t.text() + " takes no text");
            }
        }
    }
    void pick(const Target &t, int n) override {
        Control &c = control(t);
        auto *cb = qobject_cast<QComboBox *>(widget(c, t));
        if (!cb) throw ScriptError(line_, t.text() + " is not a list");
        // The range is checked before the enabled state, so a wrong number is an error even on a
        // disabled list.
        if (n < 0 || n >= cb->count())
            throw ScriptError(line_, "no item " + std::to_string(n) + " in " + t.text());
        if (!cb->isEnabled()) return;
        cb->setCurrentIndex(n);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // It is emitted here even if n was already current, as picking the same item again does.
        emit cb->activated(n);
    }
    void click(const Target &t) override {
        Control &c = control(t);
        if (c.kind() == Kind::MenuItem) {
            // A menu item has no widget of its own; the window keeps a QAction for it.
            QAction *a = view(t)->actionFor(&c);
            if (!a) throw ScriptError(line_, t.text() + " cannot be clicked");
            if (a->isEnabled() && !a->isSeparator()) a->trigger();
            return;
        }
        QWidget *w = widget(c, t);
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // click() does nothing on a disabled button, so no test is needed here.
            b->click();
            return;
        }
        // These kinds have no click of their own in Qt, so a left button release is sent to the
        // middle of the widget. Other kinds are refused.
        switch (c.kind()) {
            case Kind::Label:
            case Kind::Image:
            case Kind::GroupBox:
            case Kind::Panel:
            case Kind::ComboBox:
            case Kind::Edit: {
                QWidget *target = w;
                // In an editable combo box the inner line edit lies where the user would click, so
                // it gets the event.
                if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit())
                    target = cb->lineEdit();
                const QPointF p(target->width() / 2.0, target->height() / 2.0);
                QMouseEvent ev(QEvent::MouseButtonRelease, p, target->mapToGlobal(p),
                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                // sendEvent delivers straight to the widget, so the enabled state is tested by
                // hand.
                if (target->isEnabled()) QApplication::sendEvent(target, &ev);
                return;
            }
            default:
                throw ScriptError(line_, t.text() + " cannot be clicked");
        }
    }
    void clickItem(const Target &t, int n) override {
        Control &c = control(t);
        auto *rg = dynamic_cast<RadioGroup *>(&c);
        if (!rg) throw ScriptError(line_, t.text() + " is not a radio group");
        QWidget *w = widget(c, t);
        // The radio buttons are found by object name: item 2 of a group named Mode is Mode_2. A
        // negative or too large n matches no button and ends in the error below.
        auto *b = w->findChild<QRadioButton *>(Q(c.name() + "_" + std::to_string(n)));
        if (!b) throw ScriptError(line_, "no item " + std::to_string(n) + " in " + t.text());
        b->click();
    }
    void dblclick(const Target &t) override {
        Control &c = control(t);
        QWidget *w = widget(c, t);
        if (auto *tw = qobject_cast<QTableWidget *>(w)) {
            // The signal is emitted for the current cell, so the script has to select the cell
            // first. Without a current cell both numbers are -1.
            if (tw->isEnabled()) emit tw->cellDoubleClicked(tw->currentRow(), tw->currentColumn());
            return;
        }
        QWidget *target = w;
        if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit()) target = cb->lineEdit();
        const QPointF p(target->width() / 2.0, target->height() / 2.0);
        QMouseEvent ev(QEvent::MouseButtonDblClick, p, target->mapToGlobal(p), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
        if (target->isEnabled()) QApplication::sendEvent(target, &ev);
    }
    void tab(const Target &t) override {
        Control &c = control(t);
        if (c.kind() != Kind::TabSheet) throw ScriptError(line_, t.text() + " is not a tab sheet");
        QWidget *page = widget(c, t);
        // The page can be switched only by the tab widget that holds it, and that belongs to the
        // sheet's parent control.
        auto *tw = qobject_cast<QTabWidget *>(view(t)->widgetFor(c.parent()));
        if (!tw) throw ScriptError(line_, t.text() + " is not a tab sheet");
        if (tw->isEnabled()) tw->setCurrentWidget(page);
    }
    void key(const Target &w, const std::string &keys) override {
        ui::FormView *fv = formView(w);
        const QKeySequence seq = QKeySequence::fromString(Q(keys));
        if (seq.isEmpty()) throw ScriptError(line_, "unknown keys " + keys);
        // A sequence may hold several combinations; the first is the one sent.
        const QKeyCombination kc = seq[0];
        // The key goes to the window's focus widget, or to the window itself while nothing in it
        // has had the focus.
        QWidget *target = fv->focusWidget() ? fv->focusWidget() : fv;
        // The event carries no text, so it works as a command key such as Enter or Tab; a letter
        // sent this way is not typed into a line edit.
        QKeyEvent ev(QEvent::KeyPress, kc.key(), kc.keyboardModifiers());
        QApplication::sendEvent(target, &ev);
    }
    void focus(const Target &t) override {
        Control &c = control(t);
        QWidget *w = widget(c, t);
        if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit()) w = cb->lineEdit();
        // Taken before setFocus, since afterwards the window's focus widget is already w and a
        // real change could not be told from none.
        QWidget *before = view(t)->focusWidget();
        w->setFocus(Qt::OtherFocusReason);
        // If the window is active, the focus event arrives by now and the form already names c as
        // focused. The test below then keeps the change from being reported twice.
        Settle();
        // Focus already there is no change, as in a real window.
        if (before != w && c.form().focused() != &c) {
            // The offscreen desktop does not activate windows: deliver the
            // focus change the way the window system would.
            QFocusEvent ev(QEvent::FocusIn, Qt::OtherFocusReason);
            QApplication::sendEvent(w, &ev);
        }
    }
    void cell(const Target &t, int row, int col, const std::string &text) override {
        QTableWidget *tw = table(t, row, col);
        // Disabled grids, missing items and read-only cells are left alone without an error, but a
        // cell outside the grid has already been refused by table().
        if (!tw->isEnabled()) return;
        QTableWidgetItem *it = tw->item(row, col);
        if (!it || !(it->flags() & Qt::ItemIsEditable)) return;
        // As the user does: open the cell's editor, replace its text, move on.
        tw->setCurrentCell(row, col);
        tw->editItem(it);
        QLineEdit *editor = nullptr;
        // Closed editors may still be children of the viewport while they wait for deletion. They
        // are hidden, so the visibility test passes them over.
        for (QLineEdit *le : tw->viewport()->findChildren<QLineEdit *>())
            if (le->isVisibleTo(tw)) editor = le;
        if (!editor) throw ScriptError(line_, "no editor for the cell of " + t.text());
        editor->selectAll();
        if (text.empty())
            editor->del();
        else
            editor->insert(Q(text));
        // The editor stays open with the typed text, as the user leaves it:
        // a key goes to it, any other action leaves the cell first.
        editing_ = tw;
        editor_ = editor;
        Settle();
    }
    // Has to be called before the command runs. With cell followed by key Enter, the key still
    // reaches the open editor; with cell followed by click, the text is committed first and the
    // click handler sees it.
    void beforeCommand(const std::string &command) override {
        if (command != "key") leaveCell();
    }
    void select(const Target &t, int row, int col) override {
        // Also sets the cell that dblclick acts on.
        table(t, row, col)->setCurrentCell(row, col);
    }
    void move(const Target &w, int left, int top) override {
        ui::FormView *fv = formView(w);
        fv->move(left, top);
        // Gives a shown window's own move event the chance to update the form, so that the
        // comparison below does not report the same move again.
        Settle();
        // A hidden window gets no move event until shown; report the drag.
        if (fv->form().left() != left || fv->form().top() != top) fv->form().userMove(left, top);
    }
    void minimize(const Target &w) override {
        ui::FormView *fv = formView(w);
        fv->showMinimized();
        Settle();
        // As in move: the form is told directly only if the window's own state change has not
        // reached it.
        if (!fv->form().minimized()) fv->form().userMinimize();
    }
    // The result of close() is not looked at, so a window that refuses to close raises no error
    // here.
    void close(const Target &w) override { formView(w)->close(); }

    // Reads a property from what is on screen. Windows, menu items and tab sheets have branches of
    // their own because their texts and states do not sit in an ordinary control widget; whatever
    // no branch answers falls through to ModelProperty, which reads the model.
    std::string get(const Target &t, const std::string &prop, const std::vector<std::string> &args,
                    int line) override {
        line_ = line;
        // Lets pending updates reach the widgets before they are read.
        Settle();
        // A target without a control name means the window itself.
        if (t.control.empty()) {
            ui::FormView *fv = formView(t);
            if (prop == "text" && args.empty()) return FormatText(S(fv->windowTitle()));
            if (prop == "visible" && args.empty()) return FormatBool(fv->isVisible());
            if (prop == "left" && args.empty()) return FormatInt(fv->x());
            if (prop == "top" && args.empty()) return FormatInt(fv->y());
            if (prop == "focused" && args.empty()) {
                // The window's focus widget, once it has one; before that
                // the window has not been given the focus anywhere.
                if (const Control *c =
                        fv->focusWidget() ? fv->controlOf(fv->focusWidget()) : nullptr)
                    return FormatText(c->name());
            }
            return ModelProperty(app_, t, prop, args, line);
        }
        Control &c = control(t);
        ui::FormView *fv = view(t);
        if (c.kind() == Kind::MenuItem) {
            QAction *a = fv->actionFor(&c);
            if (a && args.empty()) {
                // A separator is recognised by the model caption "-", which is returned as it
                // stands in place of the action's text.
                if (prop == "text") return FormatText(c.caption() == "-" ? "-" : S(a->text()));
                if (prop == "checked") return FormatBool(a->isChecked());
                if (prop == "enabled") return FormatBool(a->isEnabled());
                if (prop == "visible") return FormatBool(a->isVisible());
                if (prop == "hint") return FormatText(S(a->property("hint").toString()));
            }
            return ModelProperty(app_, t, prop, args, line);
        }
        if (c.kind() == Kind::TabSheet) {
            auto *tw = qobject_cast<QTabWidget *>(fv->widgetFor(c.parent()));
            QWidget *page = fv->widgetFor(&c);
            if (tw && page && args.empty()) {
                // Caption and hint belong to the tab, not to the page, so they are looked up by
                // the page's index.
                const int i = tw->indexOf(page);
                if (prop == "text") return FormatText(S(tw->tabText(i)));
                if (prop == "hint") return FormatText(S(tw->tabToolTip(i)));
            }
            return ModelProperty(app_, t, prop, args, line);
        }
        QWidget *w = fv->widgetFor(&c);
        if (!w) return ModelProperty(app_, t, prop, args, line);
        // Validate the property against the kind the same way model mode does.
        ModelProperty(app_, t, prop, args, line);
        if (prop == "enabled") return FormatBool(w->isEnabled());
        // Asks whether the control would show if its anchor did. A control on a tab page that is
        // not in front therefore counts as visible unless it, or something between it and the
        // page, is hidden.
        if (prop == "visible") return FormatBool(w->isVisibleTo(anchor(c, fv)));
        if (prop == "hint") return FormatText(S(w->toolTip()));
        if (prop == "text") {
            if (auto *le = qobject_cast<QLineEdit *>(w)) return FormatText(S(le->text()));
            if (auto *cb = qobject_cast<QComboBox *>(w))
                return FormatText(S(cb->isEditable() ? cb->lineEdit()->text() : cb->currentText()));
            if (auto *l = qobject_cast<QLabel *>(w)) return FormatText(S(l->text()));
            // Must come before the QAbstractButton test, which a push button would also pass: its
            // text is read from the caption property, not from text().
            if (auto *b = qobject_cast<QPushButton *>(w))
                return FormatText(S(b->property("caption").toString()));
            if (auto *b = qobject_cast<QAbstractButton *>(w)) return FormatText(S(b->text()));
            if (auto *g = qobject_cast<QGroupBox *>(w)) return FormatText(S(g->title()));
            if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
                return FormatText(S(pe->toPlainText()));
            if (auto *te = qobject_cast<QTextEdit *>(w)) return FormatText(S(te->toPlainText()));
        }
        if (prop == "checked") {
            if (auto *b = qobject_cast<QAbstractButton *>(w)) return FormatBool(b->isChecked());
        }
        if (prop == "index") {
            if (auto *cb = qobject_cast<QComboBox *>(w)) return FormatInt(cb->currentIndex());
            if (auto *tw = qobject_cast<QTabWidget *>(w)) return FormatInt(tw->currentIndex());
            if (c.kind() == Kind::RadioGroup) {
                const int n = static_cast<int>(static_cast<RadioGroup &>(c).items.size());
                // The group widget has no index, so its buttons are asked in turn. With none
                // checked the answer is -1.
                for (int i = 0; i < n; ++i) {
                    auto *b = w->findChild<QRadioButton *>(Q(c.name() + "_" + std::to_string(i)));
                    if (b && b->isChecked()) return FormatInt(i);
                }
                return FormatInt(-1);
            }
        }
        if (prop == "count") {
            if (auto *cb = qobject_cast<QComboBox *>(w)) return FormatInt(cb->count());
            if (auto *tw = qobject_cast<QTableWidget *>(w)) return FormatInt(tw->rowCount());
            QString text;
            if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
                text = pe->toPlainText();
            else if (auto *te = qobject_cast<QTextEdit *>(w))
                text = te->toPlainText();
            else
                return ModelProperty(app_, t, prop, args, line);
            // Lines are line feeds plus one: "a", line feed, "b" gives 2, and a line feed at the
            // end counts as starting one more line. Empty text has 0 lines.
            return FormatInt(text.isEmpty() ? 0 : text.count('\n') + 1);
        }
        if (prop == "item") {
            if (auto *cb = qobject_cast<QComboBox *>(w))
                return FormatText(S(cb->itemText(ToInt(args[0], line))));
        }
        if (prop == "selected") {
            QLineEdit *le = qobject_cast<QLineEdit *>(w);
            if (auto *cb = qobject_cast<QComboBox *>(w)) le = cb->lineEdit();
            // True when the text is not empty and the selection covers the whole of it. A
            // pick-only combo box has no line edit and gives false.
            if (le)
                return FormatBool(!le->text().isEmpty() && le->hasSelectedText() &&
                                  le->selectedText() == le->text());
            return FormatBool(false);
        }
        if (prop == "cell") {
            if (auto *tw = qobject_cast<QTableWidget *>(w)) {
                QTableWidgetItem *it = tw->item(ToInt(args[0], line), ToInt(args[1], line));
                // A grid cell without an item reads as empty text.
                return FormatText(it ? S(it->text()) : std::string());
            }
        }
        if (prop == "row") {
            // -1 when the grid has no current cell; the column below behaves the same.
            if (auto *tw = qobject_cast<QTableWidget *>(w)) return FormatInt(tw->currentRow());
        }
        if (prop == "col") {
            if (auto *tw = qobject_cast<QTableWidget *>(w)) return FormatInt(tw->currentColumn());
        }
        if (prop == "picture") return FormatText(S(w->property("picture").toString()));
        if (prop == "notice") return FormatText(S(fv->noticeText(&c)));
        if (prop == "active") {
            if (auto *tw = qobject_cast<QTabWidget *>(w))
                return FormatText(tw->currentWidget() ? S(tw->currentWidget()->objectName())
                                                      : std::string());
        }
        return ModelProperty(app_, t, prop, args, line);
    }
    void settle() override { Settle(); }
    bool ended() const override { return app_.ctx.quitting; }

private:
    // Leaving the cell being edited hands its text to the grid and closes
    // the editor.
    void leaveCell() {
        // The fields are copied and cleared first, because committing runs the grid's handlers and
        // these may come back here or delete the widgets. The QPointers turn null when that
        // happens.
        QPointer<QTableWidget> tw = editing_;
        QPointer<QLineEdit> editor = editor_;
        editing_ = nullptr;
        editor_ = nullptr;
        // A key such as Enter or Escape may already have closed the editor. It is then hidden or
        // gone and there is nothing left to commit.
        if (!tw || !editor || !editor->isVisibleTo(tw)) return;
        QAbstractItemDelegate *d = tw->itemDelegateForIndex(tw->currentIndex());
        // Commit comes before close, as closing gives the editor up and its text with it. NoHint
        // keeps the grid from opening an editor in the next cell.
        emit d->commitData(editor);
        emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
        Settle();
    }
    void replaceText(QLineEdit *le, const std::string &text) {
        if (!le->isEnabled() || le->isReadOnly()) return;
        // Selecting everything and inserting over it goes through the line edit's validation, as
        // an entry by hand does. Empty text is done as a deletion of the selection.
        le->selectAll();
        if (text.empty())
            le->del();
        else
            le->insert(Q(text));
    }
    void appendText(QLineEdit *le, const QString &ch) {
        if (!le->isEnabled() || le->isReadOnly()) return;
        // Moves the cursor to the end and drops the selection, which insert would otherwise
        // replace: "3" typed while "12" is selected gives "123", not "3".
        le->end(false);
        le->insert(ch);
    }
    // Does not return null: a form the AppView has no view for is a script error, so callers use
    // the result unchecked.
    ui::FormView *view(const Target &t) {
        Form &f = FindForm(app_, t, line_);
        ui::FormView *fv = view_.view(&f);
        if (!fv) throw ScriptError(line_, "no view of " + t.window);
        return fv;
    }
    ui::FormView *formView(const Target &t) {
        // Window commands refuse a target that names a control, so that a slip in the script does
        // not act on the whole window.
        if (!t.control.empty()) throw ScriptError(line_, "a window is needed: " + t.text());
        return view(t);
    }
    Control &control(const Target &t) { return FindControl(app_, t, line_); }
    QWidget *widget(Control &c, const Target &t) {
        QWidget *w = view(t)->widgetFor(&c);
        if (!w) throw ScriptError(line_, t.text() + " has no widget");
        return w;
    }
    QTableWidget *table(const Target &t, int row, int col) {
        Control &c = control(t);
        auto *tw = qobject_cast<QTableWidget *>(widget(c, t));
        if (!tw) throw ScriptError(line_, t.text() + " is not a grid");
        // Rows and columns count from 0: in a grid of three rows, row 3 is refused. Callers rely
        // on this and do not check the range again.
        if (row < 0 || row >= tw->rowCount() || col < 0 || col >= tw->columnCount())
            throw ScriptError(line_, "no cell in " + t.text());
        return tw;
    }
    // The widget against which "visible" is judged: the control's tab sheet
    // page, or its window.
    QWidget *anchor(const Control &c, ui::FormView *fv) {
        // Climbs from the parent and stops at the nearest tab sheet, so with nested tabs the inner
        // page is the measure.
        for (const Control *p = c.parent(); p; p = p->parent())
            if (p->kind() == Kind::TabSheet) return fv->widgetOf(p);
        return fv;
    }

    App &app_;
    ui::AppView &view_;
    // Set while a cell editor opened by cell() may still be open. They own nothing and become null
    // when Qt deletes the widgets.
    QPointer<QTableWidget> editing_;
    QPointer<QLineEdit> editor_;
};

}  // namespace

// The caller owns the driver; app and view are borrowed.
std::unique_ptr<Driver> MakeGuiDriver(App &app, ui::AppView &view) {
    return std::make_unique<GuiDriver>(app, view);
}

}  // namespace veltra::scenario
