#pragma once
// The desktop services of the real program, on Qt.
#include <QPointer>

#include "core/FileDialogs.h"
#include "core/Services.h"

class QFileDialog;
class QWidget;

namespace veltra::ui {

// The program's file dialog, not yet shown: in the folder given, the name
// proposed, every word Russian (the toolkit leaves "Folder" and the file
// types in English) and the columns of the detail view as wide as their
// texts; a save asks before it replaces a file.
QFileDialog *MakeFileDialog(QWidget *parent, const SaveDialogOptions &o, bool save,
                            const std::string &folder);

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
    std::optional<std::string> fileDialog(const SaveDialogOptions &o, bool save);
    QPointer<HelpWindow> help_;
    DialogFolders folders_;
};

}  // namespace veltra::ui
