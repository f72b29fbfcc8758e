#pragma once
// How one kind of control appears on screen: the widget it is built as, how
// each part of its model's state is mirrored there, and which user actions on
// the widget go back to the model. FormView walks a window's controls and
// hands each one to the binding of its kind; a new kind of control is one new
// binding file plus its line in BindingOf.
//
// A binding holds no state. It reads the model, writes the widget, and calls
// the model's user* methods when the user acts (never while the view is
// mirroring the model: see FormView::syncing).
#include <QString>
#include <string>

#include "core/Controls.h"

class QLineEdit;
class QWidget;

namespace veltra::ui {

class FormView;

inline QString Q(const std::string &s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string S(const QString &s) { return s.toUtf8().toStdString(); }

class Binding {
public:
    virtual ~Binding() = default;
    // The widget of the control, a child of parent; nullptr: the kind has no
    // widget of its own (menu items, tab sheets: built by their owner).
    virtual QWidget *create(FormView &view, Control &c, QWidget *parent) const = 0;
    // Mirrors one part of the control's state. For kinds with sharedProps()
    // the view has already mirrored geometry, enabled, visible, hint and
    // colours into w, which is never null then.
    virtual void sync(FormView &view, Control &c, QWidget *w, Prop p) const = 0;
    // Whether the parts every widget has (geometry, enabled, visible, hint,
    // colours) are mirrored by the view.
    virtual bool sharedProps() const { return true; }
};

const Binding &BindingOf(Kind kind);

// Called after each change the user made to a line edit. Its undo steps grow
// with every key and paste; in a field the program never writes, they would
// keep a whole session's worth. Every so many changes the history starts
// afresh from the current text (cursor and selection kept).
void BoundUndo(QLineEdit *le);

// The bindings, one per kind of control.
const Binding &EditBinding();
const Binding &ComboBoxBinding();
const Binding &LabelBinding();
const Binding &ButtonBinding();
const Binding &CheckBoxBinding();
const Binding &RadioButtonBinding();
const Binding &RadioGroupBinding();
const Binding &GroupBoxBinding();
const Binding &PanelBinding();
const Binding &PageControlBinding();
const Binding &TabSheetBinding();
const Binding &GridBinding();
const Binding &MemoBinding();
const Binding &RichEditBinding();
const Binding &ImageBinding();
const Binding &StatusBarBinding();
const Binding &MenuItemBinding();
const Binding &PopupMenuBinding();

// Builds the menu of a popup menu model with an action per item.
void BuildMenu(FormView &view, PopupMenu &menu);

}  // namespace veltra::ui
