// Push, speed and bitmap buttons -> QPushButton (the glyph as a sign before the caption).
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

// A caption wider than the room the style leaves inside the button (its
// margins grow with the screen's scale on Windows: "Мощность" in the unit
// table's header lost its first letter at 150 %) is drawn over the button's
// whole face, two pixels from its edges, instead of cut at both ends.
class FittingButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override {
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        if (!opt.icon.isNull() || fontMetrics().horizontalAdvance(opt.text) <= room.width()) {
            QPushButton::paintEvent(event);
            return;
        }
        QStylePainter p(this);
        const QString text = opt.text;
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        p.drawItemText(rect().adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextShowMnemonic,
                       opt.palette, isEnabled(), text, QPalette::ButtonText);
    }
};

class Binding_ final : public Binding {
public:
    QWidget *create(FormView &view, Control &c, QWidget *parent) const override {
        auto *b = static_cast<Button *>(&c);
        auto *pb = new FittingButton(parent);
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
    // Glyph::None gives an empty string, which sync takes as no prefix.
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
