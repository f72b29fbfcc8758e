/*
 * Chooses the binding that creates and syncs the widget for a kind of control, and keeps the undo
 * history of line edits short. BindingOf is a plain lookup that hands out references, with the
 * label binding as the fallback for a value outside the switch. BoundUndo is meant to run after a
 * typed change and keeps its count on the widget itself.
 */
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/bind/Binding.h"

namespace veltra::ui {

// An unset counter reads as 0, so calls 1 to 31 only store 1 to 31; call 32 resets it and rewrites
// the text.
void BoundUndo(QLineEdit *le) {
    constexpr int kSteps = 32;
    const char *const counter = "typedChanges";
    const int n = le->property(counter).toInt() + 1;
    if (n < kSteps) {
        le->setProperty(counter, n);
        return;
    }
    le->setProperty(counter, 0);
    // Read before setText, which moves the cursor to the end, deselects and clears the modified
    // flag.
    const int cursor = le->cursorPosition();
    const int start = le->selectionStart(), length = le->selectionLength();
    const bool modified = le->isModified();
    {
        const QSignalBlocker quiet(le);  // the same text: nobody needs to hear of it
        le->setText(le->text());         // drops the undo history
    }
    // With start 2, length 3 and the cursor at 2, setSelection(5, -3) selects backwards and leaves
    // the cursor at 2.
    if (start >= 0 && length > 0) {
        // The cursor stays at the end of the selection it was at.
        if (cursor == start)
            le->setSelection(start + length, -length);
        else
            le->setSelection(start, length);
    } else {
        le->setCursorPosition(cursor);
    }
    le->setModified(modified);
}

const Binding &BindingOf(Kind kind) {
    switch (kind) {
        case Kind::Edit:
            return EditBinding();
        case Kind::ComboBox:
            return ComboBoxBinding();
        case Kind::Label:
            return LabelBinding();
        case Kind::Button:
            return ButtonBinding();
        case Kind::CheckBox:
            return CheckBoxBinding();
        case Kind::RadioButton:
            return RadioButtonBinding();
        case Kind::RadioGroup:
            return RadioGroupBinding();
        case Kind::GroupBox:
            return GroupBoxBinding();
        case Kind::Panel:
            return PanelBinding();
        case Kind::PageControl:
            return PageControlBinding();
        case Kind::TabSheet:
            return TabSheetBinding();
        case Kind::Grid:
            return GridBinding();
        case Kind::Memo:
            return MemoBinding();
        case Kind::RichEdit:
            return RichEditBinding();
        case Kind::Image:
            return ImageBinding();
        case Kind::StatusBar:
            return StatusBarBinding();
        case Kind::MenuItem:
            return MenuItemBinding();
        case Kind::PopupMenu:
            return PopupMenuBinding();
    }
    return LabelBinding();
}

}  // namespace veltra::ui
