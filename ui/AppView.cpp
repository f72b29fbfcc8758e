#include "ui/AppView.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTranslator>

#include "app/Form1.h"
#include "ui/Accessible.h"

namespace veltra::ui {

// Not QApplication::quit(): that first asks every window to close and gives
// up at the first one that declines, and a window's view declines the
// toolkit's close (its model hides it or not), so with two windows open the
// program would go on, unseen, after its main window closed.
void QuitApplication() { QCoreApplication::exit(0); }

namespace {

// Whether w is the open editor of a grid cell.
bool IsCellEditor(QWidget *w) {
    if (!w || !w->parentWidget()) return false;
    auto *view = qobject_cast<QAbstractItemView *>(w->parentWidget()->parentWidget());
    return view && w->parentWidget() == view->viewport();
}

// When w is the open editor of a grid cell: hands its text to the cell and
// closes it, as leaving the cell does. True when it did.
bool CommitCellEditor(QWidget *w) {
    if (!IsCellEditor(w)) return false;
    auto *view = static_cast<QAbstractItemView *>(w->parentWidget()->parentWidget());
    QAbstractItemDelegate *d = view->itemDelegateForIndex(view->currentIndex());
    if (!d) return false;
    emit d->commitData(w);
    emit d->closeEditor(w, QAbstractItemDelegate::NoHint);
    return true;
}

// The program's icon: the files installed beside it (the hicolor sizes of a
// Linux install, veltra.ico beside veltra.exe on Windows), read straight from
// their places; a drawn one where the program is not installed. No icon theme
// is searched and no text is drawn: both would cost the start-up a look
// through every icon folder and every font of the desktop.
QIcon AppIcon() {
    const QString bin = QCoreApplication::applicationDirPath();
    QIcon icon;
#ifdef _WIN32
    const QString ico = bin + QStringLiteral("/veltra.ico");
    if (QFileInfo::exists(ico)) icon.addFile(ico);
#else
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString png = QStringLiteral("%1/../share/icons/hicolor/%2x%2/apps/%3.png")
                                .arg(bin)
                                .arg(size)
                                .arg(QString::fromLatin1(kAppId));
        if (QFileInfo::exists(png)) icon.addFile(png, QSize(size, size));
    }
#endif
    if (!icon.isNull()) return icon;
    // A white "V" on the blue rounded square of the installed icon.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 90, 160));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(1, 1, 30, 30, 6, 6);
    QPen pen(Qt::white, 4.0);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF v[] = {{8.5, 7.5}, {16.0, 25.0}, {23.5, 7.5}};
    p.drawPolyline(v, 3);
    return QIcon(pm);
}

}  // namespace

void LoadToolkitTranslation() {
    // What the toolkit draws itself (file dialogs, the edit fields' context
    // menu, standard buttons) speaks Russian like the rest of the program.
    auto *tr = new QTranslator(qApp);
    if (tr->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(tr);
    else
        delete tr;
}

void SetupApplicationLook() {
    LoadToolkitTranslation();
    // The faces the windows and reports are drawn in, carried by an install
    // on a system that has none of its own (Windows: fonts\ beside bin\).
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/../fonts"));
    for (const QString &name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(11);
    // The windows place their fields over the blanks of a row's caption
    // ("Давление      P      МПа"), so the words must fall where they were
    // measured: at the face's own advances, not at advances the system rounds
    // to whole pixels (GDI on Windows, full hinting on some desktops), which
    // move a unit onto its field. On Windows this also draws with DirectWrite.
    f.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(f);
    QApplication::setWindowIcon(AppIcon());
    InstallAccessibility();
}

AppView::AppView(App &app, bool withTray) : app_(app) {
    // Only the windows shown at start-up get their widgets now. The others
    // are built when they are first shown: most sessions never open most of
    // them, and creating their widgets would take a good part of the
    // start-up. A view holds no state of its own, so a late one shows the
    // window exactly as an early one would.
    views_.resize(app.ctx.forms.size());
    for (size_t i = 0; i < app.ctx.forms.size(); ++i) {
        // The window-level changes of every form come here for the whole
        // run: to its view once built, or to build it when it is shown.
        app.ctx.forms[i]->observer = [this, i](Prop p) { formChanged(i, p); };
        if (app.ctx.forms[i]->visible()) build(i);
    }
    qApp->installEventFilter(this);
    // The notification-area icon is made once the main window has painted:
    // the first paint waits for nothing it does not show, and on some
    // systems making the icon takes longer than the whole window.
    if (withTray) afterFirstPaint([this] { makeTray(); });
    // A main window that is never painted (started into the tray) still gets
    // what waits for its paint, a little later.
    QTimer::singleShot(kFirstPaintLatestMs, this, &AppView::runAfterFirstPaint);
}

void AppView::afterFirstPaint(std::function<void()> step) {
    if (painted_)
        QTimer::singleShot(0, this, std::move(step));
    else
        afterPaint_.push_back(std::move(step));
}

void AppView::runAfterFirstPaint() {
    painted_ = true;
    std::vector<std::function<void()>> steps;
    steps.swap(afterPaint_);
    for (auto &step : steps) step();
}

void AppView::makeTray() {
    if (tray_ || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    tray_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
    tray_->setToolTip(QStringLiteral("Veltra"));
    FormView *main = view("Form1");
    if (main) {
        if (QMenu *menu = main->menuFor(main->form().find("PopupMenu8"))) {
            tray_->setContextMenu(menu);
            connect(tray_, &QSystemTrayIcon::activated, this,
                    [menu](QSystemTrayIcon::ActivationReason r) {
                        if (r == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                    });
        }
    }
    tray_->show();
}

AppView::~AppView() {
    qApp->removeEventFilter(this);
    for (Form *f : app_.ctx.forms) f->observer = nullptr;
}

FormView *AppView::build(size_t index) {
    if (!views_[index]) {
        // The new view mirrors the whole window itself; what the window
        // reports while the view is being built needs no other delivery.
        building_ = app_.ctx.forms[index];
        views_[index] = std::make_unique<FormView>(*app_.ctx.forms[index]);
        building_ = nullptr;
    }
    return views_[index].get();
}

void AppView::formChanged(size_t index, Prop p) {
    if (views_[index])
        views_[index]->formChanged(p);
    else if (building_ == app_.ctx.forms[index])
        return;
    else if (app_.ctx.forms[index]->visible())
        build(index);  // mirrors the whole window as it is now
}

FormView *AppView::view(const Form *f) {
    for (size_t i = 0; i < app_.ctx.forms.size() && i < views_.size(); ++i)
        if (app_.ctx.forms[i] == f) return build(i);
    return nullptr;
}

FormView *AppView::view(const std::string &name) {
    for (size_t i = 0; i < app_.ctx.forms.size() && i < views_.size(); ++i)
        if (app_.ctx.forms[i]->name() == name) return build(i);
    return nullptr;
}

bool AppView::eventFilter(QObject *watched, QEvent *e) {
    if (!painted_ && e->type() == QEvent::Paint) {
        auto *painted = qobject_cast<QWidget *>(watched);
        auto *window = painted ? qobject_cast<FormView *>(painted->window()) : nullptr;
        if (window && window->form().name() == "Form1") {
            painted_ = true;
            QTimer::singleShot(0, this, &AppView::runAfterFirstPaint);
        }
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, e);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w) return false;
    auto *fv = qobject_cast<FormView *>(w->window());
    if (!fv) return false;
    // Only the widget that has the key first (the focus widget, or the window).
    if (w != fv && w != QApplication::focusWidget() && w != fv->focusWidget()) return false;
    auto *ke = static_cast<QKeyEvent *>(e);
    const QString keys = FormView::KeyText(ke->key(), ke->modifiers());
    if (keys.isEmpty()) return false;
    const std::string k = keys.toStdString();
    // Enter is the window's only in a field, unless the focused control takes
    // it itself (the calculator's keys).
    auto ownKey = [&] {
        for (Control *c = fv->form().focused(); c; c = c->parent())
            if (c->onKey && c->onKey(Form::NormalizeKeys(k), false)) return true;
        return false;
    };
    if (k == "Enter" && !qobject_cast<QLineEdit *>(QApplication::focusWidget()) && !ownKey())
        return false;
    // Esc in an open grid cell gives up the edit; the window stays.
    if (k == "Esc" && IsCellEditor(QApplication::focusWidget())) return false;
    // Shift+F10 opens the focused control's context menu, as the Menu key does.
    if (k == "Shift+F10") {
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != fv) return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        const QPoint at = target->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &menu);
        return true;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        if (fv->form().handlesKey(k)) {
            e->accept();
            return true;
        }
        return false;
    }
    // A key the window acts on (Enter for its default button, a shortcut)
    // while a grid cell is being edited: the cell takes the typed text first.
    if (fv->form().handlesKey(k) && CommitCellEditor(QApplication::focusWidget())) {
        fv->form().userKey(k);
        return true;
    }
    return fv->form().userKey(k);
}

}  // namespace veltra::ui
