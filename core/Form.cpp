#include "core/Form.h"

#include <algorithm>
#include <cctype>

#include "core/Context.h"

namespace veltra {

Form::Form(Context &ctx, std::string name, std::string caption)
    : ctx(ctx), name_(std::move(name)), caption_(std::move(caption)) {
    ctx.forms.push_back(this);
}

Form::~Form() {
    auto &f = ctx.forms;
    f.erase(std::remove(f.begin(), f.end(), this), f.end());
}

void Form::setCaption(const std::string &caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    notify(Prop::Caption);
}

void Form::setPos(int left, int top) {
    if (left_ == left && top_ == top) return;
    left_ = left;
    top_ = top;
    notify(Prop::Geometry);
}

void Form::show() {
    minimized_ = false;
    if (visible_) {
        notify(Prop::Active);  // bring to the front
        return;
    }
    visible_ = true;
    notify(Prop::Visible);
    if (!focused_ || !focused_->canFocus()) setFocus(firstInTabOrder());
}

void Form::showModal() {
    modal_ = true;
    show();
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    modal_ = false;
    notify(Prop::Visible);
}

void Form::restore() {
    if (!minimized_) return;
    minimized_ = false;
    notify(Prop::Visible);
}

void Form::userClose() { closed(); }

void Form::userMinimize() {
    if (minimized_) return;
    minimized_ = true;
    notify(Prop::Visible);
}

PopupMenu &Form::addPopup(const std::string &name) {
    auto c = std::make_unique<PopupMenu>(*this, name);
    PopupMenu &ref = *c;
    adopt(std::move(c));
    return ref;
}

MenuItem &Form::addItem(Control &menu, const std::string &name, const std::string &caption,
                        const std::string &shortcut) {
    MenuItem &m = add<MenuItem>(&menu, name);
    m.setCaption(caption);
    m.shortcut = shortcut;
    return m;
}

void Form::adopt(std::unique_ptr<Control> c) {
    Control *raw = c.get();
    if (!byName_.emplace(raw->name(), raw).second)
        throw std::logic_error("duplicate control " + name_ + "." + raw->name());
    order_.push_back(raw);
    owned_.push_back(std::move(c));
}

Control *Form::find(const std::string &name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<Control *> Form::topLevel() const {
    std::vector<Control *> out;
    for (Control *c : order_)
        if (!c->parent() && c->kind() != Kind::PopupMenu) out.push_back(c);
    return out;
}

namespace {

// Depth first through the children in their order, as the tab key goes.
Control *FirstFocusable(Control *c) {
    if (c->canFocus()) return c;
    for (Control *child : c->children())
        if (Control *f = FirstFocusable(child)) return f;
    return nullptr;
}

}  // namespace

Control *Form::firstInTabOrder() const {
    for (Control *c : topLevel())
        if (Control *f = FirstFocusable(c)) return f;
    return nullptr;
}

void Form::setFocus(Control *c) {
    if (c == focused_) return;
    Control *old = focused_;
    focused_ = c;
    notify(Prop::Focus);
    if (old && old->onExit) ctx.dispatch(old->onExit);
    if (c && c->onEnter) ctx.dispatch(c->onEnter);
}

std::string Form::noticeText(const Control &c) const {
    std::string out;
    if (noticeField_ != &c) return out;
    for (const Notice &n : notices_) {
        if (!out.empty()) out += '\n';
        out += n.text;
    }
    return out;
}

void Form::setNotice(Control *field, std::vector<Notice> messages) {
    if (messages.empty()) field = nullptr;
    if (field == noticeField_ && messages == notices_) return;
    noticeField_ = field;
    notices_ = std::move(messages);
    notify(Prop::Notice);
}

std::string Form::NormalizeKeys(const std::string &keys) {
    bool ctrl = false, shift = false, alt = false;
    std::string key;
    size_t start = 0;
    while (start <= keys.size()) {
        size_t plus = keys.find('+', start);
        // A trailing "+" is the key itself ("Ctrl++").
        if (plus == start && plus + 1 == keys.size()) plus = std::string::npos;
        std::string part =
            keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        std::string low;
        for (char ch : part) low += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (low == "ctrl" || low == "control")
            ctrl = true;
        else if (low == "shift")
            shift = true;
        else if (low == "alt")
            alt = true;
        else {
            key.clear();
            for (char ch : part)
                key += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (key == "RETURN") key = "ENTER";
            if (key == "ESCAPE") key = "ESC";
        }
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    std::string out;
    if (ctrl) out += "Ctrl+";
    if (shift) out += "Shift+";
    if (alt) out += "Alt+";
    return out + key;
}

bool Form::key(const std::string &keys, bool act) {
    const std::string k = NormalizeKeys(keys);
    // Esc closes a standing notice before anything else sees it.
    if (k == "ESC" && noticeField_) {
        if (act) userCloseNotice();
        return true;
    }
    // The keys of the focused control, or of a control it stands in.
    for (Control *c = focused_; c; c = c->parent())
        if (c->onKey && c->onKey(k, act)) return true;
    // Window-wide shortcuts of the window's menus come first.
    for (Control *c : order_) {
        if (c->kind() != Kind::PopupMenu) continue;
        auto *menu = static_cast<PopupMenu *>(c);
        if (!menu->windowShortcuts) continue;
        if (MenuItem *m = menu->findShortcut(k)) {
            if (act && m->effectiveEnabled()) m->userClick();
            return true;
        }
    }
    for (const auto &[keys, command] : shortcuts) {
        if (NormalizeKeys(keys) != k) continue;
        if (act && command->effectiveEnabled()) command->userClick();
        return true;
    }
    for (const FieldKey &fk : fieldKeys) {
        if (fk.field != focused() || NormalizeKeys(fk.keys) != k) continue;
        if (act && fk.command->effectiveEnabled()) fk.command->userClick();
        return true;
    }
    if (k == "ESC" && closeOnEsc) {
        if (act) userClose();
        return true;
    }
    if (k == "F1" && !helpFile.empty()) {
        if (act) ctx.services.help(helpFile);
        return true;
    }
    if (k == "Ctrl+TAB" || k == "Ctrl+Shift+TAB") {
        for (Control *c : order_) {
            if (c->kind() != Kind::PageControl || !c->showing()) continue;
            auto *pc = static_cast<PageControl *>(c);
            int n = static_cast<int>(pc->pages().size());
            if (n == 0) return false;
            int step = k == "Ctrl+TAB" ? 1 : n - 1;
            if (act) pc->userSelectTab((pc->activeIndex() + step) % n);
            return true;
        }
    }
    if (k == "ENTER") {
        for (Control *c : order_) {
            if (c->kind() != Kind::Button) continue;
            auto *b = static_cast<Button *>(c);
            if (b->isDefault && b->showing() && b->effectiveEnabled()) {
                if (act) b->userClick();
                return true;
            }
        }
    }
    return false;
}

}  // namespace veltra
