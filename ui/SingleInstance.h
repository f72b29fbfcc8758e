#pragma once
// One program per user folder. A start first asks the program already
// running in the folder it works in to take its files (a local socket named
// after the folder: a Unix socket on Linux, a named pipe on Windows, open to
// the user only); when that one answers, this start ends. Otherwise it
// becomes the program the next starts hand their files to.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace veltra::ui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: the folder the program works in (absolute).
    explicit SingleInstance(const std::string &folder);
    ~SingleInstance() override;

    // The socket's name for a folder.
    static QString NameFor(const std::string &folder);

    // Hands files (absolute paths; none: just come to the front) to the
    // program running in the folder. True when it took them: this start
    // ends. False: none answered, and from now on this program listens
    // (what later starts hand over waits for serve()).
    bool handOver(const std::vector<std::string> &files);
    // Opens what later starts hand over with open, from now on (what came
    // meanwhile first).
    void serve(std::function<void(const std::vector<std::string> &)> open);

private:
    void accept();
    void read(QLocalSocket *socket);
    void deliver();
    QString name_;
    QLockFile lock_;
    QLocalServer *server_ = nullptr;
    std::function<void(const std::vector<std::string> &)> open_;
    std::vector<std::vector<std::string>> pending_;
};

}  // namespace veltra::ui
