#pragma once
// What a handler may ask of the desktop: message boxes, the beep, the
// clipboard, help, the file-save dialog and picture files. The program gives
// the Qt implementation; the scenario runner gives a recording one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Controls.h"

namespace veltra {

enum class MsgKind { Information, Warning, Error, Confirmation };

// A message shown beside a field instead of in a box (see Context::typed).
struct Notice {
    MsgKind kind;
    std::string text;
    bool operator==(const Notice &) const = default;
};

struct SaveDialogOptions {
    std::string defaultExt;  // without the dot, e.g. "rtf"
    std::string filter;      // "Description|*.RTF|Other|*.txt"
    std::string fileName;    // initial name, may be empty
};

// Every call is pure, so a wrapper that passes the calls on (Context's
// messages) does not build when it misses one.
class Services {
public:
    virtual ~Services() = default;
    // The application's error box: title "Veltra", stop icon, OK. The text
    // already has the full-stop rule applied.
    virtual void errorBox(const std::string &text) = 0;
    // A message with a single OK button.
    virtual void message(MsgKind kind, const std::string &text) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool question(MsgKind kind, const std::string &text) = 0;
    // A message (the error box's text, or a handler's own) shown beside the
    // field the user is typing in, without a box and without taking the
    // keyboard. The window draws it from its model.
    virtual void notice(const Notice &) = 0;
    virtual void beep() = 0;
    virtual void setClipboard(const std::string &text) = 0;
    virtual std::string clipboard() = 0;
    // Opens the help file (relative to the working directory) at its contents,
    // or at a section: "help/veltra.html#heat".
    virtual void help(const std::string &file) = 0;
    // The file-save dialog: the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> saveDialog(const SaveDialogOptions &options) = 0;
    // The file-open dialog (an existing file): the chosen path, or nothing.
    virtual std::optional<std::string> openDialog(const SaveDialogOptions &options) = 0;
    // Whether the desktop shows a notification-area icon we can minimize into.
    virtual bool trayAvailable() = 0;
    // The available areas of the screens (less task bars and panels), in the
    // pixels window positions are given in. None: windows open exactly where
    // their models put them.
    virtual std::vector<Rect> screens() = 0;
    // Checks that a picture file can be shown; throws veltra::Error with the
    // toolkit's message when it cannot.
    virtual void checkPicture(const std::string &path) = 0;
};

// Checks that a picture file can be shown by reading its header; throws
// veltra::Error with the toolkit's message when it cannot.
void CheckPictureFile(const std::string &path);

// A recording implementation, used by the scenario runner in both of its modes
// and by tests: everything it is asked is passed to the sink as a line.
class RecordingServices : public Services {
public:
    using Sink = std::function<void(const std::string &)>;
    explicit RecordingServices(Sink sink) : sink_(std::move(sink)) {}
    void errorBox(const std::string &text) override;
    void message(MsgKind kind, const std::string &text) override;
    bool question(MsgKind kind, const std::string &text) override;
    // The same line as the box it stands for.
    void notice(const Notice &n) override;
    void beep() override;
    void setClipboard(const std::string &text) override { clipboard_ = text; }
    std::string clipboard() override { return clipboard_; }
    void help(const std::string &file) override;
    std::optional<std::string> saveDialog(const SaveDialogOptions &options) override;
    // Answered only by a path queued with queueDialogPath; otherwise cancelled.
    std::optional<std::string> openDialog(const SaveDialogOptions &options) override;
    bool trayAvailable() override { return true; }
    std::vector<Rect> screens() override { return {}; }
    void checkPicture(const std::string &path) override { CheckPictureFile(path); }

    void queueAnswer(bool yes) { answers_.push_back(yes); }
    void queueSaveName(const std::string &name) { saveNames_.push_back(name); }
    // The path the next file dialog (save or open) returns without a line of
    // its own: the runner's savecalc and opencalc name the file themselves.
    void queueDialogPath(const std::string &path) { dialogPath_ = path; }
    void clearDialogPath() { dialogPath_.reset(); }
    std::string lastHelpFile;

    // Quotes a text for the scenario output: "..." with \" \\ \t \r \n escapes.
    static std::string Quote(const std::string &text);

private:
    void put(const std::string &line);
    Sink sink_;
    std::string clipboard_;
    std::vector<bool> answers_;
    std::vector<std::string> saveNames_;
    std::optional<std::string> dialogPath_;
};

const char *MsgKindName(MsgKind kind);

}  // namespace veltra
