#pragma once
// The help viewer: the help file in a browser with a small toolbar (back,
// forward, contents) and find-in-page (Ctrl+F).
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolBar;
class QAction;
class QLabel;

namespace veltra::ui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    // Opens the file at its contents (its beginning), or at the anchor
    // section when one is given.
    void open(const QString &path, const QString &section = QString());
    QTextBrowser *browser() const { return browser_; }
    QLineEdit *findField() const { return find_; }
    // Finds the next (or previous) place of the find field's text, from the
    // cursor, wrapping around the page; false when the page has none.
    bool findNext(bool backward = false);

private:
    void showFind();
    QTextBrowser *browser_;
    QToolBar *bar_;
    QWidget *findBar_;
    QLineEdit *find_;
    QLabel *findState_;
};

}  // namespace veltra::ui
