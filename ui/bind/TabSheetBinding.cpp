// Tab sheet: a page of the QTabWidget of its page control, created with it; its caption and hint
// are those of its tab.
#include <QTabWidget>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &, Control &, QWidget *) const override { return nullptr; }
    bool sharedProps() const override { return false; }
    void sync(FormView &view, Control &c, QWidget *page, Prop p) const override {
        auto *tw = qobject_cast<QTabWidget *>(view.widgetOf(c.parent()));
        if (!tw || !page) return;
        const int i = tw->indexOf(page);
        if (p == Prop::Caption) tw->setTabText(i, Q(c.caption()));
        if (p == Prop::Hint) tw->setTabToolTip(i, Q(c.hint()));
        if (p == Prop::Enabled) page->setEnabled(c.enabled());
    }
};

}  // namespace

const Binding &TabSheetBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
