// Page control -> QTabWidget; the view builds one page widget per tab sheet.
#include <QTabBar>
#include <QTabWidget>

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

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<PageControl *>(&c);
        auto *tw = new Tabs(view, *m, parent);
        tw->setUsesScrollButtons(true);
        tw->setElideMode(Qt::ElideNone);
        tw->tabBar()->setExpanding(false);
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
