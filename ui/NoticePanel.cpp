/*
 * Shows the form's current notices in a pale panel laid over the window's controls, close to the
 * field they concern. sync() throws the old rows away and builds new ones from the form, then
 * place() measures them and picks the position that covers the least of value. field_ and texts_
 * describe the rows now on the panel, and textFor() answers from them. A click changes nothing
 * here directly: it is passed to the form.
 */
#include "ui/NoticePanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QMouseEvent>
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
            // Not deleted at once: a click on it may be what closes the notice.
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

// Being a child of the content widget, the panel shares the controls' coordinates and scrolls with
// them.
NoticePanel::NoticePanel(FormView &view) : QFrame(view.content()), view_(view) {
    setObjectName(QStringLiteral("notice"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // Without a filled background the controls underneath would show through. The text colour is
    // fixed along with it, so a dark theme cannot put light text on the pale fill.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Щелчок или Esc — закрыть"));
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

void NoticePanel::mousePressEvent(QMouseEvent *e) {
    e->accept();
    view_.form().userCloseNotice();
}

void NoticePanel::place(QWidget *field) {
    // The part of the window's controls in sight (all of them, unless the
    // window scrolls them).
    QWidget *content = view_.content();
    // The view's origin in content coordinates: scrolled down by 100, the visible part starts at y
    // = 100.
    const QRect seen(content->mapFrom(&view_, QPoint(0, 0)), view_.size());
    const QRect area = seen.intersected(content->rect()).adjusted(2, 2, -2, -2);
    const QRect f(field->mapTo(content, QPoint(0, 0)), field->size());
    // As wide as the field but at least 260, and never wider than the visible area: a field of 120
    // gives 260, one of 400 gives 400.
    const int w = std::min(area.width(), std::max(f.width(), 260));
    // Brings the layout up to date with the new rows before it is measured. Wrapped text makes the
    // height depend on the width chosen above.
    layout()->activate();
    const int h =
        std::min(area.height(), layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w)
                                                              : layout()->totalSizeHint().height());
    // What the panel must not cover, and how much covering each thing costs.
    struct Obstacle {
        QRect r;
        int weight;
    };
    std::vector<Obstacle> obstacles;
    for (Control *c : view_.form().controls()) {
        const int weight = Weight(*c);
        QWidget *w2 = view_.widgetOf(c);
        // isVisibleTo() ignores whether the view itself is shown yet, but leaves out controls on
        // hidden tab sheets. The field is charged separately below.
        if (!weight || !w2 || w2 == field || !w2->isVisibleTo(&view_)) continue;
        obstacles.push_back({QRect(w2->mapTo(content, QPoint(0, 0)), w2->size()), weight});
    }
    // Below, above, right and left of the field, flush with either of its
    // edges; each kept inside the window.
    const QPoint tries[] = {
        {f.left(), f.bottom() + 3},  {f.right() - w + 1, f.bottom() + 3},
        {f.left(), f.top() - h - 2}, {f.right() - w + 1, f.top() - h - 2},
        {f.right() + 4, f.top()},    {f.left() - w - 4, f.top()},
    };
    QRect best;
    long long bestCost = -1;
    for (const QPoint &p : tries) {
        QRect r(p, QSize(w, h));
        // For an area from 2 to 401 and a width of 260 the left edge may be at most 142. Since w
        // and h are capped by the area, the upper bound cannot fall below the lower one, as
        // std::clamp requires.
        r.moveLeft(std::clamp(r.left(), area.left(), area.right() - w + 1));
        r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - h + 1));
        long long cost = 0;
        const QRect overField = r.intersected(f);
        // Clamping may push the panel onto its own field. One pixel of that costs as much as
        // 125,000 pixels of a result, and 64-bit sums are needed: 260 by 20 pixels already make
        // 5.2 billion.
        if (!overField.isEmpty()) cost += 1000000LL * overField.width() * overField.height();
        for (const Obstacle &o : obstacles) {
            const QRect x = r.intersected(o.r);
            if (!x.isEmpty()) cost += static_cast<long long>(o.weight) * x.width() * x.height();
        }
        // The strict comparison keeps the earlier candidate on a tie, so below the field and flush
        // left wins when nothing is in the way.
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = r;
        }
    }
    setGeometry(best);
}

}  // namespace veltra::ui
