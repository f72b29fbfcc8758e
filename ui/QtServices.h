#pragma once
// The desktop services of the real program, on Qt.
#include <QPointer>

#include "core/Services.h"

namespace veltra::ui {

class HelpWindow;

class QtServices : public Services {
public:
    QtServices();
    ~QtServices() override;
    void errorBox(const std::string &text) override;
    void message(MsgKind kind, const std::string &text) override;
    bool question(MsgKind kind, const std::string &text) override;
    // The window draws the notice from its model.
    void notice(const Notice &) override {}
    void beep() override;
    void setClipboard(const std::string &text) override;
    std::string clipboard() override;
    void help(const std::string &file) override;
    std::optional<std::string> saveDialog(const SaveDialogOptions &options) override;
    std::optional<std::string> openDialog(const SaveDialogOptions &options) override;
    bool trayAvailable() override;
    std::vector<Rect> screens() override;
    void checkPicture(const std::string &path) override { CheckPictureFile(path); }

private:
    QPointer<HelpWindow> help_;
};

}  // namespace veltra::ui
