// Every run of the view tests works in a folder of its own: the windows keep
// files in their working folder (the report's header fields, the page setup,
// the title block), and ctest runs many of these processes at once, which
// would otherwise see each other's files.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct PrivateFolder {
    std::filesystem::path dir;
    PrivateFolder() {
        std::error_code ec;
        dir = std::filesystem::temp_directory_path(ec) /
              ("veltra-gui-tests-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir, ec);
        if (std::filesystem::create_directory(dir, ec)) std::filesystem::current_path(dir, ec);
    }
    ~PrivateFolder() {
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(ec), ec);
        std::filesystem::remove_all(dir, ec);
    }
};

const PrivateFolder folder;

}  // namespace
