// Picture files: the check the program and its runner share.
#include "core/Bitmap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/Services.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;

// Builds bitmap files as byte strings, writes them to a temporary file and passes its path to
// checkPicture, which must accept the sound ones and throw Error for the damaged ones. The Put
// helpers store little-endian fields without checking bounds, so the string must already be long
// enough. GoodBitmap uses them to make a small valid picture, and most damage cases are that
// picture with one or two fields changed, which ties a refusal to the change.
void Put16(std::string &b, size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xff);
    b[at + 1] = static_cast<char>(v >> 8 & 0xff);
}
void Put32(std::string &b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xffff);
    Put16(b, at + 2, v >> 16);
}

// A whole 2 x 2 picture, 24 bits per pixel.
std::string GoodBitmap() {
    // 54 bytes of headers (14 + 40), then two rows: 2 pixels of 3 bytes make 6, padded to a
    // multiple of 4 gives 8, so 70 bytes in all.
    std::string b(54 + 2 * 8, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, 2);
    Put32(b, 22, 2);
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    return b;
}

void CheckFile(const std::string &bytes) {
    const fs::path path =
        fs::temp_directory_path() / ("veltra_bitmap_test_" + std::to_string(::getpid()) + ".bmp");
    {
        // The inner block closes the stream, so the bytes are on disk before the check opens the
        // file.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    RecordingServices services(nullptr);
    try {
        services.checkPicture(path.string());
    } catch (...) {
        // The path is the same for every call in this process, so the file goes away on failure
        // too.
        fs::remove(path);
        throw;
    }
    fs::remove(path);
}

TEST(Bitmap, ThePicturesOfTheInstallationPass) {
    int seen = 0;
    for (const auto &entry : fs::directory_iterator(fs::path(VELTRA_DATA_DIR) / "ris")) {
        if (entry.path().extension() != ".bmp") continue;
        ++seen;
        EXPECT_NO_THROW(CheckFile([&] {
            std::ifstream in(entry.path(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }()))
            << entry.path();
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(seen, 0);
    EXPECT_NO_THROW(CheckFile(GoodBitmap()));
}

TEST(Bitmap, DamagedHeadersGetThePictureError) {
    struct Case {
        const char *what;
        std::string bytes;
    };
    std::vector<Case> cases;
    auto with = [](const char *what, auto change) {
        std::string b = GoodBitmap();
        change(b);
        return Case{what, b};
    };
    std::string garbage = "BM";
    // A fixed formula rather than random bytes, so that a failure repeats: 11, 84, 157 and so on.
    for (int i = 0; i < 200; ++i) garbage += static_cast<char>(i * 73 + 11);
    cases.push_back({"garbage after BM", garbage});
    cases.push_back({"BM alone", "BM"});
    cases.push_back(with("30000 x 30000", [](std::string &b) {
        Put32(b, 18, 30000);
        Put32(b, 22, 30000);
    }));
    cases.push_back(with("0 x 0", [](std::string &b) {
        Put32(b, 18, 0);
        Put32(b, 22, 0);
    }));
    // 0xfffffffe is -2 when the width is read as a signed 32-bit number.
    cases.push_back(with("negative width", [](std::string &b) { Put32(b, 18, 0xfffffffe); }));
    cases.push_back(with("bit depth 7", [](std::string &b) { Put16(b, 28, 7); }));
    cases.push_back(with("over the size limit", [](std::string &b) {
        Put32(b, 18, 8000);
        Put32(b, 22, 8000);
    }));
    cases.push_back(with("two planes", [](std::string &b) { Put16(b, 26, 2); }));
    cases.push_back(with("unknown header size", [](std::string &b) { Put32(b, 14, 41); }));
    cases.push_back(with("unknown compression", [](std::string &b) { Put32(b, 30, 9); }));
    // 69 bytes remain while the size field still says 70.
    cases.push_back(with("pixels beyond the end", [](std::string &b) { b.resize(b.size() - 1); }));
    cases.push_back(
        with("pixels start beyond the end", [](std::string &b) { Put32(b, 10, 5000); }));
    for (const Case &c : cases) {
        try {
            CheckFile(c.bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Error &e) {
            // Every kind of damage gives the same text, so c.what is what tells a failing case
            // apart.
            EXPECT_STREQ(e.what(), "Bitmap image is not valid") << c.what;
        }
    }
}

}  // namespace
}  // namespace veltra
