#include "ui/SingleInstance.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLibrary>
#include <QStandardPaths>
#include <QTimer>

#include "ui/Modules.h"

namespace veltra::ui {

namespace {

// How long a start tries to reach the program that holds the folder: that
// one listens once its main window is on the screen.
constexpr int kReachMs = 10'000;

using HandOverFn = bool (*)(const QString &, const std::vector<std::string> &, int);
using ListenFn = QObject *(*)(const QString &, QObject *,
                              const std::function<void(std::vector<std::string>)> &);

// The local-socket module, beside the program or in its lib/veltra folder;
// null when it is not there (every start then is a program of its own).
QFunctionPointer ModuleFunction(const char *name) {
    static QLibrary lib;  // loaded once and kept for the run
    return LoadModule(lib, "veltra_instance") ? lib.resolve(name) : nullptr;
}

}  // namespace

namespace {

// The lock file's folder: the user's own runtime folder where the system has
// one (Linux: /run/user/ID, in memory, another user's lock never in the way),
// the user's temporary folder otherwise (Windows).
QString LockFolder() {
#ifndef _WIN32
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return runtime;
#endif
    return QDir::tempPath();
}

}  // namespace

SingleInstance::SingleInstance(const std::string &folder)
    : name_(NameFor(folder)),
      running_(LockFolder() + QStringLiteral("/") + name_ + QStringLiteral(".lock")) {
    // Held for the program's whole run: only a lock whose process is gone
    // is stale, however old.
    running_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::NameFor(const std::string &folder) {
    QString key = QDir::cleanPath(QString::fromStdString(folder));
#ifdef _WIN32
    key = key.toLower();  // one folder, however its name is written
#endif
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("veltra-") + QString::fromLatin1(hash);
}

bool SingleInstance::handOver(const std::vector<std::string> &files) {
    if (running_.tryLock(0)) {
        owner_ = true;
        return false;
    }
    // A lock that cannot be taken at all (a temporary folder that may not be
    // written): nobody to ask.
    if (running_.error() != QLockFile::LockFailedError) return false;
    auto handOverFn = reinterpret_cast<HandOverFn>(ModuleFunction("veltra_instance_hand_over"));
    return handOverFn && handOverFn(name_, files, kReachMs);
}

void SingleInstance::serve(std::function<void(const std::vector<std::string> &)> open) {
    open_ = std::move(open);
    if (owner_ && !server_) {
        if (auto listen = reinterpret_cast<ListenFn>(ModuleFunction("veltra_instance_listen")))
            server_ = listen(name_, this, [this](std::vector<std::string> files) {
                pending_.push_back(std::move(files));
                QTimer::singleShot(0, this, &SingleInstance::deliver);
            });
    }
    if (!pending_.empty()) QTimer::singleShot(0, this, &SingleInstance::deliver);
}

void SingleInstance::deliver() {
    while (open_ && !pending_.empty()) {
        const std::vector<std::string> files = std::move(pending_.front());
        pending_.erase(pending_.begin());
        open_(files);
    }
}

}  // namespace veltra::ui
