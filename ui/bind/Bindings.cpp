#include "ui/bind/Binding.h"

namespace veltra::ui {

const Binding &BindingOf(Kind kind) {
    switch (kind) {
        case Kind::Edit: return EditBinding();
        case Kind::ComboBox: return ComboBoxBinding();
        case Kind::Label: return LabelBinding();
        case Kind::Button: return ButtonBinding();
        case Kind::CheckBox: return CheckBoxBinding();
        case Kind::RadioButton: return RadioButtonBinding();
        case Kind::RadioGroup: return RadioGroupBinding();
        case Kind::GroupBox: return GroupBoxBinding();
        case Kind::Panel: return PanelBinding();
        case Kind::PageControl: return PageControlBinding();
        case Kind::TabSheet: return TabSheetBinding();
        case Kind::Grid: return GridBinding();
        case Kind::Memo: return MemoBinding();
        case Kind::RichEdit: return RichEditBinding();
        case Kind::Image: return ImageBinding();
        case Kind::StatusBar: return StatusBarBinding();
        case Kind::MenuItem: return MenuItemBinding();
        case Kind::PopupMenu: return PopupMenuBinding();
    }
    return LabelBinding();
}

}  // namespace veltra::ui
