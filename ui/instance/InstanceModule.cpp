// The local-socket module: asking the program that runs in a folder to take
// files, and listening as that program. A module of its own, loaded when a
// start finds a program already running or once the main window is on the
// screen, so that the toolkit's network library is no part of the start-up.
#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#define VELTRA_EXPORT extern "C" __declspec(dllexport)
#else
#define VELTRA_EXPORT extern "C" __attribute__((visibility("default")))
#endif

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

using Deliver = std::function<void(std::vector<std::string>)>;

// Reads whole requests and hands their files on.
void Read(QLocalSocket *socket, const Deliver &deliver) {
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
    deliver(std::move(files));
}

}  // namespace

// Asks the program listening under name to take files; true when it did.
// Tries to reach it for up to reachMs (it may not listen yet: a program
// listens once its main window is on the screen).
VELTRA_EXPORT bool veltra_instance_hand_over(const QString &name,
                                             const std::vector<std::string> &files, int reachMs) {
    QLocalSocket socket;
    for (int waited = 0;; waited += 100) {
        socket.connectToServer(name);
        if (socket.waitForConnected(1'000)) break;
        socket.abort();
        if (waited >= reachMs) return false;
        QThread::msleep(100);
    }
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
    while (!answer.contains('\n') && socket.waitForReadyRead(kAnswerMs)) answer += socket.readAll();
    return answer.trimmed() == kTaken;
}

// Listens under name (open to the user only), owned by parent; each request's
// files go to deliver. Null when it cannot listen.
VELTRA_EXPORT QObject *veltra_instance_listen(const QString &name, QObject *parent,
                                              const Deliver &deliver) {
    auto *server = new QLocalServer(parent);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        // A socket left by a program that died: nobody answered on it.
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return nullptr;
        }
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, deliver] {
        while (QLocalSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [socket, deliver] { Read(socket, deliver); });
            QTimer::singleShot(kRequestMs, socket, [socket] { socket->abort(); });
            Read(socket, deliver);
        }
    });
    return server;
}
