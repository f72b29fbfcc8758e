// Radio group -> QGroupBox with one radio button per item, named NAME_i.
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>
#include <string>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *m = static_cast<RadioGroup *>(&c);
        auto *gb = new QGroupBox(parent);
        auto *grid = new QGridLayout(gb);
        grid->setContentsMargins(6, 2, 4, 2);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(0);
        const int n = static_cast<int>(m->items.size());
        const int cols = std::max(1, m->columns);
        const int rows = (n + cols - 1) / cols;
        for (int i = 0; i < n; ++i) {
            auto *rb = new QRadioButton(gb);
            rb->setAutoExclusive(false);
            rb->setObjectName(Q(c.name() + "_" + std::to_string(i)));
            grid->addWidget(rb, rows ? i % rows : 0, rows ? i / rows : 0);
            QObject::connect(rb, &QRadioButton::clicked, &view, [&view, m, i] {
                if (view.syncing()) return;
                m->userClickItem(i);
                view.syncAll(m);
            });
            rb->installEventFilter(&view);
            view.adopt(rb, m);
        }
        gb->installEventFilter(&view);
        return gb;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        auto &m = static_cast<RadioGroup &>(c);
        auto *gb = static_cast<QGroupBox *>(w);
        if (p == Prop::Enabled) {
            const auto buttons = gb->findChildren<QRadioButton *>();
            for (int i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(m.isItemEnabled(i));
            return;
        }
        if (p == Prop::Caption) gb->setTitle(Q(c.caption()));
        const auto buttons =
            gb->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < buttons.size(); ++i) {
            if (p == Prop::Caption || p == Prop::Items)
                buttons[i]->setText(i < static_cast<int>(m.items.size()) ? Q(m.items[i])
                                                                         : QString());
            if (p == Prop::Index || p == Prop::Checked) buttons[i]->setChecked(i == m.itemIndex());
        }
    }
};

}  // namespace

const Binding &RadioGroupBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
