#include "ui/SingleInstance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QTimer>
#include <QUrl>

#ifdef VELTRA_LOCAL_SOCKET
#include <QLocalServer>
#include <QLocalSocket>
#endif

#ifdef _WIN32
#include <windows.h>
#endif

namespace veltra::ui {

SingleInstance::SingleInstance(const std::string &folder)
    : name_(NameFor(folder)), lock_(QDir::temp().filePath(name_ + QStringLiteral(".lock"))) {}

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

#ifndef VELTRA_LOCAL_SOCKET

// Without the toolkit's local socket every start is a program of its own.
bool SingleInstance::handOver(const std::vector<std::string> &) { return false; }
void SingleInstance::serve(std::function<void(const std::vector<std::string> &)>) {}
void SingleInstance::accept() {}
void SingleInstance::read(QLocalSocket *) {}
void SingleInstance::deliver() {}

#else

namespace {

// The request: a first line, one line per file (percent-encoded, so that
// any name fits on a line), an end line; the answer: one line.
constexpr const char *kHello = "veltra-open 1";
constexpr const char *kEnd = "end";
constexpr const char *kTaken = "ok";
// A request is small; a client that sends more, or stays silent, is let go.
constexpr qint64 kMaxRequestBytes = 1 << 20;
constexpr int kRequestMs = 10'000;
// How long a start waits for the running program to take its files; it may
// be busy in a calculation or a question for a while.
constexpr int kAnswerMs = 20'000;

QByteArray Line(const QByteArray &text) { return text + '\n'; }

}  // namespace

bool SingleInstance::handOver(const std::vector<std::string> &files) {
    // One start at a time asks and, finding none, starts to listen; a lock
    // left by a start that died is taken over.
    lock_.setStaleLockTime(30'000);
    const bool locked = lock_.tryLock(5'000);
    {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(2'000)) {
#ifdef _WIN32
            // The running program may then come to the front.
            AllowSetForegroundWindow(ASFW_ANY);
#endif
            QByteArray request = Line(kHello);
            for (const std::string &f : files)
                request += Line(QUrl::toPercentEncoding(QString::fromStdString(f)));
            request += Line(kEnd);
            socket.write(request);
            socket.waitForBytesWritten(kAnswerMs);
            QByteArray answer;
            while (!answer.contains('\n') && socket.waitForReadyRead(kAnswerMs))
                answer += socket.readAll();
            if (answer.trimmed() == kTaken) return true;
        }
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A socket left by a program that died: nobody answered on it.
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (locked) lock_.unlock();
    return false;
}

void SingleInstance::serve(std::function<void(const std::vector<std::string> &)> open) {
    open_ = std::move(open);
    if (!pending_.empty()) QTimer::singleShot(0, this, &SingleInstance::deliver);
}

void SingleInstance::accept() {
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        QTimer::singleShot(kRequestMs, socket, [socket] { socket->abort(); });
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket *socket) {
    if (socket->bytesAvailable() > kMaxRequestBytes) {
        socket->abort();
        return;
    }
    // The whole request first; nothing is done with a part of one.
    const QByteArray all = socket->peek(socket->bytesAvailable());
    if (!all.endsWith("\n" + Line(kEnd))) return;
    const QList<QByteArray> lines = all.split('\n');
    if (lines.isEmpty() || lines[0] != kHello) {
        socket->abort();
        return;
    }
    socket->readAll();
    std::vector<std::string> files;
    for (qsizetype i = 1; i + 2 < lines.size(); ++i)
        files.push_back(QUrl::fromPercentEncoding(lines[i]).toStdString());
    socket->write(Line(kTaken));
    socket->flush();
    socket->disconnectFromServer();
    pending_.push_back(std::move(files));
    if (open_) QTimer::singleShot(0, this, &SingleInstance::deliver);
}

void SingleInstance::deliver() {
    while (open_ && !pending_.empty()) {
        const std::vector<std::string> files = std::move(pending_.front());
        pending_.erase(pending_.begin());
        open_(files);
    }
}

#endif

}  // namespace veltra::ui
