#include "ui/FormView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <vector>

#include "core/Context.h"
#include "core/Placement.h"
#include "core/SpokenName.h"
#include "ui/NoticePanel.h"
#include "ui/OnScreen.h"
#include "ui/TextTips.h"
#include "ui/bind/Binding.h"

namespace veltra::ui {

namespace {

QColor ColorOf(Color c) {
    switch (c) {
        case Color::Window:
            return QColor(255, 255, 255);
        case Color::BtnFace:
            return QColor(240, 240, 240);
        case Color::InfoBk:
            return QColor(255, 255, 225);
        case Color::PaleYellow:
            return QColor(255, 255, 204);
        case Color::Yellow:
            return QColor(255, 255, 0);
        case Color::Green:
            return QColor(0, 200, 0);
        case Color::Grey:
            return QColor(192, 192, 192);
        case Color::ScrollBar:
            return QColor(200, 200, 200);
        case Color::Red:
            return QColor(255, 0, 0);
        case Color::Navy:
            return QColor(0, 0, 128);
        case Color::Teal:
            return QColor(0, 128, 128);
        case Color::Black:
            return QColor(0, 0, 0);
        case Color::White:
            return QColor(255, 255, 255);
        case Color::Default:
            break;
    }
    return QColor();
}

}  // namespace

class SyncGuard {
public:
    explicit SyncGuard(FormView &v) : v_(v) { ++v_.syncing_; }
    ~SyncGuard() { --v_.syncing_; }

private:
    FormView &v_;
};

FormView::FormView(Form &form, QWidget *parent) : QWidget(parent, Qt::Window), form_(form) {
    setObjectName(Q(form.name()));
    QFont f = font();
    f.setPixelSize(form.fontPixels);
    setFont(f);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("windowScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("windowContent"));
    content_->installEventFilter(this);
    // The bottom panel and the status bar of a fixed window stay at its bottom
    // edge, outside the scrolled controls, so that its buttons are always in
    // view.
    pinnedTop_ = form.clientHeight;
    for (Control *c : form.topLevel()) {
        const bool bottom =
            (c->kind() == Kind::Panel || c->kind() == Kind::GroupBox)
                ? static_cast<const Container *>(c)->align == Container::Align::Bottom
                : c->kind() == Kind::StatusBar;
        if (form.sizeable || !bottom) continue;
        pinned_.push_back(c);
        pinnedTop_ = std::min(pinnedTop_, c->bounds.y);
    }
    for (Control *c : form.topLevel())
        build(c, std::find(pinned_.begin(), pinned_.end(), c) != pinned_.end()
                     ? static_cast<QWidget *>(this)
                     : content_);
    for (Control *c : form.controls()) {
        if (c->kind() == Kind::PopupMenu || c->kind() == Kind::MenuItem) continue;
        Control *ctl = c;
        c->observer = [this, ctl](Prop p) { sync(ctl, p); };
        syncAll(c);
    }
    // Menu items follow their model from now on; their actions are made, and
    // mirror the items whole, when their menu is first wanted (menuFor).
    for (Control *c : form.controls()) {
        if (c->kind() != Kind::MenuItem) continue;
        Control *ctl = c;
        c->observer = [this, ctl](Prop p) { sync(ctl, p); };
    }
    // The controls never get less room than their design packs them into:
    // a window smaller than that (fitToScreen) scrolls them. (A window that one
    // control fills, the text viewer, has no such size.)
    bool filled = false;
    for (Control *c : form.topLevel()) filled = filled || c->fillWindow;
    if (!filled) content_->setMinimumSize(form.clientWidth, pinnedTop_);
    scroll_->setWidget(content_);
    if (!pinned_.empty())
        connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { layoutFrame(); });
    if (form.sizeable) {
        resize(form.clientWidth, form.clientHeight);
        if (!filled) setMinimumSize(form.clientWidth, form.clientHeight);
    } else {
        setFixedSize(form.clientWidth, form.clientHeight);
    }
    layoutFrame();
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (form.maximizeBox && form.sizeable) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    if (!form.hint.empty()) setToolTip(Q(form.hint));
    notice_ = new NoticePanel(*this);
    notice_->sync();
    built_ = true;
    orderTabs();
    syncForm();
    syncFocus();
}

FormView::~FormView() {
    for (Control *c : form_.controls()) c->observer = nullptr;
}

QMenu *FormView::menuFor(Control *c) {
    if (!c) return nullptr;
    if (QMenu *m = menus_.value(c)) return m;
    Control *root = c;
    while (root->kind() == Kind::MenuItem && root->parent()) root = root->parent();
    if (root->kind() != Kind::PopupMenu || menus_.contains(root)) return menus_.value(c);
    auto &pm = static_cast<PopupMenu &>(*root);
    BuildMenu(*this, pm);
    // The new actions show their items as they are now.
    std::vector<MenuItem *> items = pm.items();
    for (size_t i = 0; i < items.size(); ++i) {
        syncAll(items[i]);
        for (MenuItem *sub : items[i]->items()) items.push_back(sub);
    }
    return menus_.value(c);
}

QAction *FormView::actionFor(Control *c) {
    if (QAction *a = actions_.value(c)) return a;
    menuFor(c);
    return actions_.value(c);
}

void FormView::adoptAction(Control *c, QAction *a) {
    actions_.insert(c, a);
    byObject_.insert(a, c);
}

void FormView::formChanged(Prop p) {
    if (p == Prop::Notice)
        notice_->sync();
    else
        syncForm();
    if (p == Prop::Focus) syncFocus();
}

QString FormView::noticeText(const Control *c) const { return notice_->textFor(c); }

// A handler moved the keyboard focus: the window follows, so that window and
// model agree and the user's next move into that control is seen as one.
void FormView::syncFocus() {
    SyncGuard g(*this);
    Control *c = form_.focused();
    if (!c) {
        if (QWidget *fw = focusWidget()) fw->clearFocus();
        return;
    }
    QWidget *w = widgetFor(c);
    if (!w) return;
    if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit()) w = cb->lineEdit();
    if (focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
}

void FormView::syncForm() {
    SyncGuard g(*this);
    setWindowTitle(Q(form_.caption()));
    // A centred window is placed on its first showing; from then on it keeps
    // the position it reported to its model.
    const bool centreNow = form_.centred && !centredOnce_ && built_ && form_.visible();
    if (form_.centred && !centredOnce_) {
        // placed below, once shown
    } else if (pos() != QPoint(form_.left(), form_.top())) {
        move(form_.left(), form_.top());
    }
    if (!built_) return;
    const bool want = form_.visible();
    if (centreNow) {
        centredOnce_ = true;
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
        }
        form_.setPos(x(), y());
    }
    if (want) {
        setWindowModality(form_.modal() ? Qt::ApplicationModal : Qt::NonModal);
        if (form_.minimized()) {
            if (!isMinimized()) showMinimized();
        } else {
            if (isMinimized()) showNormal();
            if (!isVisible()) {
                placeOnScreens();
                show();
                // The window manager gives the frame its size only now.
                QTimer::singleShot(150, this, [this] { checkPlacement(); });
            }
            if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
                raise();
                activateWindow();
            }
        }
    } else if (isVisible()) {
        if (notice_->isWindow()) notice_->hide();
        hide();
    }
}

// A window opens moved the least distance that brings it wholly onto the
// available area of its screen; a position that fits is kept exactly. The main
// window keeps the position it was given by the position file unless none of
// its title bar would show on any screen (a monitor removed since): then it
// opens at its designed position, placed like any other window.
void FormView::placeOnScreens() {
    const std::vector<Rect> screens = form_.ctx.services.screens();
    if (screens.empty()) return;
    QPoint want(form_.left(), form_.top());
    if (form_.placement == Form::Placement::Stored) {
        if (placed_) return;
        placed_ = true;
        const QPoint designed(form_.designLeft, form_.designTop);
        if (want != designed) {
            if (TitleBarOnScreen(OuterAt(*this, want), WindowFrame().top(), screens)) {
                keptStored_ = true;
                return;
            }
            want = designed;
        }
    }
    fitToScreen(screens[static_cast<size_t>(ScreenOf(OuterAt(*this, want), screens))]);
    const Rect r = FitOnScreen(OuterAt(*this, want), screens);
    if (QPoint(r.x, r.y) != pos()) move(r.x, r.y);
    if (r.x != form_.left() || r.y != form_.top()) form_.setPos(r.x, r.y);
}

// Once shown, the frame is known: a window that still does not fit (its frame
// larger than guessed) is moved the rest of the way.
void FormView::checkPlacement() {
    const std::vector<Rect> screens = form_.ctx.services.screens();
    FitShownWindow(*this, screens, false);  // learns the frame
    if (!isVisible() || isMinimized() || screens.empty()) return;
    const QRect fg = FrameOf(*this);
    fitToScreen(
        screens[static_cast<size_t>(ScreenOf({fg.x(), fg.y(), fg.width(), fg.height()}, screens))]);
    FitShownWindow(*this, screens, !keptStored_);
}

void FormView::fitToScreen(const Rect &screen) {
    const QMargins frame = WindowFrame();
    const int roomW = std::max(screen.w - frame.left() - frame.right(), 120);
    const int roomH = std::max(screen.h - frame.top() - frame.bottom(), 120);
    const QSize design(form_.clientWidth, form_.clientHeight);
    QSize want = design;
    if (form_.sizeable) {
        // The size the user gave it, kept while it fits.
        want = size();
    }
    // A scroll bar one way takes room the other way.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const QSize need = content_->minimumSize();
    bool scrollV = want.height() > roomH, scrollH = want.width() > roomW;
    if (scrollV && !scrollH && need.width() > 0) scrollH = need.width() + bar > roomW;
    if (scrollH && !scrollV && need.height() > 0) scrollV = need.height() + bar > roomH;
    QSize fit(scrollH ? roomW : want.width(), scrollV ? roomH : want.height());
    if (scrollV && !scrollH && need.width() > 0)
        fit.setWidth(std::max(fit.width(), need.width() + bar));
    if (scrollH && !scrollV && need.height() > 0)
        fit.setHeight(std::max(fit.height(), need.height() + bar));
    if (form_.sizeable) {
        const QSize least = content_->minimumSize().boundedTo(fit);
        if (minimumSize() != least) setMinimumSize(least);
        if (fit != size()) resize(fit);
    } else if (fit != size()) {
        setFixedSize(fit);
    }
}

void FormView::build(Control *c, QWidget *parentWidget) {
    QWidget *w = BindingOf(c->kind()).create(*this, *c, parentWidget);
    if (!w) return;
    widgets_.insert(c, w);
    byObject_.insert(w, c);
    w->setObjectName(Q(c->name()));
    QWidget *childParent = w;
    if (c->kind() == Kind::PageControl) {
        auto *tabs = static_cast<QTabWidget *>(w);
        auto *pc = static_cast<PageControl *>(c);
        // Adding the first tab makes it current in the toolkit; that is no
        // user's choice, and the model's page in front (a restored session
        // may have brought another) stays in front.
        SyncGuard guard(*this);
        for (TabSheet *page : pc->pages()) {
            auto *pw = new QWidget;
            pw->setObjectName(Q(page->name()));
            widgets_.insert(page, pw);
            byObject_.insert(pw, page);
            // The caption comes with the sheet's first mirroring: a tab bar
            // lays out all its tabs again on every insertion, and measuring
            // fourteen captions fourteen times costs more than building the
            // sheet in front.
            tabs->addTab(pw, QString());
            waiting_.insert(page);
        }
        tabs->setCurrentIndex(pc->activeIndex());
        // Only the sheet in front is built now; the others when they come to
        // the front, whether the user or a handler brings them there.
        if (TabSheet *front = pc->activePage()) buildPage(front);
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int) {
            if (const Control *page = controlOf(tabs->currentWidget()))
                buildPage(static_cast<const TabSheet *>(page));
        });
        return;
    }
    if (c->kind() == Kind::GroupBox || c->kind() == Kind::Panel) {
        for (Control *child : c->children()) build(child, childParent);
    }
}

void FormView::buildPage(const TabSheet *page) {
    if (!waiting_.remove(page)) return;
    QWidget *pw = widgets_.value(page);
    for (Control *child : page->children()) build(child, pw);
    if (!built_) return;  // the window's first mirroring follows
    orderTabs();
    // A sheet built late shows its controls as they are now.
    for (Control *c : form_.controls()) {
        const Control *p = c->parent();
        while (p && p != page) p = p->parent();
        if (p) syncAll(c);
    }
}

namespace {

void CollectTabStops(QWidget *parent, std::vector<QWidget *> &out);

// A widget's own stops: itself when Tab stops at it (a grid, a list, a text
// box: one stop, their keys move inside), else the stops within it; a tab
// widget's are its tab strip, the menu button in its corner, then its pages.
void TabStopsOf(QWidget *w, std::vector<QWidget *> &out) {
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        out.push_back(tabs->tabBar());
        for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
            if (QWidget *c = tabs->cornerWidget(corner)) TabStopsOf(c, out);
        for (int i = 0; i < tabs->count(); ++i) CollectTabStops(tabs->widget(i), out);
        return;
    }
    if (w->focusPolicy() & Qt::TabFocus) {
        out.push_back(w);
        return;
    }
    CollectTabStops(w, out);
}

// The stops within parent in the order its children stand on screen: rows
// from top to bottom (a child that starts above the middle of a row's first
// child stands in that row), each row from left to right.
void CollectTabStops(QWidget *parent, std::vector<QWidget *> &out) {
    std::vector<QWidget *> kids;
    for (QObject *o : parent->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow()) kids.push_back(w);
    std::stable_sort(kids.begin(), kids.end(),
                     [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    std::vector<std::vector<QWidget *>> rows;
    for (QWidget *w : kids) {
        if (rows.empty() || w->y() >= rows.back().front()->y() + rows.back().front()->height() / 2)
            rows.emplace_back();
        rows.back().push_back(w);
    }
    for (std::vector<QWidget *> &row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
        for (QWidget *w : row) TabStopsOf(w, out);
    }
}

}  // namespace

// Tab and Shift+Tab go through the controls in the order they stand on
// screen, whatever order the window made them in.
void FormView::orderTabs() {
    for (auto it = widgets_.cbegin(); it != widgets_.cend(); ++it) nameForReader(it.key());
    std::vector<QWidget *> stops;
    CollectTabStops(content_, stops);
    // Then the bottom strip, below everything else.
    std::vector<Control *> strip = pinned_;
    std::stable_sort(strip.begin(), strip.end(),
                     [](const Control *a, const Control *b) { return a->bounds.y < b->bounds.y; });
    for (Control *c : strip)
        if (QWidget *w = widgets_.value(c)) TabStopsOf(w, stops);
    for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

// An input field, list or grid is named for a screen reader by its own label
// (and unit), not by its group's title or its text, as the toolkit would.
void FormView::nameForReader(const Control *c) {
    const Kind k = c->kind();
    if (k != Kind::Edit && k != Kind::ComboBox && k != Kind::Grid && k != Kind::Memo &&
        k != Kind::RichEdit)
        return;
    QWidget *w = widgets_.value(c);
    if (!w) return;
    const QString name = Q(SpokenName(*c));
    if (w->accessibleName() != name) w->setAccessibleName(name);
    if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit())
        cb->lineEdit()->setAccessibleName(name);
}

QWidget *FormView::widgetFor(const Control *c) {
    std::vector<const TabSheet *> pages;
    for (const Control *p = c; p; p = p->parent())
        if (p->kind() == Kind::TabSheet) pages.push_back(static_cast<const TabSheet *>(p));
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) buildPage(*it);
    return widgetOf(c);
}

void FormView::syncAll(Control *c) {
    // Geometry first: a widget shown before it has been placed is first
    // sized to its contents by the toolkit, which measures its text for
    // nothing.
    for (Prop p :
         {Prop::Geometry, Prop::Caption, Prop::Items, Prop::Index, Prop::Text, Prop::Enabled,
          Prop::Visible, Prop::Hint, Prop::Checked, Prop::ReadOnly, Prop::Selection, Prop::Cells,
          Prop::Current, Prop::Lines, Prop::Picture, Prop::Style, Prop::Colors, Prop::Active})
        sync(c, p);
}

void FormView::sync(Control *c, Prop p) {
    SyncGuard guard(*this);
    // A label's new caption (a unit that follows a switch) renames its fields.
    if (p == Prop::Caption && c->kind() == Kind::Label && built_ && c->parent())
        for (const Control *sibling : c->parent()->children()) nameForReader(sibling);
    const Binding &b = BindingOf(c->kind());
    QWidget *w = widgets_.value(c);
    if (b.sharedProps()) {
        if (!w) return;
        syncShared(c, w, p);
    }
    b.sync(*this, *c, w, p);
}

// The parts of the state every widget shows the same way.
void FormView::syncShared(Control *c, QWidget *w, Prop p) {
    switch (p) {
        case Prop::Geometry:
            if (c->bounds.w > 0 || c->bounds.h > 0)
                w->setGeometry(c->bounds.x, c->bounds.y, c->bounds.w, c->bounds.h);
            if (built_ && std::find(pinned_.begin(), pinned_.end(), c) != pinned_.end())
                layoutFrame();
            return;
        case Prop::Enabled:
            w->setEnabled(c->enabled());
            return;
        case Prop::Visible:
            w->setVisible(c->visible());
            return;
        case Prop::Hint:
            w->setToolTip(Q(c->hint()));
            return;
        case Prop::Colors: {
            QPalette pal = w->palette();
            if (c->color != Color::Default) {
                pal.setColor(QPalette::Base, ColorOf(c->color));
                pal.setColor(QPalette::Window, ColorOf(c->color));
                pal.setColor(QPalette::Button, ColorOf(c->color));
                w->setAutoFillBackground(c->kind() == Kind::Label || c->kind() == Kind::Panel);
            }
            if (c->fontColor != Color::Default) {
                pal.setColor(QPalette::Text, ColorOf(c->fontColor));
                pal.setColor(QPalette::WindowText, ColorOf(c->fontColor));
                pal.setColor(QPalette::ButtonText, ColorOf(c->fontColor));
            }
            w->setPalette(pal);
            if (c->fontPixels || c->fontBold || !c->fontName.empty()) {
                QFont f = w->font();
                if (!c->fontName.empty()) f.setFamily(Q(c->fontName));
                if (c->fontPixels) f.setPixelSize(c->fontPixels);
                f.setBold(c->fontBold);
                w->setFont(f);
            }
            if (c->popupMenu && c->kind() != Kind::Grid) {
                QWidget *target = w;
                if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit())
                    target = cb->lineEdit();
                target->setContextMenuPolicy(Qt::CustomContextMenu);
                PopupMenu *pm = c->popupMenu;
                disconnect(target, &QWidget::customContextMenuRequested, this, nullptr);
                connect(target, &QWidget::customContextMenuRequested, this,
                        [this, pm, target](const QPoint &pt) {
                            if (QMenu *menu = menuFor(pm)) menu->popup(target->mapToGlobal(pt));
                        });
            }
            return;
        }
        default:
            return;
    }
}

// A field or a grid cell that cuts its text shows the whole text as its
// tooltip; a control with a hint of its own keeps the hint.
bool FormView::showCutText(QObject *watched, QHelpEvent *e) {
    QString tip;
    QWidget *w = nullptr;
    if (auto *le = qobject_cast<QLineEdit *>(watched)) {
        const Control *c = byObject_.value(le, nullptr);
        if (!c || !c->hint().empty()) return false;
        tip = CutFieldTip(*le);
        w = le;
    } else if (auto *tw =
                   watched->parent() ? qobject_cast<QTableWidget *>(watched->parent()) : nullptr;
               tw && watched == tw->viewport()) {
        const Control *c = byObject_.value(tw, nullptr);
        if (!c || !c->hint().empty()) return false;
        const QModelIndex at = tw->indexAt(e->pos());
        if (at.isValid()) tip = CutCellTip(*tw, at.row(), at.column());
        w = tw->viewport();
    }
    if (!w || tip.isEmpty()) return false;
    QToolTip::showText(e->globalPos(), tip, w);
    return true;
}

bool FormView::eventFilter(QObject *watched, QEvent *e) {
    if (watched == content_) {
        if (e->type() == QEvent::Resize) layoutContent();
        return QWidget::eventFilter(watched, e);
    }
    Control *c = byObject_.value(watched, nullptr);
    switch (e->type()) {
        case QEvent::MouseButtonDblClick:
            if (c && !syncing_) {
                c->userDblClick();
                return c->kind() == Kind::Edit;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (c && !syncing_ && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton &&
                (c->kind() == Kind::Label || c->kind() == Kind::Image ||
                 c->kind() == Kind::GroupBox || c->kind() == Kind::Panel))
                c->userClick();
            break;
        case QEvent::FocusIn:
            // A window that scrolls its controls brings the focused one into sight.
            if (auto *w = qobject_cast<QWidget *>(watched); w && content_->isAncestorOf(w))
                scroll_->ensureWidgetVisible(w, 4, 4);
            if (c && !syncing_) form_.userFocus(c);
            break;
        case QEvent::FocusOut:
            // A field left shows its text from the start again (the toolkit
            // leaves it scrolled to where the cursor was: the end of a long
            // number), once the field has handled the event itself.
            if (auto *le = qobject_cast<QLineEdit *>(watched); le && c && c->kind() == Kind::Edit)
                QMetaObject::invokeMethod(
                    le,
                    [le] {
                        if (le->hasFocus()) return;
                        const int n = static_cast<int>(le->text().size());
                        if (le->hasSelectedText() && le->selectedText() == le->text())
                            le->setSelection(n, -n);
                        else
                            le->setCursorPosition(0);
                    },
                    Qt::QueuedConnection);
            break;
        case QEvent::ToolTip:
            if (showCutText(watched, static_cast<QHelpEvent *>(e))) return true;
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, e);
}

QString FormView::KeyText(int key, Qt::KeyboardModifiers mods) {
    QString k;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        k = QChar('A' + (key - Qt::Key_A));
    else if (key >= Qt::Key_0 && key <= Qt::Key_9)
        k = QChar('0' + (key - Qt::Key_0));
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        k = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        k = QStringLiteral("Enter");
    else if (key == Qt::Key_Escape)
        k = QStringLiteral("Esc");
    else if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        k = QStringLiteral("Tab");
    else if (key == Qt::Key_Down)
        k = QStringLiteral("Down");
    else if (key == Qt::Key_Backspace)
        k = QStringLiteral("Backspace");
    else if (key == Qt::Key_Delete)
        k = QStringLiteral("Del");
    else if (key == Qt::Key_Plus || key == Qt::Key_Minus || key == Qt::Key_Asterisk ||
             key == Qt::Key_Slash || key == Qt::Key_Equal || key == Qt::Key_Comma ||
             key == Qt::Key_Period) {
        // A sign as typed: Shift is how some layouts type it, not part of it.
        k = QChar(key);
        mods &= ~Qt::ShiftModifier;
    } else
        return QString();
    QString out;
    if (mods & Qt::ControlModifier) out += "Ctrl+";
    if (mods & Qt::ShiftModifier && key != Qt::Key_Backtab) out += "Shift+";
    if (key == Qt::Key_Backtab) out += "Shift+";
    if (mods & Qt::AltModifier) out += "Alt+";
    return out + k;
}

void FormView::closeEvent(QCloseEvent *e) {
    e->ignore();
    if (syncing_) return;
    form_.userClose();
}

void FormView::moveEvent(QMoveEvent *e) {
    QWidget::moveEvent(e);
    // A notice beside the window goes with it.
    if (notice_ && notice_->isWindow() && notice_->isVisible()) notice_->sync();
    if (!syncing_ && built_ && isVisible()) form_.userMove(x(), y());
}

void FormView::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !syncing_ && built_) {
        // Minimizing may hide the window (into the tray); do that once the
        // toolkit has finished showing it minimized.
        if (isMinimized() && !form_.minimized())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isMinimized() && !form_.minimized()) form_.userMinimize();
                },
                Qt::QueuedConnection);
    }
}

void FormView::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    layoutFrame();
}

// The scrolled controls above, the bottom strip (panel, status bar) at the
// window's bottom edge, as far from it as designed.
void FormView::layoutFrame() {
    const int strip = form_.clientHeight - pinnedTop_;
    scroll_->setGeometry(0, 0, width(), std::max(height() - strip, 0));
    // Sideways it goes with the controls above (a window narrower than its
    // design scrolls both together).
    const int dx = -scroll_->horizontalScrollBar()->value();
    for (Control *c : pinned_)
        if (QWidget *w = widgets_.value(c))
            w->setGeometry(dx + c->bounds.x, height() - (form_.clientHeight - c->bounds.y),
                           c->bounds.w, c->bounds.h);
}

// The content follows the window (never below its design); the controls
// anchored to its edges follow the content.
void FormView::layoutContent() {
    for (Control *c : form_.topLevel())
        if (c->fillWindow)
            if (QWidget *w = widgets_.value(c)) w->setGeometry(content_->rect());
    if (form_.sizeable && built_)
        for (Control *c : form_.topLevel())
            if (!c->fillWindow)
                followSize(c, content_->width() - form_.clientWidth,
                           content_->height() - form_.clientHeight);
}

// A control of a sizeable window keeps its distance to the edges it is
// anchored to; its own children follow the change of its size in turn.
void FormView::followSize(Control *c, int dw, int dh) {
    QWidget *w = widgets_.value(c);
    if (!w || (c->bounds.w <= 0 && c->bounds.h <= 0)) return;
    Rect r = c->bounds;
    const int a = c->anchors;
    if (a & Control::AnchorRight) {
        if (a & Control::AnchorLeft)
            r.w += dw;
        else
            r.x += dw;
    }
    if (a & Control::AnchorBottom) {
        if (a & Control::AnchorTop)
            r.h += dh;
        else
            r.y += dh;
    }
    w->setGeometry(r.x, r.y, r.w, r.h);
    if (c->kind() == Kind::GroupBox || c->kind() == Kind::Panel)
        for (Control *child : c->children())
            followSize(child, r.w - c->bounds.w, r.h - c->bounds.h);
}

void FormView::contextMenuEvent(QContextMenuEvent *e) {
    if (form_.popupMenu) {
        if (QMenu *m = menuFor(form_.popupMenu)) {
            m->popup(e->globalPos());
            return;
        }
    }
    QWidget::contextMenuEvent(e);
}

}  // namespace veltra::ui
