#pragma once
// The Qt view of a window model. It builds one widget per control (object
// name = control name), mirrors the model when it changes and forwards what
// the user does to the model. It computes nothing and reads no files. What a
// kind of control looks like and does lives in its binding (ui/bind/).
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <vector>

#include "core/Form.h"

class QAction;
class QHelpEvent;
class QMenu;
class QScrollArea;

namespace veltra::ui {

class FormView : public QWidget {
    Q_OBJECT
public:
    // The window-level changes of the form (caption, place, visibility,
    // focus) reach the view through formChanged, called by its owner.
    explicit FormView(Form &form, QWidget *parent = nullptr);
    ~FormView() override;

    Form &form() const { return form_; }
    // The widget that holds the window's controls, at their designed places.
    // It fills the window; in a window smaller than its design (a small
    // screen, a large scale factor) it scrolls inside the fixed border.
    QWidget *content() const { return content_; }
    QScrollArea *scrollArea() const { return scroll_; }
    // Makes the window no larger than the available area of a screen (less
    // the window frame); a design that fits is kept as it is.
    void fitToScreen(const Rect &screen);
    // The widget of a control (nullptr for menu items and menus, and for the
    // controls of a tab sheet not built yet).
    QWidget *widgetOf(const Control *c) const { return widgets_.value(c); }
    // The widget of a control, building the tab sheets that hold it first.
    QWidget *widgetFor(const Control *c);
    // The action of a menu item / the menu of a popup menu or of an item with
    // items, or nullptr while its menu has not been built.
    QAction *actionOf(const Control *c) const { return actions_.value(c); }
    QMenu *menuOf(const Control *c) const { return menus_.value(c); }
    // The same, building the popup menu that holds c first. Menus are built
    // when first wanted: most sessions open one or two of them.
    QAction *actionFor(Control *c);
    QMenu *menuFor(Control *c);
    const Control *controlOf(const QObject *o) const { return byObject_.value(o, nullptr); }

    // A window-level property of the form changed.
    void formChanged(Prop p);
    // Mirrors the window's own state (visibility, position, caption).
    void syncForm();

    // The messages shown beside c as the window's notice ("" when none).
    QString noticeText(const Control *c) const;

    // Builds the key text the models understand ("Ctrl+R", "Enter", "F1").
    static QString KeyText(int key, Qt::KeyboardModifiers mods);

    // For the bindings (ui/bind/).
    // True while the view writes the model's state into the widgets: widget
    // signals raised then are echoes, not user actions.
    bool syncing() const { return syncing_ > 0; }
    // Mirrors every part of a control's state (after a user action whose
    // model may have refused or changed what the widget shows).
    void syncAll(Control *c);
    // o stands for control c: clicks, double clicks and focus on it go to c.
    void adopt(QObject *o, Control *c) { byObject_.insert(o, c); }
    void forget(QObject *o) { byObject_.remove(o); }
    void adoptAction(Control *c, QAction *a);
    void adoptMenu(const Control *c, QMenu *m) { menus_.insert(c, m); }
    // A second widget that belongs to a control (the label of a labelled edit).
    void setCompanion(const Control *c, QWidget *w) { companions_.insert(c, w); }
    QWidget *companionOf(const Control *c) const { return companions_.value(c); }

protected:
    void closeEvent(QCloseEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void build(Control *c, QWidget *parentWidget);
    void buildPage(const TabSheet *page);
    void orderTabs();
    void nameForReader(const Control *c);
    void sync(Control *c, Prop p);
    void syncShared(Control *c, QWidget *w, Prop p);
    void syncFocus();

    void layoutContent();
    void layoutFrame();
    // The top-level controls kept at the bottom edge outside the scroll area,
    // and the designed top of that strip (the client height when none).
    std::vector<Control *> pinned_;
    int pinnedTop_ = 0;

    Form &form_;
    QScrollArea *scroll_ = nullptr;
    QWidget *content_ = nullptr;
    QHash<const Control *, QWidget *> widgets_;
    QHash<const Control *, QWidget *> companions_;
    QHash<const Control *, QAction *> actions_;
    QHash<const Control *, QMenu *> menus_;
    QHash<const QObject *, Control *> byObject_;
    class NoticePanel *notice_ = nullptr;
    // Tab sheets whose controls get their widgets when the sheet is first
    // shown (or first asked for): only widgets wait, the models are complete.
    QSet<const Control *> waiting_;
    int syncing_ = 0;
    bool built_ = false;
    bool centredOnce_ = false;
    // Placing the window on the screens as it is shown (see Placement).
    void placeOnScreens();
    void followSize(Control *c, int dw, int dh);
    bool showCutText(QObject *watched, QHelpEvent *e);
    void checkPlacement();
    bool placed_ = false;      // the main window is placed once, at start-up
    bool keptStored_ = false;  // ... at the position from its file
    friend class SyncGuard;
};

}  // namespace veltra::ui
