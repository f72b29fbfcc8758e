#include "core/Services.h"

#include <cstdio>
#include <fstream>

#include "core/Bitmap.h"
#include "core/Errors.h"
#include "core/FileSystem.h"
#include "core/Files.h"
#include "core/Text.h"

namespace veltra {

const char *MsgKindName(MsgKind kind) {
    switch (kind) {
        case MsgKind::Information:
            return "information";
        case MsgKind::Warning:
            return "warning";
        case MsgKind::Error:
            return "error";
        case MsgKind::Confirmation:
            return "confirmation";
    }
    return "information";
}

void CheckPictureFile(const std::string &path) {
    // A pipe or a device would block the open or never end.
    PathInfo info;
    if (StatPath(path, info) && info.kind != PathKind::Regular)
        throw Error("Cannot open file \"" + path + "\". " + kNotRegularFile);
    std::ifstream in(NativePath(path), std::ios::binary);
    char magic[2] = {0, 0};
    if (!in || !in.read(magic, 2))
        throw Error("Cannot open file \"" + path + "\". No such file or directory");
    if (magic[0] != 'B' || magic[1] != 'M') throw Error("Bitmap image is not valid");
    // The headers must describe a picture that can be drawn in full.
    std::string head(14 + 124, '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    in.clear();
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0 || !BitmapHeaderValid(head, static_cast<uint64_t>(size)))
        throw Error("Bitmap image is not valid");
}

std::string RecordingServices::Quote(const std::string &text) { return QuoteEscaped(text); }

void RecordingServices::put(const std::string &line) {
    if (sink_) sink_(line);
}

void RecordingServices::errorBox(const std::string &text) { put("message error " + Quote(text)); }

void RecordingServices::message(MsgKind kind, const std::string &text) {
    put(std::string("message ") + MsgKindName(kind) + " " + Quote(text));
}

bool RecordingServices::question(MsgKind kind, const std::string &text) {
    bool yes = true;
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.erase(answers_.begin());
    }
    put(std::string("message ") + MsgKindName(kind) + " " + Quote(text) +
        (yes ? " -> yes" : " -> no"));
    return yes;
}

void RecordingServices::notice(const Notice &n) { message(n.kind, n.text); }

void RecordingServices::beep() { put("beep"); }

void RecordingServices::help(const std::string &file) {
    lastHelpFile = file;
    put("help");
}

std::optional<std::string> RecordingServices::saveDialog(const SaveDialogOptions &) {
    if (dialogPath_) {
        std::optional<std::string> path = std::move(dialogPath_);
        dialogPath_.reset();
        return path;
    }
    if (saveNames_.empty()) {
        put("saveas cancelled");
        return std::nullopt;
    }
    std::string name = saveNames_.front();
    saveNames_.erase(saveNames_.begin());
    put("saveas " + Quote(name));
    return name;
}

std::optional<std::string> RecordingServices::openDialog(const SaveDialogOptions &) {
    std::optional<std::string> path = std::move(dialogPath_);
    dialogPath_.reset();
    return path;
}

}  // namespace veltra
