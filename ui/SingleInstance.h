#pragma once
// One program per user folder. The program that works in a folder holds a
// lock named after it for as long as it runs, and listens on a local socket
// of the same name (a Unix socket on Linux, a named pipe on Windows, open to
// the user only). A start that gets the lock is that program; one that finds
// it held hands its files over the socket and ends. The socket's side is a
// module of its own (veltra_instance), loaded only when a start finds a
// program running or once the main window is on the screen.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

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
    // ends. False: none runs here (this program is the one), or the one that
    // runs did not answer (this one then goes on without listening).
    bool handOver(const std::vector<std::string> &files);
    // From now on listens, and opens what later starts hand over with open.
    // Called once the main window is on the screen: listening is no part of
    // the first paint.
    void serve(std::function<void(const std::vector<std::string> &)> open);

private:
    void deliver();
    QString name_;
    QLockFile running_;  // held for as long as this is the folder's program
    bool owner_ = false;
    QObject *server_ = nullptr;
    std::function<void(const std::vector<std::string> &)> open_;
    std::vector<std::vector<std::string>> pending_;
};

}  // namespace veltra::ui
