#pragma once
// The Qt view of a window model. It builds one widget per control (object
// name = control name), mirrors the model when it changes and forwards what
// the user does to the model. It computes nothing and reads no files.
#include <QHash>
#include <QPointer>
#include <QWidget>

#include "core/Form.h"

class QAction;
class QMenu;

namespace veltra::ui {

class FormView : public QWidget {
    Q_OBJECT
public:
    explicit FormView(Form &form, QWidget *parent = nullptr);
    ~FormView() override;

    Form &form() const { return form_; }
    // The widget of a control (nullptr for menu items and menus).
    QWidget *widgetOf(const Control *c) const { return widgets_.value(c); }
    QAction *actionOf(const Control *c) const { return actions_.value(c); }
    QMenu *menuOf(const Control *c) const { return menus_.value(c); }
    const Control *controlOf(const QObject *o) const;

    // Mirrors the window's own state (visibility, position, caption).
    void syncForm();

    // Builds the key text the models understand ("Ctrl+R", "Enter", "F1").
    static QString KeyText(int key, Qt::KeyboardModifiers mods);

protected:
    void closeEvent(QCloseEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void build(Control *c, QWidget *parentWidget);
    QWidget *create(Control *c, QWidget *parentWidget);
    void buildMenu(PopupMenu *m);
    void addMenuItems(QMenu *menu, const std::vector<MenuItem *> &items);
    void addMenuColumns(QMenu *menu, const std::vector<MenuItem *> &items);
    void sync(Control *c, Prop p);
    void syncAll(Control *c);
    void placeLabel(Control *c);

    Form &form_;
    QHash<const Control *, QWidget *> widgets_;
    QHash<const Control *, QWidget *> extraLabels_;  // labels of labelled edits
    QHash<const Control *, QAction *> actions_;
    QHash<const Control *, QMenu *> menus_;
    QHash<const QObject *, const Control *> byObject_;
    int syncing_ = 0;
    bool built_ = false;
    bool centredOnce_ = false;
    friend class SyncGuard;
};

}  // namespace veltra::ui
