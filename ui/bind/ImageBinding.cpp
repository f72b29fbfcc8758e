// Image -> QLabel with the picture drawn from its corner; the file path is kept as the picture
// property.
#include <QLabel>
#include <QPixmap>

#include "ui/bind/Shared.h"

namespace veltra::ui {

namespace {

class Binding_ final : public ShowingBinding<QLabel, Prop::Picture> {
protected:
    void prepare(QLabel &l) const override {
        l.setAlignment(Qt::AlignLeft | Qt::AlignTop);  // drawn from the corner, clipped
    }
    void show(Control &c, QLabel &l) const override {
        auto &m = static_cast<Image &>(c);
        l.setProperty("picture", Q(m.filePath()));
        l.setPixmap(m.picture().empty() ? QPixmap() : QPixmap(Q(m.filePath())));
    }
};

}  // namespace

const Binding &ImageBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
