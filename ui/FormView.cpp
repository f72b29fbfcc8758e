#include "ui/FormView.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidgetAction>
#include <QWindowStateChangeEvent>

#include "core/Context.h"

namespace veltra::ui {

namespace {

QString Q(const std::string &s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString &s) { return s.toUtf8().toStdString(); }

QColor ColorOf(Color c) {
    switch (c) {
        case Color::Window: return QColor(255, 255, 255);
        case Color::BtnFace: return QColor(240, 240, 240);
        case Color::InfoBk: return QColor(255, 255, 225);
        case Color::PaleYellow: return QColor(255, 255, 204);
        case Color::Yellow: return QColor(255, 255, 0);
        case Color::Green: return QColor(0, 200, 0);
        case Color::Grey: return QColor(192, 192, 192);
        case Color::ScrollBar: return QColor(200, 200, 200);
        case Color::Red: return QColor(255, 0, 0);
        case Color::Navy: return QColor(0, 0, 128);
        case Color::Teal: return QColor(0, 128, 128);
        case Color::Black: return QColor(0, 0, 0);
        case Color::White: return QColor(255, 255, 255);
        case Color::Default: break;
    }
    return QColor();
}

QString GlyphText(Button::Glyph g) {
    switch (g) {
        case Button::Glyph::Close: return QStringLiteral("✕");
        case Button::Glyph::Abort: return QStringLiteral("✕");
        case Button::Glyph::Ok: return QStringLiteral("✓");
        case Button::Glyph::Delete: return QStringLiteral("−");
        case Button::Glyph::Add: return QStringLiteral("+");
        case Button::Glyph::Save: return QStringLiteral("✓");
        case Button::Glyph::None: break;
    }
    return QString();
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
    for (Control *c : form.controls())
        if (c->kind() == Kind::PopupMenu) buildMenu(static_cast<PopupMenu *>(c));
    for (Control *c : form.topLevel()) build(c, this);
    for (Control *c : form.controls()) {
        if (c->kind() == Kind::PopupMenu || c->kind() == Kind::MenuItem) continue;
        Control *ctl = c;
        c->observer = [this, ctl](Prop p) { sync(ctl, p); };
        if (c->kind() != Kind::MenuItem) syncAll(c);
    }
    for (Control *c : form.controls()) {
        if (c->kind() != Kind::MenuItem) continue;
        Control *ctl = c;
        c->observer = [this, ctl](Prop p) { sync(ctl, p); };
        syncAll(c);
    }
    form.observer = [this](Prop) { syncForm(); };
    if (form.sizeable) {
        resize(form.clientWidth, form.clientHeight);
    } else {
        setFixedSize(form.clientWidth, form.clientHeight);
    }
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (form.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (form.maximizeBox && form.sizeable) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    if (!form.hint.empty()) setToolTip(Q(form.hint));
    built_ = true;
    syncForm();
}

FormView::~FormView() {
    form_.observer = nullptr;
    for (Control *c : form_.controls()) c->observer = nullptr;
}

const Control *FormView::controlOf(const QObject *o) const { return byObject_.value(o, nullptr); }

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
            if (!isVisible()) show();
            if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
                raise();
                activateWindow();
            }
        }
    } else if (isVisible()) {
        hide();
    }
}

void FormView::build(Control *c, QWidget *parentWidget) {
    QWidget *w = create(c, parentWidget);
    if (!w) return;
    widgets_.insert(c, w);
    byObject_.insert(w, c);
    w->setObjectName(Q(c->name()));
    QWidget *childParent = w;
    if (c->kind() == Kind::PageControl) {
        auto *tabs = static_cast<QTabWidget *>(w);
        for (TabSheet *page : static_cast<PageControl *>(c)->pages()) {
            auto *pw = new QWidget;
            pw->setObjectName(Q(page->name()));
            widgets_.insert(page, pw);
            byObject_.insert(pw, page);
            tabs->addTab(pw, Q(page->caption()));
            for (Control *child : page->children()) build(child, pw);
        }
        return;
    }
    if (c->kind() == Kind::GroupBox || c->kind() == Kind::Panel) {
        for (Control *child : c->children()) build(child, childParent);
    }
}

QWidget *FormView::create(Control *c, QWidget *parentWidget) {
    switch (c->kind()) {
        case Kind::Edit: {
            auto *e = static_cast<Edit *>(c);
            auto *le = new QLineEdit(parentWidget);
            connect(le, &QLineEdit::textEdited, this, [this, e](const QString &t) {
                if (!syncing_) e->userSetText(S(t));
            });
            le->installEventFilter(this);
            if (!e->labelCaption.empty()) {
                auto *l = new QLabel(parentWidget);
                extraLabels_.insert(c, l);
                l->setBuddy(le);
            }
            return le;
        }
        case Kind::ComboBox: {
            auto *cbm = static_cast<ComboBox *>(c);
            auto *cb = new QComboBox(parentWidget);
            cb->setInsertPolicy(QComboBox::NoInsert);
            cb->setMaxVisibleItems(20);
            if (cbm->style() != ComboBox::Style::DropDownList) {
                cb->setEditable(true);
                cb->setCompleter(nullptr);
                connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, cbm](const QString &t) {
                    if (!syncing_) cbm->userSetText(S(t));
                });
                cb->lineEdit()->installEventFilter(this);
                byObject_.insert(cb->lineEdit(), c);
            }
            connect(cb, &QComboBox::activated, this, [this, cbm](int i) {
                if (syncing_) return;
                cbm->userPick(i);
                syncAll(cbm);
            });
            cb->installEventFilter(this);
            return cb;
        }
        case Kind::Label: {
            auto *l = new QLabel(parentWidget);
            l->installEventFilter(this);
            return l;
        }
        case Kind::Button: {
            auto *b = static_cast<Button *>(c);
            auto *pb = new QPushButton(parentWidget);
            if (b->style() == Button::Style::Speed) pb->setFlat(false);
            connect(pb, &QPushButton::clicked, this, [this, b] {
                if (!syncing_) b->userClick();
            });
            return pb;
        }
        case Kind::CheckBox: {
            auto *m = static_cast<CheckBox *>(c);
            auto *cb = new QCheckBox(parentWidget);
            connect(cb, &QCheckBox::clicked, this, [this, m] {
                if (syncing_) return;
                m->userClick();
                syncAll(m);
            });
            return cb;
        }
        case Kind::RadioButton: {
            auto *m = static_cast<RadioButton *>(c);
            auto *rb = new QRadioButton(parentWidget);
            rb->setAutoExclusive(false);
            connect(rb, &QRadioButton::clicked, this, [this, m] {
                if (syncing_) return;
                m->userClick();
                syncAll(m);
            });
            rb->installEventFilter(this);
            return rb;
        }
        case Kind::RadioGroup: {
            auto *m = static_cast<RadioGroup *>(c);
            auto *gb = new QGroupBox(parentWidget);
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
                rb->setObjectName(Q(c->name() + "_" + std::to_string(i)));
                grid->addWidget(rb, rows ? i % rows : 0, rows ? i / rows : 0);
                connect(rb, &QRadioButton::clicked, this, [this, m, i] {
                    if (syncing_) return;
                    m->userClickItem(i);
                    syncAll(m);
                });
                rb->installEventFilter(this);
                byObject_.insert(rb, c);
            }
            gb->installEventFilter(this);
            return gb;
        }
        case Kind::GroupBox: {
            auto *gb = new QGroupBox(parentWidget);
            gb->installEventFilter(this);
            return gb;
        }
        case Kind::Panel: {
            auto *f = new QFrame(parentWidget);
            f->setFrameShape(QFrame::NoFrame);
            f->installEventFilter(this);
            return f;
        }
        case Kind::PageControl: {
            auto *m = static_cast<PageControl *>(c);
            auto *tw = new QTabWidget(parentWidget);
            tw->setUsesScrollButtons(true);
            tw->setElideMode(Qt::ElideNone);
            tw->tabBar()->setExpanding(false);
            connect(tw, &QTabWidget::currentChanged, this, [this, m](int i) {
                if (syncing_) return;
                m->userSelectTab(i);
                syncAll(m);
            });
            return tw;
        }
        case Kind::Grid: {
            auto *m = static_cast<Grid *>(c);
            auto *tw = new QTableWidget(m->rowCount(), m->colCount(), parentWidget);
            tw->horizontalHeader()->hide();
            tw->verticalHeader()->hide();
            tw->verticalHeader()->setDefaultSectionSize(m->rowHeight + 2);
            for (int r = 0; r < m->rowCount(); ++r)
                for (int col = 0; col < m->colCount(); ++col) {
                    auto *it = new QTableWidgetItem;
                    if (r < m->fixedRows) {
                        it->setFlags(Qt::ItemIsEnabled);
                        it->setBackground(QColor(240, 240, 240));
                    }
                    tw->setItem(r, col, it);
                }
            connect(tw, &QTableWidget::itemChanged, this, [this, m](QTableWidgetItem *it) {
                if (!syncing_) m->userSetCell(it->row(), it->column(), S(it->text()));
            });
            connect(tw, &QTableWidget::currentCellChanged, this, [this, m](int r, int col, int, int) {
                if (!syncing_ && r >= 0 && col >= 0) m->userSelect(r, col);
            });
            connect(tw, &QTableWidget::cellDoubleClicked, this, [this, m](int, int) {
                if (!syncing_) m->userDblClick();
            });
            tw->installEventFilter(this);
            if (m->popupMenu) {
                tw->setContextMenuPolicy(Qt::CustomContextMenu);
                connect(tw, &QWidget::customContextMenuRequested, this, [this, m, tw](const QPoint &p) {
                    if (QMenu *menu = menus_.value(m->popupMenu)) menu->popup(tw->viewport()->mapToGlobal(p));
                });
            }
            return tw;
        }
        case Kind::Memo: {
            auto *m = static_cast<Memo *>(c);
            auto *te = new QPlainTextEdit(parentWidget);
            connect(te, &QPlainTextEdit::textChanged, this, [this, m, te] {
                if (!syncing_) m->userSetText(S(te->toPlainText()));
            });
            return te;
        }
        case Kind::RichEdit: {
            auto *m = static_cast<Memo *>(c);
            auto *te = new QTextEdit(parentWidget);
            te->setAcceptRichText(false);
            connect(te, &QTextEdit::textChanged, this, [this, m, te] {
                if (!syncing_) m->userSetText(S(te->toPlainText()));
            });
            return te;
        }
        case Kind::Image: {
            auto *l = new QLabel(parentWidget);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // drawn from the corner, clipped
            l->installEventFilter(this);
            return l;
        }
        case Kind::StatusBar: {
            auto *m = static_cast<StatusBar *>(c);
            auto *f = new QFrame(parentWidget);
            auto *lay = new QHBoxLayout(f);
            lay->setContentsMargins(2, 1, 2, 1);
            lay->setSpacing(2);
            for (const auto &p : m->panels) {
                auto *l = new QLabel(Q(p.text), f);
                l->setFrameShape(QFrame::Panel);
                l->setFrameShadow(QFrame::Sunken);
                if (p.width > 0)
                    l->setFixedWidth(p.width);
                else
                    lay->addWidget(l, 1);
                if (p.width > 0) lay->addWidget(l);
            }
            return f;
        }
        case Kind::TabSheet:
        case Kind::MenuItem:
        case Kind::PopupMenu:
            return nullptr;
    }
    return nullptr;
}

void FormView::buildMenu(PopupMenu *m) {
    auto *menu = new QMenu(this);
    menu->setObjectName(Q(m->name()));
    menus_.insert(m, menu);
    byObject_.insert(menu, m);
    addMenuItems(menu, m->items());
}

void FormView::addMenuItems(QMenu *menu, const std::vector<MenuItem *> &items) {
    if (std::any_of(items.begin(), items.end(), [](const MenuItem *it) { return it->breakColumn; })) {
        addMenuColumns(menu, items);
        return;
    }
    for (MenuItem *it : items) {
        if (it->isSeparator()) {
            QAction *sep = menu->addSeparator();
            sep->setObjectName(Q(it->name()));
            actions_.insert(it, sep);
            byObject_.insert(sep, it);
            continue;
        }
        QAction *a = nullptr;
        if (!it->items().empty()) {
            QMenu *sub = menu->addMenu(Q(it->caption()));
            menus_.insert(it, sub);
            a = sub->menuAction();
            addMenuItems(sub, it->items());
        } else {
            a = menu->addAction(Q(it->caption()));
            connect(a, &QAction::triggered, this, [this, it] {
                if (syncing_) return;
                it->userClick();
                syncAll(it);
            });
        }
        a->setObjectName(Q(it->name()));
        if (!it->shortcut.empty()) {
            a->setShortcut(QKeySequence(Q(it->shortcut)));
            a->setShortcutContext(Qt::WidgetShortcut);  // the window's key filter acts on it
        }
        actions_.insert(it, a);
        byObject_.insert(a, it);
    }
}

// A menu whose items start new columns: the columns stand side by side in
// one widget; each item keeps its own action, which the buttons trigger.
void FormView::addMenuColumns(QMenu *menu, const std::vector<MenuItem *> &items) {
    auto *panel = new QWidget(menu);
    panel->setObjectName(menu->objectName() + QStringLiteral("_columns"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    panel->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; text-align: left; padding: 3px 18px 3px 18px; }"
        "QPushButton:hover:enabled { background: palette(highlight); color: palette(highlighted-text); }"));
    int col = 0, row = 0;
    for (MenuItem *it : items) {
        if (it->breakColumn && row > 0) {
            auto *bar = new QFrame(panel);
            bar->setFrameShape(QFrame::VLine);
            bar->setFrameShadow(QFrame::Sunken);
            grid->addWidget(bar, 0, ++col, -1, 1);
            ++col;
            row = 0;
        }
        auto *a = new QAction(menu);
        a->setObjectName(Q(it->name()));
        actions_.insert(it, a);
        byObject_.insert(a, it);
        if (it->isSeparator()) {
            a->setSeparator(true);
            auto *line = new QFrame(panel);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            grid->addWidget(line, row++, col);
            continue;
        }
        a->setText(Q(it->caption()));
        connect(a, &QAction::triggered, this, [this, it] {
            if (syncing_) return;
            it->userClick();
            syncAll(it);
        });
        auto *b = new QPushButton(Q(it->caption()), panel);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, a, [a, menu] {
            // Close the whole menu chain first, as a menu does.
            QWidget *root = menu;
            while (auto *up = qobject_cast<QMenu *>(root->parentWidget())) root = up;
            root->close();
            a->trigger();
        });
        connect(a, &QAction::changed, b, [a, b] {
            b->setText(a->text());
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
        grid->addWidget(b, row++, col);
    }
    auto *wa = new QWidgetAction(menu);
    wa->setDefaultWidget(panel);
    menu->addAction(wa);
}

void FormView::syncAll(Control *c) {
    for (Prop p : {Prop::Caption, Prop::Items, Prop::Index, Prop::Text, Prop::Enabled, Prop::Visible,
                   Prop::Hint, Prop::Checked, Prop::ReadOnly, Prop::Selection, Prop::Cells,
                   Prop::Current, Prop::Lines, Prop::Picture, Prop::Style, Prop::Colors,
                   Prop::Active, Prop::Geometry})
        sync(c, p);
}

void FormView::placeLabel(Control *c) {
    QWidget *l = extraLabels_.value(c);
    if (!l) return;
    auto *e = static_cast<Edit *>(c);
    static_cast<QLabel *>(l)->setText(Q(e->labelCaption));
    const Rect &b = c->bounds;
    if (e->labelPos == Edit::LabelPos::Above)
        l->setGeometry(b.x, b.y - 15, std::max(b.w, 160), 14);
    else
        l->setGeometry(b.x - 150, b.y + 3, 148, 15);
    l->setVisible(c->visible());
    l->setEnabled(c->enabled());
}

void FormView::sync(Control *c, Prop p) {
    SyncGuard guard(*this);
    if (c->kind() == Kind::MenuItem) {
        auto *m = static_cast<MenuItem *>(c);
        QAction *a = actions_.value(c);
        if (!a) return;
        switch (p) {
            case Prop::Caption: if (!m->isSeparator()) a->setText(Q(m->caption())); break;
            case Prop::Checked:
                a->setCheckable(m->showCheck || m->autoCheck || m->checked());
                a->setChecked(m->checked());
                break;
            case Prop::Enabled: a->setEnabled(m->enabled()); break;
            case Prop::Visible: a->setVisible(m->visible()); break;
            case Prop::Hint: a->setProperty("hint", Q(m->hint())); break;
            default: break;
        }
        return;
    }
    if (c->kind() == Kind::TabSheet) {
        auto *tw = qobject_cast<QTabWidget *>(widgets_.value(c->parent()));
        QWidget *page = widgets_.value(c);
        if (!tw || !page) return;
        int i = tw->indexOf(page);
        if (p == Prop::Caption) tw->setTabText(i, Q(c->caption()));
        if (p == Prop::Hint) tw->setTabToolTip(i, Q(c->hint()));
        if (p == Prop::Enabled) page->setEnabled(c->enabled());
        return;
    }
    QWidget *w = widgets_.value(c);
    if (!w) return;
    switch (p) {
        case Prop::Geometry:
            if (c->bounds.w > 0 || c->bounds.h > 0)
                w->setGeometry(c->bounds.x, c->bounds.y, c->bounds.w, c->bounds.h);
            placeLabel(c);
            return;
        case Prop::Enabled:
            w->setEnabled(c->enabled());
            if (auto *rg = dynamic_cast<RadioGroup *>(c)) {
                const auto buttons = w->findChildren<QRadioButton *>();
                for (int i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(rg->isItemEnabled(i));
            }
            placeLabel(c);
            return;
        case Prop::Visible:
            w->setVisible(c->visible());
            placeLabel(c);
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
                if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit()) target = cb->lineEdit();
                target->setContextMenuPolicy(Qt::CustomContextMenu);
                PopupMenu *pm = c->popupMenu;
                disconnect(target, &QWidget::customContextMenuRequested, this, nullptr);
                connect(target, &QWidget::customContextMenuRequested, this, [this, pm, target](const QPoint &pt) {
                    if (QMenu *menu = menus_.value(pm)) menu->popup(target->mapToGlobal(pt));
                });
            }
            return;
        }
        default:
            break;
    }
    switch (c->kind()) {
        case Kind::Edit: {
            auto *e = static_cast<Edit *>(c);
            auto *le = static_cast<QLineEdit *>(w);
            if (p == Prop::Text && le->text() != Q(e->text())) {
                le->setText(Q(e->text()));
                le->setCursorPosition(0);  // a written text shows from its start
            }
            if (p == Prop::ReadOnly) le->setReadOnly(e->readOnly());
            if (p == Prop::Selection || p == Prop::Text) {
                if (e->selectedAll())
                    le->selectAll();
                else if (p == Prop::Selection)
                    le->deselect();
            }
            if (p == Prop::Caption) placeLabel(c);
            break;
        }
        case Kind::ComboBox: {
            auto *m = static_cast<ComboBox *>(c);
            auto *cb = static_cast<QComboBox *>(w);
            if (p == Prop::Style) {
                const bool editable = m->style() != ComboBox::Style::DropDownList;
                if (cb->isEditable() != editable) {
                    cb->setEditable(editable);
                    if (editable) {
                        cb->setCompleter(nullptr);
                        connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, m](const QString &t) {
                            if (!syncing_) m->userSetText(S(t));
                        });
                        byObject_.insert(cb->lineEdit(), c);
                    }
                }
            }
            if (p == Prop::Items || p == Prop::Index || p == Prop::Text || p == Prop::Style) {
                const QString before = cb->lineEdit() ? cb->lineEdit()->text() : QString();
                bool same = cb->count() == m->count();
                for (int i = 0; same && i < m->count(); ++i) same = cb->itemText(i) == Q(m->items()[i]);
                if (!same) {
                    cb->clear();
                    QStringList list;
                    for (const auto &s : m->items()) list << Q(s);
                    cb->addItems(list);
                }
                if (cb->currentIndex() != m->itemIndex()) cb->setCurrentIndex(m->itemIndex());
                if (cb->isEditable() && cb->currentText() != Q(m->text())) cb->setEditText(Q(m->text()));
                if (cb->lineEdit() && cb->lineEdit()->text() != before)
                    cb->lineEdit()->setCursorPosition(0);  // a written text shows from its start
            }
            if (p == Prop::Selection || p == Prop::Text || p == Prop::Index) {
                if (cb->lineEdit()) {
                    if (m->selectedAll())
                        cb->lineEdit()->selectAll();
                    else if (p == Prop::Selection)
                        cb->lineEdit()->deselect();
                }
            }
            break;
        }
        case Kind::Label:
            if (p == Prop::Caption) static_cast<QLabel *>(w)->setText(Q(c->caption()));
            if (p == Prop::Caption) static_cast<QLabel *>(w)->setWordWrap(static_cast<Label *>(c)->wordWrap);
            break;
        case Kind::Button:
            if (p == Prop::Caption) {
                auto *b = static_cast<Button *>(c);
                QString text = Q(c->caption());
                const QString glyph = GlyphText(b->glyph);
                if (!glyph.isEmpty()) text = text.isEmpty() ? glyph : glyph + " " + text;
                static_cast<QPushButton *>(w)->setText(text);
                static_cast<QPushButton *>(w)->setProperty("caption", Q(c->caption()));
            }
            break;
        case Kind::CheckBox:
            if (p == Prop::Caption) static_cast<QCheckBox *>(w)->setText(Q(c->caption()));
            if (p == Prop::Checked) static_cast<QCheckBox *>(w)->setChecked(static_cast<CheckBox *>(c)->checked());
            break;
        case Kind::RadioButton:
            if (p == Prop::Caption) static_cast<QRadioButton *>(w)->setText(Q(c->caption()));
            if (p == Prop::Checked)
                static_cast<QRadioButton *>(w)->setChecked(static_cast<RadioButton *>(c)->checked());
            break;
        case Kind::RadioGroup: {
            auto *m = static_cast<RadioGroup *>(c);
            auto *gb = static_cast<QGroupBox *>(w);
            if (p == Prop::Caption) gb->setTitle(Q(c->caption()));
            const auto buttons = gb->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
            for (int i = 0; i < buttons.size(); ++i) {
                if (p == Prop::Caption || p == Prop::Items)
                    buttons[i]->setText(i < static_cast<int>(m->items.size()) ? Q(m->items[i]) : QString());
                if (p == Prop::Index || p == Prop::Checked) buttons[i]->setChecked(i == m->itemIndex());
            }
            break;
        }
        case Kind::GroupBox:
            if (p == Prop::Caption) static_cast<QGroupBox *>(w)->setTitle(Q(c->caption()));
            break;
        case Kind::PageControl: {
            auto *tw = static_cast<QTabWidget *>(w);
            auto *m = static_cast<PageControl *>(c);
            if ((p == Prop::Active || p == Prop::Index) && tw->currentIndex() != m->activeIndex())
                tw->setCurrentIndex(m->activeIndex());
            break;
        }
        case Kind::Grid: {
            auto *m = static_cast<Grid *>(c);
            auto *tw = static_cast<QTableWidget *>(w);
            if (p == Prop::Cells) {
                for (int r = 0; r < m->rowCount(); ++r)
                    for (int col = 0; col < m->colCount(); ++col) {
                        QTableWidgetItem *it = tw->item(r, col);
                        const QString want = Q(m->cell(r, col));
                        if (it && it->text() != want) it->setText(want);
                    }
            }
            if (p == Prop::Current && (tw->currentRow() != m->row() || tw->currentColumn() != m->col()))
                tw->setCurrentCell(m->row(), m->col());
            if (p == Prop::Geometry || p == Prop::Caption) {
                for (int col = 0; col < m->colCount() && col < static_cast<int>(m->colWidths.size()); ++col)
                    tw->setColumnWidth(col, m->colWidths[col]);
            }
            break;
        }
        case Kind::Memo: {
            auto *m = static_cast<Memo *>(c);
            auto *te = static_cast<QPlainTextEdit *>(w);
            if (p == Prop::Lines && te->toPlainText() != Q(m->text())) te->setPlainText(Q(m->text()));
            if (p == Prop::Style || p == Prop::Caption) {
                te->setReadOnly(m->readOnly);
                te->setLineWrapMode(m->wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            }
            break;
        }
        case Kind::RichEdit: {
            auto *m = static_cast<Memo *>(c);
            auto *te = static_cast<QTextEdit *>(w);
            if (p == Prop::Lines && te->toPlainText() != Q(m->text())) te->setPlainText(Q(m->text()));
            break;
        }
        case Kind::Image: {
            auto *m = static_cast<Image *>(c);
            if (p == Prop::Picture) {
                auto *l = static_cast<QLabel *>(w);
                l->setProperty("picture", Q(m->filePath()));
                l->setPixmap(m->picture().empty() ? QPixmap() : QPixmap(Q(m->filePath())));
            }
            break;
        }
        default:
            break;
    }
}

bool FormView::eventFilter(QObject *watched, QEvent *e) {
    const Control *cc = byObject_.value(watched, nullptr);
    Control *c = const_cast<Control *>(cc);
    switch (e->type()) {
        case QEvent::MouseButtonDblClick:
            if (c && !syncing_) {
                c->userDblClick();
                return c->kind() == Kind::Edit;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (c && !syncing_ && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton &&
                (c->kind() == Kind::Label || c->kind() == Kind::Image || c->kind() == Kind::GroupBox ||
                 c->kind() == Kind::Panel))
                c->userClick();
            break;
        case QEvent::FocusIn:
            if (c && !syncing_) form_.userFocus(c);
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
    else if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        k = QStringLiteral("Tab");
    else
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
    if (!syncing_ && built_ && isVisible()) form_.userMove(x(), y());
}

void FormView::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !syncing_ && built_) {
        // Minimizing may hide the window (into the tray); do that once the
        // toolkit has finished showing it minimized.
        if (isMinimized() && !form_.minimized())
            QMetaObject::invokeMethod(this, [this] {
                if (isMinimized() && !form_.minimized()) form_.userMinimize();
            }, Qt::QueuedConnection);
    }
}

void FormView::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    for (Control *c : form_.topLevel())
        if (c->fillWindow)
            if (QWidget *w = widgets_.value(c)) w->setGeometry(rect());
}

void FormView::contextMenuEvent(QContextMenuEvent *e) {
    if (form_.popupMenu) {
        if (QMenu *m = menus_.value(form_.popupMenu)) {
            m->popup(e->globalPos());
            return;
        }
    }
    QWidget::contextMenuEvent(e);
}

}  // namespace veltra::ui
