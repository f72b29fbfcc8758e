#pragma once
// The views of all windows of a program run, and the window-wide key handling.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "app/App.h"
#include "ui/FormView.h"

class QSystemTrayIcon;

namespace veltra::ui {

// The application id: the name of the desktop entry, the icon and the
// AppStream metadata the package installs.
inline constexpr const char *kAppId = "org.veltra.Veltra";

// Ends the program's event loop, once the main window has closed, whatever
// other windows are open.
void QuitApplication();

class AppView : public QObject {
    Q_OBJECT
public:
    // withTray: show the notification-area icon (the real program).
    AppView(App &app, bool withTray);
    ~AppView() override;

    // The view of a window; a window's view is built when the window is
    // first shown or first asked for here.
    FormView *view(const Form *f);
    FormView *view(const std::string &name);
    // The views built so far, in the order of the windows (null: not yet).
    const std::vector<std::unique_ptr<FormView>> &views() const { return views_; }
    // Runs step once the main window has first been painted (at the latest
    // kFirstPaintLatestMs after start), or soon when it has been already:
    // for what the first paint need not wait for.
    void afterFirstPaint(std::function<void()> step);
    static constexpr int kFirstPaintLatestMs = 1000;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    FormView *build(size_t index);
    void formChanged(size_t index, Prop p);
    void makeTray();
    void runAfterFirstPaint();
    App &app_;
    std::vector<std::unique_ptr<FormView>> views_;
    const Form *building_ = nullptr;  // the form whose view is being built
    QSystemTrayIcon *tray_ = nullptr;
    bool painted_ = false;  // the main window has been painted
    std::vector<std::function<void()>> afterPaint_;
};

// The application font and palette, and the toolkit's Russian translation.
void SetupApplicationLook();
// Installs the toolkit's own Russian texts, when they are installed.
void LoadToolkitTranslation();

}  // namespace veltra::ui
