// Image -> QLabel with the picture drawn from its corner; the file path is kept as the picture property.
#include <QLabel>
#include <QPixmap>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &, QWidget *parent) const override {
        auto *l = new QLabel(parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // drawn from the corner, clipped
        l->installEventFilter(&view);
        return l;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        if (p != Prop::Picture) return;
        auto &m = static_cast<Image &>(c);
        auto *l = static_cast<QLabel *>(w);
        l->setProperty("picture", Q(m.filePath()));
        l->setPixmap(m.picture().empty() ? QPixmap() : QPixmap(Q(m.filePath())));
    }
};

}  // namespace

const Binding &ImageBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
