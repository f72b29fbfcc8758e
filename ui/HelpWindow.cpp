/*
 * Shows a help file in a text browser, with a toolbar above it and a find bar below that stays
 * hidden until asked for. The constructor builds and connects everything; open() then loads a
 * page, and the browser's own history drives the back and forward actions. Return, F3, the find
 * bar's buttons and typing in its field all end in findNext(). The search keeps no position of its
 * own: the browser's text cursor, whose selection is the last match, is what each search starts
 * from and moves.
 */
#include "ui/HelpWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace veltra::ui {

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("Veltra — справка"));
    resize(720, 560);

    bar_ = new QToolBar(this);
    bar_->setObjectName(QStringLiteral("helpToolBar"));
    bar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(false);

    QAction *back =
        bar_->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Назад"));
    back->setObjectName(QStringLiteral("helpBack"));
    back->setShortcut(QKeySequence::Back);
    back->setToolTip(QStringLiteral("Назад (Alt+Влево)"));
    // There is no history yet. The backwardAvailable and forwardAvailable signals connected below
    // switch both actions from here on.
    back->setEnabled(false);
    QAction *forward =
        bar_->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Вперёд"));
    forward->setObjectName(QStringLiteral("helpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setToolTip(QStringLiteral("Вперёд (Alt+Вправо)"));
    forward->setEnabled(false);
    QAction *home = bar_->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                    QStringLiteral("Содержание"));
    home->setObjectName(QStringLiteral("helpContents"));
    home->setToolTip(QStringLiteral("К содержанию"));
    bar_->addSeparator();
    QAction *findAct = bar_->addAction(QStringLiteral("Найти…"));
    findAct->setObjectName(QStringLiteral("helpFind"));
    findAct->setShortcut(QKeySequence::Find);
    findAct->setShortcutContext(Qt::WindowShortcut);
    findAct->setToolTip(QStringLiteral("Найти на странице (Ctrl+F)"));
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] {
        // The contents are the top of the file, whatever section it was opened at.
        QUrl top = browser_->source();
        // A null string removes the fragment together with its "#", so a page opened as
        // file#section is requested again as plain file.
        top.setFragment(QString());
        browser_->setSource(top);
    });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(findAct, &QAction::triggered, this, &HelpWindow::showFind);

    findBar_ = new QWidget(this);
    findBar_->setObjectName(QStringLiteral("helpFindBar"));
    auto *fl = new QHBoxLayout(findBar_);
    fl->setContentsMargins(4, 2, 4, 2);
    fl->addWidget(new QLabel(QStringLiteral("Найти:"), findBar_));
    find_ = new QLineEdit(findBar_);
    find_->setObjectName(QStringLiteral("helpFindText"));
    find_->setClearButtonEnabled(true);
    fl->addWidget(find_, 1);
    auto *prev = new QToolButton(findBar_);
    prev->setText(QStringLiteral("Назад"));
    prev->setToolTip(QStringLiteral("Предыдущее (Shift+F3)"));
    auto *next = new QToolButton(findBar_);
    next->setText(QStringLiteral("Далее"));
    next->setToolTip(QStringLiteral("Следующее (F3, Enter)"));
    auto *closeFind = new QToolButton(findBar_);
    closeFind->setText(QStringLiteral("×"));
    closeFind->setToolTip(QStringLiteral("Закрыть поиск (Esc)"));
    findState_ = new QLabel(findBar_);
    fl->addWidget(prev);
    fl->addWidget(next);
    fl->addWidget(findState_);
    fl->addWidget(closeFind);
    findBar_->hide();
    connect(find_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    // textEdited reports only the user's typing, so text set by code starts no search.
    connect(find_, &QLineEdit::textEdited, this, [this] {
        // Searching as the text is typed starts again from the top of the match.
        QTextCursor c = browser_->textCursor();
        // A forward search starts at the end of the selection. With "pa" selected at 10 to 12,
        // typing "g" would search from 12 and miss "pag" at 10; collapsing the cursor to 10 lets
        // the same match grow.
        c.setPosition(c.selectionStart());
        browser_->setTextCursor(c);
        findNext();
    });
    // clicked carries a bool (checked) that a direct connection would pass on as backward, so the
    // lambda drops it.
    connect(next, &QToolButton::clicked, this, [this] { findNext(); });
    connect(prev, &QToolButton::clicked, this, [this] { findNext(true); });
    connect(closeFind, &QToolButton::clicked, findBar_, &QWidget::hide);
    // This shortcut and the next belong to the window, so they repeat the last search even while
    // the find bar is hidden.
    auto *f3 = new QShortcut(QKeySequence::FindNext, this);
    connect(f3, &QShortcut::activated, this, [this] { findNext(); });
    auto *sf3 = new QShortcut(QKeySequence::FindPrevious, this);
    connect(sf3, &QShortcut::activated, this, [this] { findNext(true); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), findBar_);
    // Esc counts only while the focus is inside the find bar; elsewhere in the window the key is
    // left alone.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        findBar_->hide();
        browser_->setFocus();
    });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(bar_);
    l->addWidget(browser_, 1);
    l->addWidget(findBar_);
}

// Only loads the page; showing or raising the window is left to the caller.
void HelpWindow::open(const QString &path, const QString &section) {
    QUrl url = QUrl::fromLocalFile(path);
    if (!section.isEmpty()) url.setFragment(section);
    browser_->setSource(url);
}

// Selecting the old text lets the user type over it or search for it again at once. With the bar
// already open this just returns the focus to the field.
void HelpWindow::showFind() {
    findBar_->show();
    find_->setFocus();
    find_->selectAll();
}

bool HelpWindow::findNext(bool backward) {
    const QString text = find_->text();
    // Cleared before anything else, so a "not found" from an earlier search does not outlast it,
    // even when the field is now empty.
    findState_->clear();
    if (text.isEmpty()) return false;
    // Without FindCaseSensitively or FindWholeWords the search ignores case and also matches
    // inside words.
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (browser_->find(text, flags)) return true;
    // Wrap around: from the other end of the page.
    QTextCursor c = browser_->textCursor();
    // Moving the cursor drops the selection, so the second search covers the page from its far
    // end. A sole match is thus found again and counts as success; after a miss the cursor stays
    // at that end.
    c.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    browser_->setTextCursor(c);
    if (browser_->find(text, flags)) return true;
    findState_->setText(QStringLiteral("не найдено"));
    return false;
}

}  // namespace veltra::ui
