// Page control -> QTabWidget; the view builds one page widget per tab sheet.
#include <QTabBar>
#include <QTabWidget>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<PageControl *>(&c);
        auto *tw = new QTabWidget(parent);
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
