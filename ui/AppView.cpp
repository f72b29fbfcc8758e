#include "ui/AppView.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "app/Form1.h"

namespace veltra::ui {

namespace {

QIcon AppIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 90, 160));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(1, 1, 30, 30, 6, 6);
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("V"));
    return QIcon(pm);
}

}  // namespace

void SetupApplicationLook() {
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(11);
    QApplication::setFont(f);
    QApplication::setWindowIcon(AppIcon());
}

AppView::AppView(App &app, bool withTray) : app_(app) {
    for (Form *f : app.ctx.forms) views_.push_back(std::make_unique<FormView>(*f));
    qApp->installEventFilter(this);
    if (withTray && QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = new QSystemTrayIcon(AppIcon(), this);
        tray_->setToolTip(QStringLiteral("Veltra"));
        FormView *main = view("Form1");
        if (main) {
            if (QMenu *menu = main->menuOf(main->form().find("PopupMenu8"))) {
                tray_->setContextMenu(menu);
                connect(tray_, &QSystemTrayIcon::activated, this,
                        [menu](QSystemTrayIcon::ActivationReason r) {
                            if (r == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                        });
            }
        }
        tray_->show();
    }
}

AppView::~AppView() { qApp->removeEventFilter(this); }

FormView *AppView::view(const Form *f) const {
    for (const auto &v : views_)
        if (&v->form() == f) return v.get();
    return nullptr;
}

FormView *AppView::view(const std::string &name) const {
    for (const auto &v : views_)
        if (v->form().name() == name) return v.get();
    return nullptr;
}

bool AppView::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, e);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w) return false;
    auto *fv = qobject_cast<FormView *>(w->window());
    if (!fv) return false;
    // Only the widget that has the key first (the focus widget, or the window).
    if (w != fv && w != QApplication::focusWidget()) return false;
    auto *ke = static_cast<QKeyEvent *>(e);
    const QString keys = FormView::KeyText(ke->key(), ke->modifiers());
    if (keys.isEmpty()) return false;
    const std::string k = keys.toStdString();
    if (k == "Enter" && !qobject_cast<QLineEdit *>(QApplication::focusWidget())) return false;
    if (e->type() == QEvent::ShortcutOverride) {
        if (fv->form().handlesKey(k)) {
            e->accept();
            return true;
        }
        return false;
    }
    return fv->form().userKey(k);
}

}  // namespace veltra::ui
