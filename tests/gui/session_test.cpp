// A long session in the windows holds no more than a short one: what a round
// of commands creates on screen (notices, cell editors, windows shown and
// closed, the fields' undo steps) is gone or bounded by the next round.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "app/App.h"
#include "scenario/GuiDriver.h"
#include "tests/gui/GuiTest.h"
#include "ui/AppView.h"

namespace veltra {
namespace {

// Typing with errors shown as notices, a list pick, a grid cell, tabs, the
// calculator (cleared first: its history line grows by design), windows opened
// and closed.
const char *const kRound = R"(set Form1.Edit1 6000
pick Form1.ComboBox1 25
set Form1.ComboBox2 "3,5"
set Form1.Edit1 "6.0"
type Form1.Edit1 "12"
focus Form1.Edit1
tab Form1.TabSheet3
tab Form1.TabSheet13
click Form1.SpeedButton35
click Form1.SpeedButton8
click Form1.SpeedButton14
click Form1.SpeedButton12
click Form1.SpeedButton13
click Form1.N7
print Form2 focused
close Form2
click Form1.N20
cell Form5.StringGrid1 5 0 "Лист 5"
close Form5
click Form1.N21
set teploprov.Edit5 "0,05"
set teploprov.Edit5 "x"
close teploprov
key Form1 Ctrl+Q
close smolpro4n
)";

// Widgets hidden and handed to deleteLater count as long as they exist.
size_t LiveWidgets() { return QApplication::allWidgets().size(); }

size_t HeapInUse() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return mallinfo2().uordblks;
}

TEST(Session, ARepeatedRoundLeavesNothingBehind) {
    test::Qt();
    test::Program program;
    App &app = program.app;
    ui::AppView &view = program.view;
    RecordingServices &services = program.services;
    QApplication::processEvents();
    auto driver = scenario::MakeGuiDriver(app, view);
    const std::vector<scenario::Command> round = scenario::Parse(kRound);
    auto play = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            std::string error;
            ASSERT_EQ(scenario::Run(
                          "round", round, *driver, services, [](const std::string &) {}, &error),
                      0)
                << error;
        }
    };
    // Every window built, every cache warm, the fields' undo steps at their
    // most.
    play(40);
    const size_t widgets = LiveWidgets();
    // The rounds are all alike, so what a round keeps it keeps every time
    // and shows in every batch of rounds; a container that grows to its next
    // size, or the allocator taking a new block, shows in one batch only
    // (up to 30 KB at once on a busy machine, which took the whole run over
    // its margin). So the batch in the middle tells: at most a kilobyte a
    // round. What leaked before took some 20 KB a round.
    constexpr int kBatches = 6, kRounds = 10;
    std::vector<long> grown;
    for (int b = 0; b < kBatches; ++b) {
        const size_t before = HeapInUse();
        play(kRounds);
        grown.push_back(static_cast<long>(HeapInUse()) - static_cast<long>(before));
    }
    EXPECT_EQ(LiveWidgets(), widgets);
    std::vector<long> sorted = grown;
    std::sort(sorted.begin(), sorted.end());
    std::string shown;
    for (const long g : grown) shown += " " + std::to_string(g);
    EXPECT_LT(sorted[kBatches / 2], kRounds * 1024) << "bytes kept by each batch:" << shown;
}

}  // namespace
}  // namespace veltra
