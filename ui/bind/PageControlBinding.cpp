// Page control -> QTabWidget; the view builds one page widget per tab sheet.
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

// A tab widget that takes the keyboard focus off a page about to go out of
// sight, as the model does, before the toolkit hands it to a control on the
// page coming to the front.
class Tabs final : public QTabWidget {
public:
    Tabs(FormView &view, PageControl &m, QWidget *parent) : QTabWidget(parent) {
        auto *bar = new QTabBar;
        // Connected before the tab widget's own page switch, so it runs first.
        connect(bar, &QTabBar::currentChanged, this, [this] {
            QWidget *leaving = currentWidget();
            QWidget *fw = window()->focusWidget();
            if (leaving && fw && leaving->isAncestorOf(fw)) setFocus(Qt::OtherFocusReason);
        });
        setTabBar(bar);
        view.adopt(bar, &m);  // the focus on the tabs is the page control's
        bar->installEventFilter(&view);
    }
};

// Three bars, the usual sign of a menu, drawn sharp at both pixel ratios.
QIcon MenuIcon() {
    QIcon icon;
    for (int ratio : {1, 2}) {
        QPixmap pm(12 * ratio, 12 * ratio);
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        for (int y : {2, 5, 8}) p.fillRect(QRectF(1, y, 10, 2), QColor(40, 40, 40));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// The button in the corner of the tab strip that opens the window's menu.
QToolButton *MenuButton(FormView &view, PopupMenu &menu, QTabWidget *tabs) {
    auto *b = new QToolButton(tabs);
    b->setObjectName(QStringLiteral("menuButton"));
    b->setIcon(MenuIcon());
    b->setIconSize(QSize(12, 12));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    b->setToolTip(QStringLiteral("Меню (также правой кнопкой мыши в окне)"));
    b->setAccessibleName(QStringLiteral("Меню"));
    QObject::connect(b, &QToolButton::clicked, &view, [&view, &menu, b] {
        if (QMenu *m = view.menuFor(&menu)) m->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
    return b;
}

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<PageControl *>(&c);
        auto *tw = new Tabs(view, *m, parent);
        tw->setUsesScrollButtons(true);
        tw->setElideMode(Qt::ElideNone);
        tw->tabBar()->setExpanding(false);
        if (m->menuButton) tw->setCornerWidget(MenuButton(view, *m->menuButton, tw));
        QObject::connect(tw, &QTabWidget::currentChanged, &view, [&view, m](int i) {
            if (view.syncing()) return;
            m->userSelectTab(i);
            view.syncAll(m);
        });
        return tw;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        auto *tw = static_cast<QTabWidget *>(w);
        auto &m = static_cast<PageControl &>(c);
        if ((p == Prop::Active || p == Prop::Index) && tw->currentIndex() != m.activeIndex())
            tw->setCurrentIndex(m.activeIndex());
    }
};

}  // namespace

const Binding &PageControlBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
