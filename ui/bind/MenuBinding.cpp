// Popup menus -> QMenu, menu items -> QAction (a submenu for an item with
// items). A menu whose items start new columns shows the columns side by side
// in one widget whose buttons trigger the items' actions.
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>
#include <algorithm>
#include <vector>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

// The model handles the click first, and syncAll then carries its changes to the widgets. The
// syncing check keeps a trigger raised during a sync from counting as a click.
void ConnectItem(FormView &view, QAction *a, MenuItem *it) {
    QObject::connect(a, &QAction::triggered, &view, [&view, it] {
        if (view.syncing()) return;
        it->userClick();
        view.syncAll(it);
    });
}

// Fills one panel with a button per item and puts it into the menu as a single widget action. The
// items' own actions are children of the menu but are not added to it, so they would not show
// twice; they carry the state and the click.
void AddMenuColumns(FormView &view, QMenu *menu, const std::vector<MenuItem *> &items) {
    auto *panel = new QWidget(menu);
    panel->setObjectName(menu->objectName() + QStringLiteral("_columns"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    panel->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; "
                       "padding: 3px 18px 3px 18px; }"
                       "QPushButton:hover:enabled { background: palette(highlight); color: "
                       "palette(highlighted-text); }"));
    int col = 0, row = 0;
    for (MenuItem *it : items) {
        // A break on the very first item is ignored, as row is still 0, so no empty column
        // appears. For A, B and a breaking C, A and B take column 0, the bar column 1 and C starts
        // at row 0 of column 2.
        if (it->breakColumn && row > 0) {
            auto *bar = new QFrame(panel);
            bar->setFrameShape(QFrame::VLine);
            bar->setFrameShadow(QFrame::Sunken);
            // A row span of -1 stretches the bar to the bottom of the grid, however many rows the
            // columns turn out to have.
            grid->addWidget(bar, 0, ++col, -1, 1);
            ++col;
            row = 0;
        }
        auto *a = new QAction(menu);
        a->setObjectName(Q(it->name()));
        // Done for separators too, before the branch below leaves the loop early.
        view.adoptAction(it, a);
        if (it->isSeparator()) {
            a->setSeparator(true);
            auto *line = new QFrame(panel);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            grid->addWidget(line, row++, col);
            continue;
        }
        a->setText(Q(it->caption()));
        ConnectItem(view, a, it);
        auto *b = new QPushButton(Q(it->caption()), panel);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, a, [a, menu] {
            // Close the whole menu chain first, as a menu does.
            QWidget *root = menu;
            while (auto *up = qobject_cast<QMenu *>(root->parentWidget())) root = up;
            // The climb has ended at the outermost QMenu: submenus have their parent menu as
            // parent widget, while the menu from BuildMenu hangs on the view.
            root->close();
            a->trigger();
        });
        // ItemBinding::sync writes to the action only; this connection passes its text, enabled
        // state and visibility on to the button.
        QObject::connect(a, &QAction::changed, b, [a, b] {
            b->setText(a->text());
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
        grid->addWidget(b, row++, col);
    }
    auto *wa = new QWidgetAction(menu);
    wa->setDefaultWidget(panel);
    menu->addAction(wa);
}

// One item with breakColumn turns this whole level into columns. Submenus are filled by recursion
// and decide for themselves.
void AddMenuItems(FormView &view, QMenu *menu, const std::vector<MenuItem *> &items) {
    if (std::any_of(items.begin(), items.end(),
                    [](const MenuItem *it) { return it->breakColumn; })) {
        AddMenuColumns(view, menu, items);
        return;
    }
    for (MenuItem *it : items) {
        if (it->isSeparator()) {
            QAction *sep = menu->addSeparator();
            sep->setObjectName(Q(it->name()));
            view.adoptAction(it, sep);
            continue;
        }
        QAction *a = nullptr;
        // An item with children is represented by its submenu's menuAction, so later syncs of
        // caption or state reach the entry that opens the submenu. It gets no ConnectItem, so
        // userClick is not wired to it.
        if (!it->items().empty()) {
            QMenu *sub = menu->addMenu(Q(it->caption()));
            view.adoptMenu(it, sub);
            a = sub->menuAction();
            AddMenuItems(view, sub, it->items());
        } else {
            a = menu->addAction(Q(it->caption()));
            ConnectItem(view, a, it);
        }
        a->setObjectName(Q(it->name()));
        if (!it->shortcut.empty()) {
            a->setShortcut(QKeySequence(Q(it->shortcut)));
            a->setShortcutContext(Qt::WidgetShortcut);  // the window's key filter acts on it
        }
        view.adoptAction(it, a);
    }
}

// Syncs menu items through their actions. There is no widget to create, as BuildMenu makes the
// actions, and an item the view has no action for is skipped.
class ItemBinding final : public Binding {
public:
    QWidget *create(FormView &, Control &, QWidget *) const override { return nullptr; }
    bool sharedProps() const override { return false; }
    void sync(FormView &view, Control &c, QWidget *, Prop p) const override {
        auto &m = static_cast<MenuItem &>(c);
        QAction *a = view.actionOf(&c);
        if (!a) return;
        switch (p) {
            case Prop::Caption:
                // Text on a separator action can make a style draw it as a section title.
                if (!m.isSeparator()) a->setText(Q(m.caption()));
                break;
            case Prop::Checked:
                // Checkable is set first because only a checkable action shows its mark. An item
                // with neither showCheck nor autoCheck is checkable just while it is checked.
                a->setCheckable(m.showCheck || m.autoCheck || m.checked());
                a->setChecked(m.checked());
                break;
            case Prop::Enabled:
                a->setEnabled(m.enabled());
                break;
            case Prop::Visible:
                a->setVisible(m.visible());
                break;
            case Prop::Hint:
                a->setProperty("hint", Q(m.hint()));
                break;
            default:
                break;
        }
    }
};

// Does nothing on create or sync: BuildMenu makes the QMenu, and ItemBinding updates its entries.
class MenuBinding final : public Binding {
public:
    QWidget *create(FormView &, Control &, QWidget *) const override { return nullptr; }
    bool sharedProps() const override { return false; }
    void sync(FormView &, Control &, QWidget *, Prop) const override {}
};

}  // namespace

// The menu is a child of the view and is destroyed with it. It is registered under the model
// before its items are added.
void BuildMenu(FormView &view, PopupMenu &m) {
    auto *menu = new QMenu(&view);
    menu->setObjectName(Q(m.name()));
    view.adoptMenu(&m, menu);
    view.adopt(menu, &m);
    AddMenuItems(view, menu, m.items());
}

const Binding &MenuItemBinding() {
    static const ItemBinding b;
    return b;
}

const Binding &PopupMenuBinding() {
    static const MenuBinding b;
    return b;
}

}  // namespace veltra::ui
