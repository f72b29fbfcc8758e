#include "ui/QtServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "ui/HelpWindow.h"
#include "ui/OnScreen.h"

namespace veltra::ui {

namespace {
QString Q(const std::string &s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
const QString kTitle = QStringLiteral("Veltra");

QMessageBox::Icon IconOf(MsgKind k) {
    switch (k) {
        case MsgKind::Information:
            return QMessageBox::Information;
        case MsgKind::Warning:
            return QMessageBox::Warning;
        case MsgKind::Error:
            return QMessageBox::Critical;
        case MsgKind::Confirmation:
            return QMessageBox::Question;
    }
    return QMessageBox::Information;
}
}  // namespace

QtServices::QtServices() = default;
QtServices::~QtServices() { delete help_; }

void QtServices::errorBox(const std::string &text) {
    QMessageBox box(QMessageBox::Critical, kTitle, Q(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtServices::message(MsgKind kind, const std::string &text) {
    QMessageBox box(IconOf(kind), kTitle, Q(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtServices::question(MsgKind kind, const std::string &text) {
    QMessageBox box(IconOf(kind), kTitle, Q(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    return box.exec() == QMessageBox::Yes;
}

void QtServices::beep() { QApplication::beep(); }

void QtServices::setClipboard(const std::string &text) {
    QGuiApplication::clipboard()->setText(Q(text));
}

std::string QtServices::clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtServices::help(const std::string &file) {
    const QString name = Q(file);
    const qsizetype hash = name.indexOf('#');
    const QString path = QDir::current().absoluteFilePath(name.left(hash));
    const QString section = hash < 0 ? QString() : name.mid(hash + 1);
    if (!QFileInfo::exists(path)) {
        QMessageBox::warning(QApplication::activeWindow(), kTitle,
                             QStringLiteral("Файл справки «%1» не найден.").arg(path));
        return;
    }
    const bool first = !help_;
    if (first) help_ = new HelpWindow;
    // Asked from a modal window (the bill of materials), the help belongs to
    // it: any other window would take no input while the modal one is open.
    QWidget *owner = QApplication::activeModalWidget();
    if (owner == help_) owner = help_->parentWidget();
    if (help_->parentWidget() != owner) {
        const QRect g = help_->geometry();
        help_->setParent(owner, Qt::Window);
        if (!first) help_->setGeometry(g);
    }
    help_->open(path, section);
    if (first) {
        // The help opens on the screen of the window it was asked from,
        // wholly on it, like every window of the program.
        const QWidget *from = QApplication::activeWindow();
        const QPoint near = from ? from->frameGeometry().center() : QPoint();
        PlaceNewWindow(*help_, screens(), near);
    }
    help_->show();
    if (first) {
        // The window manager gives the frame its size only now.
        QTimer::singleShot(150, help_, [this] {
            if (help_) FitShownWindow(*help_, screens());
        });
    }
    help_->raise();
    help_->activateWindow();
}

namespace {

// "Name|*.RTF|Other|*.txt" -> "Name (*.RTF);;Other (*.txt)"
QStringList NameFilters(const std::string &filter) {
    QStringList parts = Q(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        if (!name.contains('(')) name += " (" + parts[i + 1] + ")";
        filters << name;
    }
    return filters;
}

// What the file list calls its entries, in Russian.
class RussianIcons final : public QFileIconProvider {
public:
    QString type(const QFileInfo &info) const override {
        if (info.isRoot()) return QStringLiteral("Диск");
        if (info.isDir()) return QStringLiteral("Папка");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("Файл")
                                : QStringLiteral("Файл %1").arg(suffix.toUpper());
    }
};

}  // namespace

QFileDialog *MakeFileDialog(QWidget *parent, const SaveDialogOptions &o, bool save,
                            const std::string &folder) {
    auto *dlg = new QFileDialog(parent);
    // The toolkit's own dialog, the same on every desktop, whose words we set.
    dlg->setOption(QFileDialog::DontUseNativeDialog, true);
    static RussianIcons icons;
    dlg->setIconProvider(&icons);
    dlg->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!save) dlg->setFileMode(QFileDialog::ExistingFile);
    dlg->setNameFilters(NameFilters(o.filter));
    dlg->setDefaultSuffix(Q(o.defaultExt));
    if (!folder.empty()) dlg->setDirectory(Q(folder));
    if (!o.fileName.empty()) dlg->selectFile(Q(o.fileName));
    dlg->setViewMode(QFileDialog::Detail);
    // The columns as wide as their captions and texts (dates in full).
    if (auto *tree = dlg->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *head = tree->header();
        head->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < head->count(); ++c)
            head->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // The places beside the list wide enough for "Компьютер".
    if (auto *split = dlg->findChild<QSplitter *>(QStringLiteral("splitter"))) {
        const QList<int> sizes = split->sizes();
        if (sizes.size() == 2) split->setSizes({150, std::max(sizes[0] + sizes[1] - 150, 300)});
    }
    dlg->resize(std::max(dlg->width(), 760), std::max(dlg->height(), 440));
    return dlg;
}

std::optional<std::string> QtServices::fileDialog(const SaveDialogOptions &o, bool save) {
    std::string kind = o.defaultExt;
    // The documents folder, the home folder where there is none.
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty() || !QDir(docs).exists()) docs = QDir::homePath();
    const std::string documents = docs.toStdString();
    const std::string start =
        folders_.startFolder(kind, documents, QDir::currentPath().toStdString());
    std::unique_ptr<QFileDialog> dlg(MakeFileDialog(QApplication::activeWindow(), o, save, start));
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return std::nullopt;
    const std::string path = dlg->selectedFiles().first().toStdString();
    folders_.remember(kind, path);
    return path;
}

std::optional<std::string> QtServices::saveDialog(const SaveDialogOptions &o) {
    return fileDialog(o, true);
}

std::optional<std::string> QtServices::openDialog(const SaveDialogOptions &o) {
    return fileDialog(o, false);
}

std::vector<Rect> QtServices::screens() {
    std::vector<Rect> out;
    for (const QScreen *s : QGuiApplication::screens()) {
        const QRect r = s->availableGeometry();
        out.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return out;
}

bool QtServices::trayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

}  // namespace veltra::ui
