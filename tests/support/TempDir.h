#pragma once
// A fresh folder in the system's temporary folder for a test, removed with
// everything in it at the end, folders the test made unreadable or
// unwritable included; and reading and writing a whole file as bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include "core/FileSystem.h"

namespace veltra {

class TempDir {
public:
    // name: the folder's prefix, "veltra-NAME.XXXXXX"
    explicit TempDir(const std::string &name) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path tmp = fs::temp_directory_path(ec);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path dir =
                tmp / ("veltra-" + name + "." + std::to_string(random() % 1000000));
            if (fs::create_directory(dir, ec)) {
                const fs::path real = fs::canonical(dir, ec);
                path_ = Utf8Path(ec ? dir : real);
                path_ += kPathSeparator;
            }
        }
        if (path_.empty()) ADD_FAILURE() << "cannot make a temporary folder in " << tmp;
    }
    ~TempDir() {
        namespace fs = std::filesystem;
        if (path_.empty()) return;
        const fs::path dir = NativePath(path_);
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
             it.increment(ec))
            if (!it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    // The folder's real path, with a trailing separator.
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

inline std::string ReadBytes(const std::string &path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::string &path, const std::string &bytes) {
    std::ofstream(NativePath(path), std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace veltra
