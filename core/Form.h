#pragma once
// A window model: its controls by name, its caption, size and position, its
// focus and its window-wide keys. One subclass per window of the program.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Controls.h"
#include "core/Services.h"

namespace veltra {

class Context;

class Form {
public:
    Form(Context &ctx, std::string name, std::string caption);
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    Context &ctx;
    const std::string &name() const { return name_; }

    const std::string &caption() const { return caption_; }
    void setCaption(const std::string &caption);
    std::string hint;
    PopupMenu *popupMenu = nullptr;  // the window's own context menu
    // What F1 opens when no menu item of the window has F1: the help file at
    // this window's section ("file#section"); "" for nothing.
    std::string helpFile;

    // Geometry: client size, outer position.
    int clientWidth = 300, clientHeight = 200;
    bool sizeable = false;
    bool centred = false;  // opens centred on the desktop
    // How the window is placed on the screens when it is shown: moved the
    // least into its screen, or (the main window) kept where the position
    // file put it as long as some of its title bar shows on a screen, else
    // back at its designed position.
    enum class Placement { Fit, Stored } placement = Placement::Fit;
    int designLeft = 0, designTop = 0;  // the designed position (Stored)
    bool minimizeBox = true, maximizeBox = false;
    int left() const { return left_; }
    int top() const { return top_; }
    void setPos(int left, int top);
    int fontPixels = 11;

    bool visible() const { return visible_; }
    bool modal() const { return modal_; }
    bool minimized() const { return minimized_; }
    void show();       // modeless: bring up, or to the front
    void showModal();  // blocks the other windows until closed
    void hide();
    void restore();  // from minimized

    // Building: controls are owned by the window and registered by name.
    template <class T, class... Args>
    T &add(Control *parent, const std::string &name, Args &&...args) {
        auto c = std::make_unique<T>(*this, parent, name, std::forward<Args>(args)...);
        T &ref = *c;
        adopt(std::move(c));
        return ref;
    }
    PopupMenu &addPopup(const std::string &name);
    // Adds a menu item under a popup menu or a menu item; caption "-" is a separator.
    MenuItem &addItem(Control &menu, const std::string &name, const std::string &caption,
                      const std::string &shortcut = "");

    Control *find(const std::string &name) const;
    template <class T>
    T &get(const std::string &name) const {
        auto *c = dynamic_cast<T *>(find(name));
        if (!c) throw std::logic_error("no control " + name_ + "." + name);
        return *c;
    }
    // Controls in creation order (parents before children).
    const std::vector<Control *> &controls() const { return order_; }
    std::vector<Control *> topLevel() const;

    // Focus.
    // The control that has the keyboard focus. A window being shown gives it
    // to the control that had it last, if that can still take it, else to
    // the first control in tab order that can.
    Control *focused() const { return focused_; }
    Control *firstInTabOrder() const;
    void setFocus(Control *c);  // program: exit and enter events fire
    void userFocus(Control *c) { setFocus(c); }

    // A key combination pressed while an edit field of this window has the
    // focus ("Ctrl+R", "Enter", "F1", "7", "+"). True when the window handled
    // it: the focused control's own keys first (Control::onKey), then the
    // window's.
    bool userKey(const std::string &keys) { return key(keys, true); }
    // Window-wide keys that click a command of the window ("Ctrl+P" and the
    // report button), checked after the shortcuts of the window's menus.
    std::vector<std::pair<std::string, Control *>> shortcuts;
    // Keys that click a command only while a given field has the focus (F4
    // in the wall temperature field), checked after the window-wide ones.
    struct FieldKey {
        Control *field;
        std::string keys;
        Control *command;
    };
    std::vector<FieldKey> fieldKeys;
    // Esc closes the window as its close box does (once a notice is gone).
    bool closeOnEsc = false;
    // Whether the window would handle the keys (nothing runs).
    bool handlesKey(const std::string &keys) { return key(keys, false); }
    static std::string NormalizeKeys(const std::string &keys);

    // The notice: the messages the user's last typed change raised, shown
    // beside the field typed in without taking the keyboard (Context::typed).
    // A window shows at most one. It goes when a later typed change of the
    // window ends without a message, when the user picks from a list, clicks
    // a button, check box, radio button or menu item, changes the tab, edits
    // a grid cell or memo, or presses Esc.
    Control *noticeField() const { return noticeField_; }
    const std::vector<Notice> &notices() const { return notices_; }
    // The notice texts beside c in order, joined by line breaks; "" when none.
    std::string noticeText(const Control &c) const;
    void setNotice(Control *field, std::vector<Notice> messages);
    void clearNotice() { setNotice(nullptr, {}); }
    void userCloseNotice() { clearNotice(); }

    // Closing by the user (close box, Alt+F4).
    virtual void userClose();
    virtual void userMinimize();
    void userMove(int left, int top) { setPos(left, top); }

    // The view's subscription.
    std::function<void(Prop)> observer;

protected:
    void notify(Prop p) const {
        if (observer) observer(p);
    }
    // Called by userClose; the default hides the window.
    virtual void closed() { hide(); }

private:
    void adopt(std::unique_ptr<Control> c);
    bool key(const std::string &keys, bool act);
    std::string name_;
    std::string caption_;
    int left_ = 0, top_ = 0;
    bool visible_ = false, modal_ = false, minimized_ = false;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control *> order_;
    std::map<std::string, Control *> byName_;
    Control *focused_ = nullptr;
    Control *noticeField_ = nullptr;
    std::vector<Notice> notices_;
};

}  // namespace veltra
