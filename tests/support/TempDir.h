#pragma once
// A fresh folder under /tmp for a test, removed with everything in it at the
// end, folders the test made unreadable or unwritable included; and reading
// and writing a whole file as bytes.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace veltra {

class TempDir {
public:
    // name: the folder's prefix, "veltra-NAME.XXXXXX"
    explicit TempDir(const std::string &name) {
        std::string tmpl = "/tmp/veltra-" + name + ".XXXXXX";
        if (!mkdtemp(tmpl.data())) {
            ADD_FAILURE() << "mkdtemp " << tmpl;
            return;
        }
        char real[PATH_MAX];
        path_ = std::string(realpath(tmpl.c_str(), real) ? real : tmpl.c_str()) + "/";
    }
    ~TempDir() {
        if (!path_.empty())
            std::system(
                ("chmod -R u+rwx '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'").c_str());
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    // The folder's real path, with a trailing '/'.
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

inline std::string ReadBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace veltra
