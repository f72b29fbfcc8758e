#include "ui/NoticePanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/Form.h"
#include "ui/FormView.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

QStyle::StandardPixmap IconOf(MsgKind k) {
    switch (k) {
        case MsgKind::Error:
            return QStyle::SP_MessageBoxCritical;
        case MsgKind::Warning:
            return QStyle::SP_MessageBoxWarning;
        case MsgKind::Confirmation:
            return QStyle::SP_MessageBoxQuestion;
        case MsgKind::Information:
            break;
    }
    // Information ends here, as would a value outside the enumeration. Having no default label
    // lets the compiler warn when a new kind is not handled.
    return QStyle::SP_MessageBoxInformation;
}

void ClearLayout(QLayout *lay) {
    while (QLayoutItem *it = lay->takeAt(0)) {
        // Each notice row is a nested layout, so its labels are taken out before the row itself is
        // deleted below. The labels belong to the panel, not to their layout items.
        if (QLayout *sub = it->layout()) ClearLayout(sub);
        if (QWidget *w = it->widget()) {
            // Not deleted at once: a handler of its own window may be running.
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
}

// How much it matters to cover a control: results most, then what the user
// types into, then the other things one clicks; labels and frames not at all.
int Weight(const Control &c) {
    switch (c.kind()) {
        case Kind::Edit:
            // A read-only edit counts as a result: covering 100 of its pixels costs as much as 400
            // pixels of an editable one.
            return static_cast<const Edit &>(c).readOnly() ? 8 : 2;
        case Kind::ComboBox:
        case Kind::Grid:
        case Kind::Memo:
        case Kind::RichEdit:
            return 2;
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::RadioButton:
        case Kind::RadioGroup:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

NoticePanel::NoticePanel(FormView &view) : QFrame(view.content()), view_(view) {
    setObjectName(QStringLiteral("notice"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(pal);
    // Clicks pass through to the controls of the window; Esc closes it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 3, 4, 3);
    lay->setSpacing(2);
    hide();
}

void NoticePanel::sync() {
    const Form &form = view_.form();
    Control *field = form.noticeField();
    QWidget *fw = field ? view_.widgetOf(field) : nullptr;
    ClearLayout(layout());
    // Reset before the early return, so a hidden panel holds no field and no pointers to labels
    // due for deletion.
    field_ = nullptr;
    texts_.clear();
    if (!fw) {
        hide();
        return;
    }
    const int iconSize = fontMetrics().height();
    for (const Notice &n : form.notices()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        auto *icon = new QLabel(this);
        // The labels let the mouse through, so a click anywhere on the notice reaches
        // mousePressEvent() of the panel.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icon->setPixmap(style()->standardIcon(IconOf(n.kind)).pixmap(iconSize, iconSize));
        icon->setAlignment(Qt::AlignTop);
        auto *text = new QLabel(Q(n.text), this);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Otherwise QLabel guesses the format, and a message containing tags would be rendered as
        // markup.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        static_cast<QVBoxLayout *>(layout())->addLayout(row);
        // Children added to a panel already on screen are shown explicitly.
        icon->show();
        text->show();
        texts_.push_back(text);
    }
    field_ = field;
    // Placed after the rows exist, since their height decides the position, and before show(), so
    // the panel does not appear at its old place first. raise() puts it above sibling widgets
    // created later.
    place(fw);
    show();
    raise();
}

QString NoticePanel::textFor(const Control *c) const {
    QString out;
    // isHidden() is true only for an explicit hide, so the text can be read even while the window
    // itself is not on screen.
    if (!c || c != field_ || isHidden()) return out;
    for (QLabel *l : texts_) {
        if (l->isHidden()) continue;
        if (!out.isEmpty()) out += '\n';
        out += l->text();
    }
    return out;
}

void NoticePanel::place(QWidget *field) {
    // The part of the window's controls in sight (all of them, unless the
    // window scrolls them).
    QWidget *content = view_.content();
    const QWidget *port = view_.scrollArea()->viewport();
    const QRect seen(content->mapFrom(port, QPoint(0, 0)), port->size());
    const QRect area = seen.intersected(content->rect()).adjusted(2, 2, -2, -2);
    // Through the screen: a control of the window's bottom strip is not
    // among the content's children.
    auto inContent = [content](const QWidget *w) {
        return QRect(content->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
    };
    const QRect f = inContent(field);
    layout()->activate();
    auto heightFor = [&](int w) {
        return std::min(area.height(), layout()->hasHeightForWidth()
                                           ? layout()->totalHeightForWidth(w)
                                           : layout()->totalSizeHint().height());
    };
    // What the panel must not cover, and how much covering each thing costs.
    struct Obstacle {
        QRect r;
        long long weight;
    };
    std::vector<Obstacle> obstacles{{f, 1000000}};
    for (Control *c : view_.form().controls()) {
        const int weight = Weight(*c);
        QWidget *w2 = view_.widgetOf(c);
        if (!weight || !w2 || w2 == field || !w2->isVisibleTo(&view_)) continue;
        obstacles.push_back({inContent(w2), 1000LL * weight});
    }
    // The place nearest the field that covers no control; in a window packed
    // too tight for that, the one that covers the least. A narrower panel
    // (its text wrapped) finds room between the columns of a dense window.
    const int widest = std::min(area.width(), std::max(f.width(), 260));
    QRect best;
    long long bestCost = -1;
    for (int w : {widest, widest * 4 / 5, widest * 3 / 5, widest / 2, widest * 2 / 5}) {
        if (w < 100 && w != widest) continue;
        const int h = heightFor(w);
        for (int y = area.top(); y <= area.bottom() - h + 1; y += 3) {
            for (int x = area.left(); x <= area.right() - w + 1; x += 3) {
                const QRect r(x, y, w, h);
                // Distance from the field, below and right of it preferred.
                const int dx = std::max({0, f.left() - r.right(), r.left() - f.right()});
                const int dy = std::max({0, f.top() - r.bottom(), r.top() - f.bottom()});
                long long cost = 10LL * (dx + dy) + (r.top() < f.top() ? 20 : 0) +
                                 (r.left() < f.left() ? 10 : 0);
                if (bestCost >= 0 && cost >= bestCost) continue;
                for (const Obstacle &o : obstacles) {
                    const QRect over = r.intersected(o.r);
                    if (!over.isEmpty()) {
                        cost += o.weight * over.width() * over.height();
                        if (cost >= bestCost && bestCost >= 0) break;
                    }
                }
                if (bestCost < 0 || cost < bestCost) {
                    bestCost = cost;
                    best = r;
                }
            }
        }
    }
    if (bestCost < 1000) {
        if (isWindow()) setParent(content, Qt::Widget);
        setGeometry(best);
        return;
    }
    // No room inside (the small main window): beside the window, at the
    // field's height, as a tip that takes no input.
    if (!isWindow())
        setParent(&view_, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                              Qt::WindowTransparentForInput);
    const int w = 260, h = heightFor(w);
    const QRect frame = view_.frameGeometry();
    const QPoint at = field->mapToGlobal(QPoint(0, 0));
    QRect r(frame.right() + 4, at.y(), w, h);
    if (const QScreen *s = view_.screen()) {
        const QRect room = s->availableGeometry();
        if (r.right() > room.right()) r.moveRight(frame.left() - 4);
        if (r.bottom() > room.bottom()) r.moveBottom(room.bottom());
    }
    setGeometry(r);
}

}  // namespace veltra::ui
