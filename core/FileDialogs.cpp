#include "core/FileDialogs.h"

#include <cctype>
#include <string_view>

namespace veltra {

namespace {

std::string Lower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One separator, no trailing one; letters' case ignored where the system does.
std::string Normal(std::string p) {
    for (char &c : p)
        if (c == '\\') c = '/';
    while (p.size() > 1 && p.back() == '/') p.pop_back();
#ifdef _WIN32
    p = Lower(p);
#endif
    return p;
}

}  // namespace

bool InFolder(const std::string &path, const std::string &folder) {
    if (folder.empty()) return false;
    const std::string p = Normal(path), f = Normal(folder);
    if (p == f) return true;
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0 &&
           (p[f.size()] == '/' || f.back() == '/');
}

std::string DialogFolders::startFolder(const std::string &kind, const std::string &documents,
                                       const std::string &dataFolder) const {
    const auto it = last_.find(Lower(kind));
    if (it != last_.end() && !InFolder(it->second, dataFolder)) return it->second;
    return documents;
}

void DialogFolders::remember(const std::string &kind, const std::string &path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return;
    last_[Lower(kind)] = slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string ProposedFileName(const std::string &subject, const std::string &date,
                             const std::string &ext) {
    std::string name;
    for (unsigned char c : subject) {
        if (c < 0x20 ||
            std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            name += '_';
        else
            name += static_cast<char>(c);
    }
    // No blanks or dots at the ends (Windows drops them).
    const size_t first = name.find_first_not_of(" .");
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    if (name.empty()) name = "Veltra";
    if (!date.empty()) name += " " + date;
    return name + "." + ext;
}

}  // namespace veltra
