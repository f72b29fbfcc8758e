#pragma once
// Toolkit-free models of the controls the windows are built from.
//
// A control holds the state a handler reads and writes (text, items, index,
// enabled, visible, hint, caption, checked, selection ...). Program writes go
// through the setters; user actions go through the user* methods, which is
// what the Qt views and the scenario runner call.
//
// Events follow the desktop conventions the handlers were written for:
//  - a text change event fires on every change of an edit field's or list's
//    text, typed or written by the program; writing the current text fires
//    nothing;
//  - loading a list or setting its item index from code fires nothing;
//  - setting a radio button, radio group or check box from code fires its
//    click event when the state changes;
//  - handlers run synchronously and nested. A text change event is delivered
//    the way a window message is: an error inside it is shown in the error box
//    right there and does not reach the code that wrote the text.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltra {

class Form;
class PopupMenu;
class Context;

using Handler = std::function<void()>;

enum class Kind {
    Edit,
    ComboBox,
    Label,
    Button,
    CheckBox,
    RadioButton,
    RadioGroup,
    GroupBox,
    Panel,
    PageControl,
    TabSheet,
    Grid,
    Memo,
    RichEdit,
    Image,
    StatusBar,
    MenuItem,
    PopupMenu
};

// Which part of a control's state changed; the view redraws that part.
enum class Prop {
    Text,
    Items,
    Index,
    Enabled,
    Visible,
    Hint,
    Caption,
    Checked,
    ReadOnly,
    Selection,
    Cells,
    Current,
    Lines,
    Picture,
    Style,
    Colors,
    Active,
    Geometry,
    Focus,
    Notice
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Colours the designs name; the view maps them to the palette.
enum class Color {
    Default,
    Window,
    BtnFace,
    InfoBk,
    PaleYellow,
    Yellow,
    Green,
    Grey,
    ScrollBar,
    Red,
    Navy,
    Teal,
    Black,
    White
};

class Control {
public:
    Control(Form &form, Control *parent, Kind kind, std::string name);
    virtual ~Control() = default;
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    const std::string &name() const { return name_; }
    Kind kind() const { return kind_; }
    Form &form() const { return form_; }
    Control *parent() const { return parent_; }
    const std::vector<Control *> &children() const { return children_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    const std::string &hint() const { return hint_; }
    void setHint(const std::string &hint);
    const std::string &caption() const { return caption_; }
    void setCaption(const std::string &caption);

    // Enabled as the user experiences it: no disabled container above it.
    bool effectiveEnabled() const;
    // Shown within its window and tab sheet (a hidden window or a tab sheet in
    // the back does not count).
    bool effectiveVisible() const;
    // Actually on screen in its window: also its tab sheet is the active one.
    bool showing() const;
    // Whether the keyboard focus can be put here now: a kind that takes the
    // focus (speed buttons, labels, pictures and frames never do), on screen
    // and enabled.
    bool canFocus() const;

    Rect bounds;
    // A move or resize after the window is laid out, shown at once.
    void setBounds(const Rect &r) {
        bounds = r;
        notify(Prop::Geometry);
    }
    Color color = Color::Default;      // background
    Color fontColor = Color::Default;  // text
    int fontPixels = 0;                // 0: the window's font
    bool fontBold = false;
    std::string fontName;            // empty: the window's font
    PopupMenu *popupMenu = nullptr;  // right-click menu
    bool showHint = true;
    bool fillWindow = false;  // a top-level control that stretches with its window
    // In a sizeable window: the edges of the parent the control keeps its
    // distance to as the window is resized (both of a pair: it stretches).
    enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
    int anchors = AnchorLeft | AnchorTop;

    Handler onClick, onDblClick, onEnter, onExit;
    // Keys (normalised, see Form::NormalizeKeys) the control takes while it
    // or a control inside it has the focus: true when it takes them; act
    // false asks without doing anything.
    std::function<bool(const std::string &keys, bool act)> onKey;

    // What a screen reader calls the control where no label of its own
    // names it (see SpokenName); empty: its label.
    std::string accessibleName;

    // The text is a file's own data (a table's lines being edited): a switch
    // of the decimal separator leaves it as it is.
    bool fileText = false;
    // A switch of the decimal separator: the numbers the control shows are
    // written with the new one, without any event.
    virtual void changeSeparator(char, char) {}

    // User actions shared by all kinds.
    virtual void userClick();
    void userDblClick();

    // The view's subscription: told which part of the state changed.
    std::function<void(Prop)> observer;

protected:
    void notify(Prop p) const {
        if (observer) observer(p);
    }
    // Runs an event handler as a message dispatch: errors are shown here.
    void dispatch(const Handler &h) const;
    // Runs an event handler as a direct call: errors go to the caller.
    static void direct(const Handler &h) {
        if (h) h();
    }

private:
    Form &form_;
    Control *parent_;
    Kind kind_;
    std::string name_;
    std::vector<Control *> children_;
    bool enabled_ = true;
    bool visible_ = true;
    std::string hint_;
    std::string caption_;
    friend class Form;
};

// Edit field, also the read-only result fields and the labelled edit.
class Edit : public Control {
public:
    Edit(Form &form, Control *parent, std::string name);
    const std::string &text() const { return text_; }
    // Program write: fires onChange when the text differs.
    void setText(const std::string &text);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    // Whole-text selection.
    bool selectedAll() const { return selectedAll_ && !text_.empty(); }
    void selectAll();
    // The label of a labelled edit field (empty for a plain edit).
    std::string labelCaption;
    enum class LabelPos { Above, Left } labelPos = LabelPos::Above;

    Handler onChange;
    // The user replaces the whole text (one typed change: its messages are
    // shown as a notice beside the field).
    void userSetText(const std::string &text);
    void changeSeparator(char from, char to) override;

private:
    std::string text_;
    bool readOnly_ = false;
    bool selectedAll_ = false;
};

// Drop-down list: editable (typing allowed), pick-only, or simple combo box.
class ComboBox : public Control {
public:
    enum class Style { DropDown, DropDownList, Simple };
    ComboBox(Form &form, Control *parent, std::string name, Style style = Style::DropDown);

    Style style() const { return style_; }
    void setStyle(Style style);
    const std::vector<std::string> &items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    int itemIndex() const { return index_; }
    const std::string &text() const { return text_; }

    // Program operations; none of them fires an event.
    void setItems(std::vector<std::string> items);  // loads: no selection, empty text
    void setItemIndex(int index);                   // out of range: none, empty text
    // Replaces item i; throws ListError "List index out of bounds (%d)".
    void setItem(int index, const std::string &text);
    void addItem(const std::string &text);
    // Deletes item i; -1 does nothing; other bad indexes throw ListError.
    void deleteItem(int index);
    // Program write of the text: fires onChange when it differs. The item
    // index becomes that of the first equal item, or -1.
    void setText(const std::string &text);
    // The design-time default: text and index without any event.
    void initText(const std::string &text, int index = -1);

    // Whole-text selection, for result lists that show a value.
    bool selectedAll() const { return selectedAll_ && !text_.empty(); }
    void selectAll();

    Handler onChange, onSelect;

    // The user replaces the whole text (editable styles; one typed change:
    // its messages are shown as a notice beside the list).
    void userSetText(const std::string &text);
    // The user picks item n: the text becomes the item, then the click and the
    // change events fire.
    void userPick(int n);
    void changeSeparator(char from, char to) override;

private:
    Style style_;
    std::vector<std::string> items_;
    int index_ = -1;
    std::string text_;
    bool selectedAll_ = false;
};

class Label : public Control {
public:
    Label(Form &form, Control *parent, std::string name)
        : Control(form, parent, Kind::Label, std::move(name)) {}
    bool wordWrap = false;
    enum class Align { Left, Center, Right } align = Align::Left;
};

class Button : public Control {
public:
    enum class Style { Push, Speed, Bit };
    enum class Glyph { None, Close, Abort, Ok, Delete, Add, Save };
    Button(Form &form, Control *parent, std::string name, Style style = Style::Push);
    Style style() const { return style_; }
    Glyph glyph = Glyph::None;
    bool isDefault = false;  // Enter in an edit field of the window clicks it
    void userClick() override;

private:
    Style style_;
};

class CheckBox : public Control {
public:
    CheckBox(Form &form, Control *parent, std::string name)
        : Control(form, parent, Kind::CheckBox, std::move(name)) {}
    bool checked() const { return checked_; }
    // Program write: fires onClick when the state changes.
    void setChecked(bool on);
    void userClick() override;

private:
    void setCheckedFrom(bool on, bool user);
    bool checked_ = false;
};

// A radio button; checking one unchecks the other radio buttons of its parent.
class RadioButton : public Control {
public:
    RadioButton(Form &form, Control *parent, std::string name)
        : Control(form, parent, Kind::RadioButton, std::move(name)) {}
    bool checked() const { return checked_; }
    // Program write: checking fires onClick when the state changes.
    void setChecked(bool on);
    void userClick() override;

private:
    void apply(bool on, bool user);
    bool checked_ = false;
};

class RadioGroup : public Control {
public:
    RadioGroup(Form &form, Control *parent, std::string name)
        : Control(form, parent, Kind::RadioGroup, std::move(name)) {}
    std::vector<std::string> items;
    int columns = 1;
    int itemIndex() const { return index_; }
    // Program write: fires onClick when the index changes.
    void setItemIndex(int index);
    // Without an event (design-time default).
    void initIndex(int index) { index_ = index; }
    // Enabled state of single buttons (empty: all enabled).
    std::vector<bool> itemEnabled;
    void setItemEnabled(int index, bool on);
    bool isItemEnabled(int index) const;
    void userClickItem(int n);

private:
    void apply(int index, bool user);
    int index_ = -1;
};

// Group box (caption) or panel (no caption); disabling it disables its children.
class Container : public Control {
public:
    Container(Form &form, Control *parent, std::string name, Kind kind = Kind::GroupBox)
        : Control(form, parent, kind, std::move(name)) {}
    enum class Align { None, Top, Bottom, Left, Right, Client } align = Align::None;
};

class TabSheet : public Control {
public:
    TabSheet(Form &form, Control *parent, std::string name)
        : Control(form, parent, Kind::TabSheet, std::move(name)) {}
};

class PageControl : public Control {
public:
    PageControl(Form &form, Control *parent, std::string name)
        : Control(form, parent, Kind::PageControl, std::move(name)) {}
    std::vector<TabSheet *> pages() const;
    TabSheet *activePage() const;
    int activeIndex() const { return active_; }
    // Program switch: no event.
    void setActivePage(TabSheet *page);
    void setActiveIndex(int index);
    Handler onChange;
    // The user brings page n to the front on the tab strip.
    void userSelectTab(int n);
    // A small button in the corner of the tab strip that opens this menu, the
    // window's context menu in sight; none when null.
    PopupMenu *menuButton = nullptr;

private:
    int active_ = 0;
};

class Grid : public Control {
public:
    Grid(Form &form, Control *parent, std::string name, int cols, int rows);
    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    int fixedRows = 1;
    std::vector<int> colWidths;
    bool resizableColumns = false;  // the user may widen the columns
    int rowHeight = 16;
    bool editing = true;
    const std::string &cell(int row, int col) const;
    void setCell(int row, int col, const std::string &text);
    int row() const { return row_; }
    int col() const { return col_; }
    void setCurrent(int row, int col);
    Handler onSetEditText;  // after the user typed into a cell

    void userSetCell(int row, int col, const std::string &text);
    void userSelect(int row, int col) { setCurrent(row, col); }
    void changeSeparator(char from, char to) override;

private:
    int cols_, rows_;
    std::vector<std::string> cells_;
    int row_ = 1, col_ = 0;
};

// Multi-line text box (memo) and the rich-text field.
class Memo : public Control {
public:
    Memo(Form &form, Control *parent, std::string name, Kind kind = Kind::Memo);
    const std::vector<std::string> &lines() const { return lines_; }
    void setLines(std::vector<std::string> lines);
    void addLine(const std::string &line);
    void clear() { setLines({}); }
    // The user edits the whole text (lines separated by \n).
    void userSetText(const std::string &text);
    std::string text() const;
    bool readOnly = false;
    bool wordWrap = true;
    bool scrollBars = true;
    Handler onChange;

private:
    std::vector<std::string> lines_;
};

class Image : public Control {
public:
    Image(Form &form, Control *parent, std::string name)
        : Control(form, parent, Kind::Image, std::move(name)) {}
    // Relative path as given, e.g. "ris\\1a.bmp"; empty for none.
    const std::string &picture() const { return picture_; }
    // Checks the file through the services and shows it; throws when it
    // cannot be shown (the old picture stays).
    void loadPicture(const std::string &path);
    // The path in the file system (backslashes turned into folder separators).
    std::string filePath() const;

private:
    std::string picture_;
};

class StatusBar : public Control {
public:
    StatusBar(Form &form, Control *parent, std::string name)
        : Control(form, parent, Kind::StatusBar, std::move(name)) {}
    struct Panel {
        int width;
        std::string text;
    };
    std::vector<Panel> panels;
};

class MenuItem : public Control {
public:
    MenuItem(Form &form, Control *parent, std::string name)
        : Control(form, parent, Kind::MenuItem, std::move(name)) {}
    std::string shortcut;      // "Ctrl+R", "Alt+K", "F1", "Ctrl+Alt+T"
    bool autoCheck = false;    // clicking toggles the check mark first
    bool showCheck = false;    // shown with a check mark box
    bool breakColumn = false;  // starts a new column of the menu
    bool isSeparator() const { return caption() == "-"; }
    bool checked() const { return checked_; }
    void setChecked(bool on);
    std::vector<MenuItem *> items() const;
    void userClick() override;

private:
    bool checked_ = false;
};

class PopupMenu : public Control {
public:
    PopupMenu(Form &form, std::string name)
        : Control(form, nullptr, Kind::PopupMenu, std::move(name)) {}
    std::vector<MenuItem *> items() const;
    // Shortcuts act window-wide when the menu belongs to the window.
    bool windowShortcuts = false;
    // Finds the item (in submenus too) whose shortcut is keys.
    MenuItem *findShortcut(const std::string &keys) const;
};

}  // namespace veltra
