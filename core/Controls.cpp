/*
 * Keeps the state of each control and turns a change into a notification for the view and, where
 * due, an event. A typical setter compares first, stores the new state, notifies, and runs the
 * handler last, so a handler reads finished state and may write to further controls. Clicks and
 * picks check that the control is enabled before they change it, while typed text in fields and
 * lists goes through Context::typed, which sets the notice at its end. dispatch shows a handler's
 * error on the spot; direct lets it travel to the code that made the write.
 */
#include "core/Controls.h"

#include <algorithm>

#include "core/Context.h"
#include "core/Errors.h"
#include "core/Form.h"

namespace veltra {

namespace {
// setItem and deleteItem call this before they touch the list, so a bad index leaves items, index
// and text as they were.
[[noreturn]] void ListIndexError(int index) {
    throw ListError("List index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(Form &form, Control *parent, Kind kind, std::string name)
    : form_(form), parent_(parent), kind_(kind), name_(std::move(name)) {
    // Children stand in the order of creation, and this order numbers the tab sheets in pages()
    // and the entries in a menu's items().
    if (parent_) parent_->children_.push_back(this);
}

void Control::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    notify(Prop::Enabled);
}

void Control::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    notify(Prop::Visible);
}

void Control::setHint(const std::string &hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    notify(Prop::Hint);
}

void Control::setCaption(const std::string &caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    notify(Prop::Caption);
}

bool Control::effectiveEnabled() const {
    // The control's own flag is tested together with those of its containers, so a disabled group
    // box blocks its contents without changing their flags, and they return to their own state
    // when it is enabled again.
    for (const Control *c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

bool Control::effectiveVisible() const {
    for (const Control *c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
        // The walk ends at the nearest tab sheet, after testing that sheet's own flag. Whatever
        // hides the page control itself does not count here; showing() walks on to the top.
        if (c->kind_ == Kind::TabSheet) break;
    }
    return true;
}

bool Control::canFocus() const {
    switch (kind_) {
        case Kind::Edit:
        case Kind::ComboBox:
        case Kind::CheckBox:
        case Kind::RadioButton:
        case Kind::RadioGroup:
        case Kind::PageControl:
        case Kind::Grid:
        case Kind::Memo:
        case Kind::RichEdit:
            break;
        case Kind::Button:
            if (static_cast<const Button *>(this)->style() == Button::Style::Speed) return false;
            break;
        default:
            return false;
    }
    return showing() && effectiveEnabled();
}

bool Control::showing() const {
    for (const Control *c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
        // A sheet behind another one keeps its visible flag, so the flag alone is not enough and
        // the sheet is compared with the active page. With nested page controls this is tested at
        // each level on the way up.
        if (c->kind_ == Kind::TabSheet && c->parent_ && c->parent_->kind_ == Kind::PageControl) {
            auto *pc = static_cast<const PageControl *>(c->parent_);
            if (pc->activePage() != c) return false;
        }
    }
    return true;
}

void Control::dispatch(const Handler &h) const {
    if (h) form_.ctx.dispatch(h);
}

void Control::userClick() {
    if (effectiveEnabled()) dispatch(onClick);
}

void Control::userDblClick() {
    if (effectiveEnabled()) dispatch(onDblClick);
}

// ---------------------------------------------------------------- Edit

Edit::Edit(Form &form, Control *parent, std::string name)
    : Control(form, parent, Kind::Edit, std::move(name)) {}

void Edit::setText(const std::string &text) {
    // This test also ends loops: two fields whose handlers write to each other stop as soon as a
    // write brings no new text.
    if (text == text_) return;
    text_ = text;
    selectedAll_ = false;
    notify(Prop::Text);
    dispatch(onChange);
}

// Writes text_ directly instead of through setText, so onChange does not run and a whole-text
// selection is kept.
void Edit::changeSeparator(char from, char to) {
    std::string text = ChangeSeparator(text_, from, to);
    if (text == text_) return;
    text_ = std::move(text);
    notify(Prop::Text);
}

void Edit::userSetText(const std::string &text) {
    // Typing the text that already stands there runs no handler, but typed still ends by setting
    // an empty notice, which replaces the one from the change before.
    form().ctx.typed(*this, [&] { setText(text); });
}

void Edit::setReadOnly(bool on) {
    if (readOnly_ == on) return;
    readOnly_ = on;
    notify(Prop::ReadOnly);
}

void Edit::selectAll() {
    selectedAll_ = true;
    notify(Prop::Selection);
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(Form &form, Control *parent, std::string name, Style style)
    : Control(form, parent, Kind::ComboBox, std::move(name)), style_(style) {}

void ComboBox::setStyle(Style style) {
    if (style_ == style) return;
    style_ = style;
    notify(Prop::Style);
}

void ComboBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    index_ = -1;
    text_.clear();
    selectedAll_ = false;
    notify(Prop::Items);
}

void ComboBox::setItemIndex(int index) {
    if (index < 0 || index >= count()) {
        index_ = -1;
        text_.clear();
    } else {
        index_ = index;
        text_ = items_[index];
    }
    selectedAll_ = false;
    notify(Prop::Index);
}

void ComboBox::setItem(int index, const std::string &text) {
    if (index < 0 || index >= count()) ListIndexError(index);
    items_[index] = text;
    // The shown text follows its item. When another item is replaced, or index_ is -1 because the
    // text was typed freely, the text stays.
    if (index == index_) text_ = text;
    notify(Prop::Items);
}

void ComboBox::addItem(const std::string &text) {
    items_.push_back(text);
    notify(Prop::Items);
}

void ComboBox::deleteItem(int index) {
    if (index == -1) return;
    if (index < 0 || index >= count()) ListIndexError(index);
    items_.erase(items_.begin() + index);
    if (index_ == index) {
        index_ = -1;
        text_.clear();
    } else if (index_ > index) {
        // The items behind the deleted one move up, so the index follows the selected item: with
        // index_ 3, deleting item 1 makes it 2, and text_ stays right.
        --index_;
    }
    notify(Prop::Items);
}

void ComboBox::setText(const std::string &text) {
    if (text == text_) return;
    text_ = text;
    // The match is exact and the first equal item wins: with the items "4", "6", "4", the text "4"
    // gives index 0. Only userPick or setItemIndex can select the later duplicate.
    auto it = std::find(items_.begin(), items_.end(), text);
    index_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    selectedAll_ = false;
    notify(Prop::Text);
    dispatch(onChange);
}

// index_ needs no change: items and text pass through the same conversion in place, so a selected
// item still agrees with the text.
void ComboBox::changeSeparator(char from, char to) {
    bool items = false;
    for (std::string &item : items_) {
        std::string changed = ChangeSeparator(item, from, to);
        if (changed != item) {
            item = std::move(changed);
            items = true;
        }
    }
    std::string text = ChangeSeparator(text_, from, to);
    // Compared before the move, because afterwards text_ holds the new text and the old one is
    // gone.
    const bool same = text == text_;
    text_ = std::move(text);
    // The list is drawn again with its text and item index as they stand.
    if (items) notify(Prop::Items);
    if (items || !same) notify(Prop::Text);
}

void ComboBox::userSetText(const std::string &text) {
    form().ctx.typed(*this, [&] { setText(text); });
}

// The index is stored unchecked and the view is not told, so the caller must pass an index that
// fits the text.
void ComboBox::initText(const std::string &text, int index) {
    text_ = text;
    index_ = index;
}

void ComboBox::selectAll() {
    selectedAll_ = true;
    notify(Prop::Selection);
}

void ComboBox::userPick(int n) {
    // A refused pick returns before the notice is cleared, so the message on show stays. Picking
    // the item already selected is not refused and runs the handlers again, unlike setText with an
    // equal text.
    if (!effectiveEnabled() || n < 0 || n >= count()) return;
    form().clearNotice();
    index_ = n;
    text_ = items_[n];
    selectedAll_ = false;
    notify(Prop::Index);
    // Each handler is dispatched on its own: an error in onClick is shown, and onSelect and
    // onChange still run.
    dispatch(onClick);
    dispatch(onSelect);
    dispatch(onChange);
}

// ---------------------------------------------------------------- Button

Button::Button(Form &form, Control *parent, std::string name, Style style)
    : Control(form, parent, Kind::Button, std::move(name)), style_(style) {}

void Button::userClick() {
    if (!effectiveEnabled()) return;
    // Cleared before the handler runs, so that a notice set during the click is not wiped out by
    // it.
    form().clearNotice();
    dispatch(onClick);
}

// ---------------------------------------------------------------- CheckBox

void CheckBox::setChecked(bool on) { setCheckedFrom(on, false); }

void CheckBox::userClick() {
    if (!effectiveEnabled()) return;
    form().clearNotice();
    setCheckedFrom(!checked_, true);
}

// user decides only where an error from onClick goes: into the error box for a click, to the
// caller for a program write. In both cases the new state stays, since it was stored before the
// handler ran.
void CheckBox::setCheckedFrom(bool on, bool user) {
    if (checked_ == on) return;
    checked_ = on;
    notify(Prop::Checked);
    if (user)
        dispatch(onClick);
    else
        direct(onClick);
}

// ---------------------------------------------------------------- RadioButton

void RadioButton::setChecked(bool on) { apply(on, false); }

void RadioButton::userClick() {
    if (!effectiveEnabled()) return;
    form().clearNotice();
    apply(true, true);
}

void RadioButton::apply(bool on, bool user) {
    if (checked_ == on) return;
    checked_ = on;
    notify(Prop::Checked);
    // Unchecking ends here without a click event, and the other buttons keep their state.
    if (!on) return;
    // The other buttons are cleared before onClick, so the handler does not find two of them
    // checked. Only direct children of the same parent are looked at: buttons in a panel inside it
    // form a set of their own, and a button without a parent clears none.
    if (parent()) {
        for (Control *c : parent()->children()) {
            if (c != this && c->kind() == Kind::RadioButton) {
                auto *rb = static_cast<RadioButton *>(c);
                if (rb->checked_) {
                    rb->checked_ = false;
                    rb->notify(Prop::Checked);
                }
            }
        }
    }
    if (user)
        dispatch(onClick);
    else
        direct(onClick);
}

// ---------------------------------------------------------------- RadioGroup

void RadioGroup::setItemIndex(int index) { apply(index, false); }

void RadioGroup::userClickItem(int n) {
    // isItemEnabled answers true for an index outside its list, so the range has to be tested
    // separately.
    if (!effectiveEnabled() || !isItemEnabled(n) || n < 0 || n >= static_cast<int>(items.size()))
        return;
    form().clearNotice();
    apply(n, true);
}

void RadioGroup::apply(int index, bool user) {
    // Any index outside the list means no choice: with three items, 3 and 7 both become -1. Going
    // to -1 is shown by the view but fires no click.
    if (index < -1 || index >= static_cast<int>(items.size())) index = -1;
    if (index == index_) return;
    index_ = index;
    notify(Prop::Index);
    if (index < 0) return;
    if (user)
        dispatch(onClick);
    else
        direct(onClick);
}

void RadioGroup::setItemEnabled(int index, bool on) {
    if (index < 0) return;
    // The list grows to cover all items, with the new entries enabled: for four items and an empty
    // list, disabling item 1 gives true, false, true, true. If the items are not loaded yet, index
    // 2 makes a list of three.
    if (static_cast<int>(itemEnabled.size()) <= index)
        itemEnabled.resize(items.size() > static_cast<size_t>(index) ? items.size() : index + 1,
                           true);
    if (itemEnabled[index] == on) return;
    itemEnabled[index] = on;
    notify(Prop::Enabled);
}

bool RadioGroup::isItemEnabled(int index) const {
    return index < 0 || index >= static_cast<int>(itemEnabled.size()) || itemEnabled[index];
}

// ---------------------------------------------------------------- PageControl

std::vector<TabSheet *> PageControl::pages() const {
    // Only tab sheets are counted, so a child of another kind does not shift the page numbers.
    std::vector<TabSheet *> out;
    for (Control *c : children())
        if (c->kind() == Kind::TabSheet) out.push_back(static_cast<TabSheet *>(c));
    return out;
}

TabSheet *PageControl::activePage() const {
    auto p = pages();
    // active_ starts at 0 even when there are no sheets, and setActiveIndex does not check its
    // range, so callers must expect null here.
    return active_ >= 0 && active_ < static_cast<int>(p.size()) ? p[active_] : nullptr;
}

void PageControl::setActivePage(TabSheet *page) {
    auto p = pages();
    // A sheet that belongs to another page control is not found, and the active page stays.
    auto it = std::find(p.begin(), p.end(), page);
    if (it != p.end()) setActiveIndex(static_cast<int>(it - p.begin()));
}

void PageControl::setActiveIndex(int index) {
    if (index == active_) return;
    // A control on the sheet going out of sight cannot keep the keyboard
    // focus: it goes to the page control, as a click on a tab gives it.
    if (TabSheet *leaving = activePage()) {
        for (Control *c = form().focused(); c; c = c->parent())
            if (c == leaving) {
                form().setFocus(this);
                break;
            }
    }
    // Stored only now because activePage() above must still name the sheet being left.
    active_ = index;
    notify(Prop::Active);
}

void PageControl::userSelectTab(int n) {
    if (!effectiveEnabled() || n == active_ || n < 0 || n >= static_cast<int>(pages().size()))
        return;
    form().clearNotice();
    setActiveIndex(n);
    dispatch(onChange);
}

// ---------------------------------------------------------------- Grid

Grid::Grid(Form &form, Control *parent, std::string name, int cols, int rows)
    : Control(form, parent, Kind::Grid, std::move(name)),
      cols_(cols),
      rows_(rows),
      cells_(static_cast<size_t>(cols) * rows) {}

const std::string &Grid::cell(int row, int col) const {
    // Outside the grid the reference goes to one shared empty text, so reading there needs no
    // check by the caller. Cells are stored row by row: with three columns, row 2, column 1 is
    // element 2 * 3 + 1 = 7.
    static const std::string empty;
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return empty;
    return cells_[static_cast<size_t>(row) * cols_ + col];
}

// A program write only informs the view; onSetEditText is left to userSetCell.
void Grid::setCell(int row, int col, const std::string &text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    auto &c = cells_[static_cast<size_t>(row) * cols_ + col];
    if (c == text) return;
    c = text;
    notify(Prop::Cells);
}

void Grid::setCurrent(int row, int col) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    if (row == row_ && col == col_) return;
    row_ = row;
    col_ = col;
    notify(Prop::Current);
}

void Grid::changeSeparator(char from, char to) {
    bool changed = false;
    // The fixed rows at the top are headings and keep their texts. However many cells change, the
    // view is told once, after the loop.
    for (int r = fixedRows; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            std::string &cell = cells_[static_cast<size_t>(r) * cols_ + c];
            std::string text = ChangeSeparator(cell, from, to);
            if (text == cell) continue;
            cell = std::move(text);
            changed = true;
        }
    if (changed) notify(Prop::Cells);
}

void Grid::userSetCell(int row, int col, const std::string &text) {
    if (!effectiveEnabled() || !editing || row < fixedRows) return;
    form().clearNotice();
    // The cell is made current first, because onSetEditText gets no arguments and can find the
    // edited cell through row() and col().
    setCurrent(row, col);
    setCell(row, col, text);
    dispatch(onSetEditText);
}

// ---------------------------------------------------------------- Memo

Memo::Memo(Form &form, Control *parent, std::string name, Kind kind)
    : Control(form, parent, kind, std::move(name)) {}

void Memo::setLines(std::vector<std::string> lines) {
    if (lines == lines_) return;
    lines_ = std::move(lines);
    notify(Prop::Lines);
    dispatch(onChange);
}

// Each added line runs onChange, so ten calls run it ten times, while one setLines with all ten
// runs it once.
void Memo::addLine(const std::string &line) {
    lines_.push_back(line);
    notify(Prop::Lines);
    dispatch(onChange);
}

std::string Memo::text() const {
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += '\n';
        out += lines_[i];
    }
    return out;
}

void Memo::userSetText(const std::string &text) {
    form().clearNotice();
    std::vector<std::string> lines;
    // Splits the text the way text() joins it. An empty text gives no lines instead of one empty
    // line, and a final line break counts: "a\n" gives "a" and an empty line.
    if (!text.empty()) {
        size_t start = 0;
        for (;;) {
            size_t nl = text.find('\n', start);
            if (nl == std::string::npos) {
                lines.push_back(text.substr(start));
                break;
            }
            lines.push_back(text.substr(start, nl - start));
            start = nl + 1;
        }
    }
    setLines(std::move(lines));
}

// ---------------------------------------------------------------- Image

void Image::loadPicture(const std::string &path) {
    std::string fs = path;
    std::replace(fs.begin(), fs.end(), '\\', '/');
    // Runs before the comparison, so a file that has since become unreadable is noticed even when
    // its picture is already shown. The check gets "ris/1a.bmp" for "ris\1a.bmp", while picture_
    // keeps the path as given.
    form().ctx.services.checkPicture(fs);
    if (picture_ == path) return;
    picture_ = path;
    notify(Prop::Picture);
}

std::string Image::filePath() const {
    std::string fs = picture_;
    std::replace(fs.begin(), fs.end(), '\\', '/');
    return fs;
}

// ---------------------------------------------------------------- Menus

void MenuItem::setChecked(bool on) {
    // Unlike a check box, a menu item fires no click when its mark is set from code; userClick
    // runs onClick itself, after the toggle.
    if (checked_ == on) return;
    checked_ = on;
    notify(Prop::Checked);
}

std::vector<MenuItem *> MenuItem::items() const {
    std::vector<MenuItem *> out;
    for (Control *c : children())
        if (c->kind() == Kind::MenuItem) out.push_back(static_cast<MenuItem *>(c));
    return out;
}

void MenuItem::userClick() {
    if (!effectiveEnabled() || isSeparator()) return;
    form().clearNotice();
    if (autoCheck) setChecked(!checked_);
    dispatch(onClick);
}

std::vector<MenuItem *> PopupMenu::items() const {
    std::vector<MenuItem *> out;
    for (Control *c : children())
        if (c->kind() == Kind::MenuItem) out.push_back(static_cast<MenuItem *>(c));
    return out;
}

namespace {
// Searches depth first, each item before its submenu, and the first match in menu order wins. keys
// must be normalized already, while each item's shortcut is normalized here. Items without a
// shortcut are passed over but their submenus are still searched, and disabled items are found
// too.
MenuItem *FindShortcutIn(const std::vector<MenuItem *> &items, const std::string &keys) {
    for (MenuItem *m : items) {
        if (!m->shortcut.empty() && Form::NormalizeKeys(m->shortcut) == keys) return m;
        if (MenuItem *sub = FindShortcutIn(m->items(), keys)) return sub;
    }
    return nullptr;
}
}  // namespace

MenuItem *PopupMenu::findShortcut(const std::string &keys) const {
    return FindShortcutIn(items(), Form::NormalizeKeys(keys));
}

}  // namespace veltra
