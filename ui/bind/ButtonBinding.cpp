// Push, speed and bitmap buttons -> QPushButton (the glyph as a sign before the caption).
#include <QPushButton>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *b = static_cast<Button *>(&c);
        auto *pb = new QPushButton(parent);
        if (b->style() == Button::Style::Speed) {
            pb->setFlat(false);
            // Tab reaches a speed button as any other; a click leaves the
            // focus where it was (the calculator's keys, the input line).
            pb->setFocusPolicy(Qt::TabFocus);
        }
        QObject::connect(pb, &QPushButton::clicked, &view, [&view, b] {
            if (!view.syncing()) b->userClick();
        });
        return pb;
    }
    void sync(FormView &, Control &c, QWidget *w, Prop p) const override {
        if (p != Prop::Caption) return;
        QString text = Q(c.caption());
        const QString glyph = GlyphText(static_cast<Button &>(c).glyph);
        if (!glyph.isEmpty()) text = text.isEmpty() ? glyph : glyph + " " + text;
        auto *pb = static_cast<QPushButton *>(w);
        pb->setText(text);
        pb->setProperty("caption", Q(c.caption()));
    }

private:
    static QString GlyphText(Button::Glyph g) {
        switch (g) {
            case Button::Glyph::Close:
                return QStringLiteral("✕");
            case Button::Glyph::Abort:
                return QStringLiteral("✕");
            case Button::Glyph::Ok:
                return QStringLiteral("✓");
            case Button::Glyph::Delete:
                return QStringLiteral("−");
            case Button::Glyph::Add:
                return QStringLiteral("+");
            case Button::Glyph::Save:
                return QStringLiteral("✓");
            case Button::Glyph::None:
                break;
        }
        return QString();
    }
};

}  // namespace

const Binding &ButtonBinding() {
    static const Binding_ b;
    return b;
}

}  // namespace veltra::ui
