// The program reads and writes numbers and reports system errors the same way
// whatever locale the process runs in: the window toolkit switches the process
// to the user's locale at start-up, the runner's model mode does not.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <string>

#include "core/Files.h"
#include "core/NumText.h"

namespace veltra {
namespace {

// Switches the whole process to the Russian locale for the life of the object.
// scripts/setup.sh generates it; a machine without it fails here rather than
// skipping, so that the tests below run everywhere.
class RussianLocale {
public:
    RussianLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
        for (const char *name : {"ru_RU.UTF-8", "ru_RU.utf8", "Russian_Russia.1251", "Russian"})
            if (std::setlocale(LC_ALL, name) != nullptr) {
                ok_ = true;
                break;
            }
    }
    ~RussianLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

TEST(NumTextStrToFloat, IgnoresProcessLocale) {
    RussianLocale ru;
    ASSERT_TRUE(ru.ok()) << "locale ru_RU.UTF-8 missing: run scripts/setup.sh";
    EXPECT_EQ(StrToFloat("12.5", '.'), 12.5L);
    EXPECT_EQ(StrToFloat("12,5", ','), 12.5L);
    EXPECT_EQ(FloatToStr(12.5L, '.'), "12.5");
    EXPECT_EQ(FloatToStr(12.5L, ','), "12,5");
}

TEST(SystemErrorText, IgnoresProcessLocale) {
    RussianLocale ru;
    ASSERT_TRUE(ru.ok()) << "locale ru_RU.UTF-8 missing: run scripts/setup.sh";
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(SystemErrorText(ENOSPC), "No space left on device");
}

}  // namespace
}  // namespace veltra
