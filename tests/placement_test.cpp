// Where windows open: moved the least into the available area of their screen.
#include "core/Placement.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

bool Same(const Rect &a, const Rect &b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(Placement, FitOnScreenMovesTheLeast) {
    const std::vector<Rect> desk{{0, 0, 1280, 994}};  // 1280 x 1024 less a 30-pixel panel
    struct Case {
        Rect window, want;
    } cases[] = {
        {{839, 368, 683, 563}, {597, 368, 683, 563}},     // wall strength: only pulled left
        {{1068, 237, 601, 481}, {679, 237, 601, 481}},    // read-me viewer
        {{351, 229, 201, 334}, {351, 229, 201, 334}},     // fits: kept exactly
        {{0, 0, 1280, 994}, {0, 0, 1280, 994}},           // exactly the area
        {{-40, -10, 300, 200}, {0, 0, 300, 200}},         // off the top-left corner
        {{1200, 900, 300, 200}, {980, 794, 300, 200}},    // off the bottom-right corner
        {{839, 368, 1400, 1100}, {0, 0, 1400, 1100}},     // larger than the screen: top-left inside
        {{5000, 5000, 100, 100}, {1180, 894, 100, 100}},  // wholly off: the nearest screen
    };
    for (const Case &c : cases) {
        const Rect got = FitOnScreen(c.window, desk);
        EXPECT_TRUE(Same(got, c.want))
            << c.window.x << "," << c.window.y << " -> " << got.x << "," << got.y;
    }
    // No screens known: the position stays.
    EXPECT_TRUE(Same(FitOnScreen({-20, 5000, 10, 10}, {}), Rect{-20, 5000, 10, 10}));
}

TEST(Placement, TwoScreensUseTheOneHoldingMostOfTheWindow) {
    // A second monitor to the right, lower and smaller, offset down.
    const std::vector<Rect> desk{{0, 0, 1280, 1024}, {1280, 200, 1024, 768}};
    EXPECT_EQ(ScreenOf({1200, 300, 400, 300}, desk), 1);
    EXPECT_EQ(ScreenOf({1000, 300, 400, 300}, desk), 0);
    // Mostly on the second screen and above its top: moved down into it only.
    EXPECT_TRUE(Same(FitOnScreen({1500, 100, 400, 300}, desk), Rect{1500, 200, 400, 300}));
    // Mostly on the first: pulled back wholly onto it.
    EXPECT_TRUE(Same(FitOnScreen({1000, 300, 400, 300}, desk), Rect{880, 300, 400, 300}));
    // Beyond the right edge of the second: to its right edge.
    EXPECT_TRUE(Same(FitOnScreen({2800, 400, 200, 100}, desk), Rect{2104, 400, 200, 100}));
}

TEST(Placement, TitleBarOnAnyScreen) {
    const std::vector<Rect> desk{{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}};
    EXPECT_TRUE(TitleBarOnScreen({351, 229, 201, 334}, 24, desk));
    EXPECT_TRUE(TitleBarOnScreen({-190, 1000, 201, 334}, 24, desk));  // a corner of it is enough
    EXPECT_TRUE(TitleBarOnScreen({2500, 500, 201, 334}, 24, desk));   // on the second monitor
    EXPECT_FALSE(TitleBarOnScreen({-20, 5000, 201, 334}, 24, desk));  // below every screen
    EXPECT_FALSE(TitleBarOnScreen({2600, 100, 201, 334}, 24, desk));  // the monitor removed
    EXPECT_FALSE(TitleBarOnScreen({100, -30, 201, 334}, 24, desk));   // the body shows, not the bar
    EXPECT_FALSE(TitleBarOnScreen({351, 229, 201, 334}, 24, {}));
}

}  // namespace
}  // namespace veltra
