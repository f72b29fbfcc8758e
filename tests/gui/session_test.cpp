// A long session in the windows holds no more than a short one: what a round
// of commands creates on screen (notices, cell editors, windows shown and
// closed, the fields' undo steps) is gone or bounded by the next round.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QApplication>
#include <QWidget>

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

size_t HeapInUse() { return mallinfo2().uordblks; }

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
    const size_t heap = HeapInUse();
    play(60);
    EXPECT_EQ(LiveWidgets(), widgets);
    // At most a kilobyte a round: what caches and the toolkit's queued events
    // may still take in (up to 20 KB over the 60 rounds were seen on a busy
    // machine). What leaked before took some 20 KB a round.
    EXPECT_LT(HeapInUse(), heap + 60 * 1024);
}

}  // namespace
}  // namespace veltra
