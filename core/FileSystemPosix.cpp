// The POSIX side of the file layer's path operations (see FileSystem.h).
#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "core/FileOps.h"
#include "core/FileSystem.h"
#include "core/Files.h"

namespace veltra {

std::string ShownPath(std::string path) { return path; }

std::string AbsolutePath(const std::string &path) {
    std::string full;
    if (!path.empty() && path[0] == '/') {
        full = path;
    } else {
        char buf[PATH_MAX];
        if (!::getcwd(buf, sizeof buf)) return path;
        full = std::string(buf) + "/" + path;
    }

    std::vector<std::string_view> parts;
    const std::string_view f = full;
    size_t start = 0;
    for (size_t i = 0; i <= f.size(); ++i) {
        if (i == f.size() || f[i] == '/') {
            const std::string_view part = f.substr(start, i - start);
            if (part == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = i + 1;
        }
    }
    if (parts.empty()) return "/";
    std::string out;
    for (const auto &part : parts) {
        out.push_back('/');
        out.append(part);
    }
    return out;
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path[0] == '/'; }

std::string JoinPath(const std::string &dir, const std::string &name) {
    if (IsAbsolutePath(name) || dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string WorkingFolder() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return std::string();
    std::string dir = buf;
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

bool EnterFolder(const std::string &path) { return ::chdir(path.c_str()) == 0; }

bool StatPath(const std::string &path, PathInfo &info, bool followLinks) {
    info = PathInfo{};
    struct stat st;
    if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return false;
    info = fileops::InfoOf(st);
    return true;
}

PathInfo fileops::InfoOf(const struct stat &st) {
    PathInfo info;
    info.kind = S_ISREG(st.st_mode)   ? PathKind::Regular
                : S_ISDIR(st.st_mode) ? PathKind::Folder
                : S_ISLNK(st.st_mode) ? PathKind::Link
                                      : PathKind::Other;
    info.size = static_cast<uint64_t>(st.st_size);
    info.mtimeSec = st.st_mtim.tv_sec;
    info.mtimeNsec = st.st_mtim.tv_nsec;
    return info;
}

std::vector<std::string> ProgramArguments(int argc, char *argv[]) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

void AnswerCommandLine(const std::string &text, bool error) {
    std::FILE *to = error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), to);
    std::fflush(to);
}

std::filesystem::path NativePath(const std::string &path) { return path; }

std::string Utf8Path(const std::filesystem::path &path) { return path.string(); }

bool ListFolder(const std::string &dir, std::vector<std::string> &names) {
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    while (const dirent *e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(d);
    return true;
}

}  // namespace veltra
#endif
