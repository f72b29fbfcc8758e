#pragma once
// The views of all windows of a program run, and the window-wide key handling.
#include <QObject>
#include <memory>
#include <vector>

#include "app/App.h"
#include "ui/FormView.h"

class QSystemTrayIcon;

namespace veltra::ui {

class AppView : public QObject {
    Q_OBJECT
public:
    // withTray: show the notification-area icon (the real program).
    AppView(App &app, bool withTray);
    ~AppView() override;

    FormView *view(const Form *f) const;
    FormView *view(const std::string &name) const;
    const std::vector<std::unique_ptr<FormView>> &views() const { return views_; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    App &app_;
    std::vector<std::unique_ptr<FormView>> views_;
    QSystemTrayIcon *tray_ = nullptr;
};

// The application font and palette.
void SetupApplicationLook();

}  // namespace veltra::ui
