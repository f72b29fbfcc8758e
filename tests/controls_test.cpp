// The control models fire their events exactly when the handlers expect.
#include <gtest/gtest.h>

#include "core/Context.h"
#include "core/Errors.h"
#include "core/Form.h"

namespace veltra {
namespace {

// Drives the control models in two ways, by setters as program code does and by the user calls as
// a person at the window does, then checks which handlers ran and what was recorded. Fixture
// builds the chain each test needs: services adds its records to lines, ctx carries services, and
// form takes ctx and receives the controls. The members depend on the ones above them, so their
// order matters. Handlers count or trace their runs, so one event too many fails a test just as a
// missing one does.
struct Fixture : ::testing::Test {
    std::vector<std::string> lines;
    RecordingServices services{[this](const std::string &l) { lines.push_back(l); }};
    Context ctx{services};
    Form form{ctx, "F", "caption"};
};

TEST_F(Fixture, EditChangeFiresOnEveryRealChangeOnly) {
    Edit &e = form.add<Edit>(nullptr, "Edit1");
    int fired = 0;
    e.onChange = [&] { ++fired; };
    e.setText("1");
    e.setText("1");  // the same text: nothing
    e.userSetText("12");
    e.userSetText("");
    // Setting text from code counts like typing: "1", "12" and the empty text fire, the repeated
    // "1" does not.
    EXPECT_EQ(fired, 3);
}

TEST_F(Fixture, ListLoadsAndSelectionsFromCodeAreSilent) {
    ComboBox &c = form.add<ComboBox>(nullptr, "ComboBox1");
    int fired = 0;
    c.onChange = [&] { ++fired; };
    // Unlike an Edit, a ComboBox stays silent when code changes it; fired is still 0 after three
    // such calls.
    c.setItems({"a", "b"});
    c.setItemIndex(1);
    EXPECT_EQ(c.text(), "b");
    c.setItemIndex(5);  // out of range: no selection, empty text
    EXPECT_EQ(c.itemIndex(), -1);
    EXPECT_EQ(c.text(), "");
    EXPECT_EQ(fired, 0);
    c.userPick(0);
    EXPECT_EQ(fired, 1);
    c.userSetText("b");  // typing an item's text selects it
    EXPECT_EQ(c.itemIndex(), 1);
    c.userSetText("x");
    EXPECT_EQ(c.itemIndex(), -1);
    // One for the pick and one for each of the two typed texts, whether or not the text matches an
    // item.
    EXPECT_EQ(fired, 3);
}

// A handler that runs out of memory ends with the error box, like any other
// failure, and the next event is handled as usual.
TEST_F(Fixture, AnAllocationFailureInAHandlerIsShownAndTheProgramGoesOn) {
    Button &b = form.add<Button>(nullptr, "Button1");
    int runs = 0;
    b.onClick = [&] {
        // Only the first run fails, so the second click shows that the button still works.
        if (++runs == 1) throw std::bad_alloc();
    };
    EXPECT_NO_THROW(b.userClick());
    EXPECT_NO_THROW(b.userClick());
    EXPECT_EQ(runs, 2);
    // Exactly one line: the first click's box, and nothing from the second.
    EXPECT_EQ(lines,
              std::vector<std::string>{"message error " +
                                       RecordingServices::Quote(std::string(kOutOfMemory) + ".")});
}

TEST_F(Fixture, ListIndexErrorsCarryTheIndex) {
    ComboBox &c = form.add<ComboBox>(nullptr, "ComboBox1");
    c.setItems({"a"});
    try {
        c.setItem(-1, "z");
        FAIL();
    } catch (const ListError &e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
        // No full stop is added after the closing bracket, though other error texts here gain one.
        EXPECT_EQ(ErrorBoxText(e.what()), "List index out of bounds (-1)");
    }
    EXPECT_THROW(c.deleteItem(3), ListError);
    // Deleting at -1, the index that means no selection, does nothing, while setItem at -1 and
    // deleting past the end both throw.
    EXPECT_NO_THROW(c.deleteItem(-1));
}

TEST_F(Fixture, NestedChangeErrorsAreShownWhereTheyHappen) {
    Edit &a = form.add<Edit>(nullptr, "A");
    Edit &b = form.add<Edit>(nullptr, "B");
    std::vector<std::string> trace;
    b.onChange = [&] {
        trace.push_back("b");
        // The error ends inside b's own change event, so setText returns normally to a's handler
        // and only one box appears.
        throw ConvertError("'x' is not a valid floating point value");
    };
    a.onChange = [&] {
        b.setText("x");  // the nested handler fails ...
        trace.push_back("a goes on");
    };
    a.userSetText("1");
    EXPECT_EQ(trace, (std::vector<std::string>{"b", "a goes on"}));
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{"message error \"'x' is not a valid floating point value.\""}));
}

// Messages of a change the user typed go beside the field; the same handler
// run any other way shows boxes. A question is always a box.
TEST(Notice, TypedChangesShowTheirMessagesBesideTheFieldAndQuestionsStayBoxes) {
    std::vector<std::string> lines;
    struct Spy : RecordingServices {
        using RecordingServices::RecordingServices;
        // The inherited constructors cannot set this, so it must be assigned before the first
        // notice, which writes through it.
        std::vector<std::string> *log = nullptr;
        void notice(const Notice &n) override { log->push_back("beside " + n.text); }
    } services{[&](const std::string &l) { lines.push_back(l); }};
    services.log = &lines;
    Context ctx{services};
    Form form{ctx, "F", "caption"};
    Edit &e = form.add<Edit>(nullptr, "Edit1");
    Edit &out = form.add<Edit>(nullptr, "Edit2");
    Button &b = form.add<Button>(nullptr, "Button1");
    out.onChange = [&] { ThrowZeroDivide(); };
    bool answer = true;
    e.onChange = [&] {
        // Text without a leading x raises nothing; the test uses that below to end a notice by
        // typing "1".
        if (e.text()[0] != 'x') return;
        ctx.services.message(MsgKind::Warning, "w");
        out.setText(e.text());  // the nested change's error, shown where it happens
        answer = ctx.services.question(MsgKind::Information, "q?");
        throw ConvertError("'" + e.text() + "' is not a valid floating point value");
    };
    // The click changes the field from code, which runs the same handler without any typing.
    b.onClick = [&] { e.setText("xb"); };
    // answer starts as true, so finding it false later proves that this reply reached the handler.
    services.queueAnswer(false);

    e.userSetText("x");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"beside w", "beside Floating point division by zero.",
                                        "message information \"q?\" -> no",
                                        "beside 'x' is not a valid floating point value."}));
    EXPECT_FALSE(answer);
    EXPECT_EQ(form.noticeField(), &e);
    // The question is not among them, as it went to a box. The ASSERT also guards the indexing
    // below.
    ASSERT_EQ(form.notices().size(), 3u);
    EXPECT_EQ(form.notices()[0].kind, MsgKind::Warning);
    EXPECT_EQ(form.notices()[2].kind, MsgKind::Error);
    EXPECT_EQ(form.noticeText(e),
              "w\nFloating point division by zero.\n'x' is not a valid floating point value.");
    // The division error arose in Edit2's handler but stands beside Edit1, the field the user
    // typed in.
    EXPECT_EQ(form.noticeText(out), "");

    // The next typed change replaces it; one that raises nothing ends it.
    e.userSetText("xx");
    EXPECT_EQ(form.noticeText(e),
              "w\nFloating point division by zero.\n'xx' is not a valid floating point value.");
    e.userSetText("1");
    EXPECT_EQ(form.noticeField(), nullptr);

    // A click runs the same handler with boxes, and ends a standing notice.
    e.userSetText("xy");
    // Cleared so that front and back below are the first and last lines of the click alone.
    lines.clear();
    b.userClick();
    EXPECT_EQ(form.noticeField(), nullptr);
    EXPECT_EQ(lines.front(), "message warning \"w\"");
    EXPECT_EQ(lines.back(), "message error \"'xb' is not a valid floating point value.\"");

    // Esc closes it, and is the window's only while a notice stands.
    e.userSetText("xz");
    // Asked before the key is sent, since closing the notice also ends the window's claim on Esc.
    EXPECT_TRUE(form.handlesKey("Esc"));
    EXPECT_TRUE(form.userKey("Esc"));
    EXPECT_EQ(form.noticeField(), nullptr);
    EXPECT_FALSE(form.handlesKey("Esc"));
}

TEST_F(Fixture, RadioButtonsOfOneParentExcludeEachOtherAndClickWhenChecked) {
    Container &g = form.add<Container>(nullptr, "G");
    RadioButton &r1 = form.add<RadioButton>(&g, "R1");
    RadioButton &r2 = form.add<RadioButton>(&g, "R2");
    int clicks = 0;
    r1.onClick = [&] { ++clicks; };
    r2.onClick = [&] { ++clicks; };
    r1.setChecked(true);  // from code: clicks too
    r2.userClick();
    EXPECT_FALSE(r1.checked());
    EXPECT_TRUE(r2.checked());
    r2.userClick();  // already checked: nothing
    // One for r1 checked from code and one for r2 clicked; r1 losing its check is not a click.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Fixture, RadioGroupClicksOnlyOnAChangeAndIgnoresDisabledItems) {
    RadioGroup &rg = form.add<RadioGroup>(nullptr, "RG");
    rg.items = {"a", "b", "c"};
    int clicks = 0;
    rg.onClick = [&] { ++clicks; };
    rg.setItemIndex(1);
    rg.setItemIndex(1);
    rg.setItemEnabled(2, false);
    rg.userClickItem(2);
    EXPECT_EQ(rg.itemIndex(), 1);
    // Only the first setItemIndex(1) counts: the second changes nothing, and item 2 is disabled.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Fixture, DisabledContainerDisablesItsChildren) {
    Container &g = form.add<Container>(nullptr, "G");
    Button &b = form.add<Button>(&g, "B");
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    // The button's own setting is not touched; effectiveEnabled takes the parent into account, and
    // so does userClick.
    g.setEnabled(false);
    EXPECT_FALSE(b.effectiveEnabled());
    b.userClick();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Fixture, VisibilityIsJudgedWithinTheTabSheetButShowingNeedsTheActiveTab) {
    PageControl &pc = form.add<PageControl>(nullptr, "PC");
    TabSheet &t1 = form.add<TabSheet>(&pc, "T1");
    TabSheet &t2 = form.add<TabSheet>(&pc, "T2");
    Edit &e = form.add<Edit>(&t2, "E");
    (void)t1;
    // An inactive tab does not make its controls invisible in this sense; only showing() looks at
    // which tab is active.
    EXPECT_TRUE(e.effectiveVisible());
    EXPECT_FALSE(e.showing());
    int changes = 0;
    pc.onChange = [&] { ++changes; };
    pc.setActivePage(&t2);  // from code: no change event
    EXPECT_TRUE(e.showing());
    pc.userSelectTab(0);
    pc.userSelectTab(0);  // the active tab again: nothing
    // The first selection moves from T2 to T1 and counts; the move to T2 by code did not.
    EXPECT_EQ(changes, 1);
}

TEST_F(Fixture, WindowShortcutsComeBeforeTheFocusedControl) {
    PopupMenu &m = form.addPopup("Menu");
    m.windowShortcuts = true;
    MenuItem &item = form.addItem(m, "N1", "Toggle", "Ctrl+C");
    int clicks = 0;
    item.onClick = [&] { ++clicks; };
    // Letter case does not matter: "ctrl+c" finds the item declared with "Ctrl+C".
    EXPECT_TRUE(form.userKey("ctrl+c"));
    EXPECT_TRUE(form.handlesKey("Ctrl+C"));
    EXPECT_FALSE(form.userKey("Ctrl+V"));
    // handlesKey only asks, so the item was clicked once, by userKey.
    EXPECT_EQ(clicks, 1);
    // Modifiers are put into a fixed order and the letter is made a capital, so differently
    // written shortcuts compare equal.
    EXPECT_EQ(Form::NormalizeKeys("Alt+Ctrl+t"), "Ctrl+Alt+T");
}

TEST_F(Fixture, EnterClicksTheDefaultButtonOnlyWhileItShows) {
    PageControl &pc = form.add<PageControl>(nullptr, "PC");
    TabSheet &t1 = form.add<TabSheet>(&pc, "T1");
    TabSheet &t2 = form.add<TabSheet>(&pc, "T2");
    (void)t1;
    Button &b = form.add<Button>(&t2, "B");
    b.isDefault = true;
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    // The default button sits on the tab that is not active, so Enter is left unhandled.
    EXPECT_FALSE(form.userKey("Enter"));
    pc.setActivePage(&t2);
    EXPECT_TRUE(form.userKey("Enter"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Fixture, FocusMovesFireExitThenEnter) {
    Edit &a = form.add<Edit>(nullptr, "A");
    Edit &b = form.add<Edit>(nullptr, "B");
    std::vector<std::string> trace;
    a.onExit = [&] { trace.push_back("a exit"); };
    b.onEnter = [&] { trace.push_back("b enter"); };
    form.setFocus(&a);
    form.setFocus(&b);
    // Focus leaves the old control before it enters the new one, so an exit handler runs before
    // the next control's enter handler.
    EXPECT_EQ(trace, (std::vector<std::string>{"a exit", "b enter"}));
}

TEST_F(Fixture, PresentingAResultSelectsItAndCopiesOnlyWhileTheOptionIsOn) {
    Edit &e = form.add<Edit>(nullptr, "E");
    e.setText(" 3,551");
    ctx.present(e);
    EXPECT_TRUE(e.selectedAll());
    // The text is copied as it stands, leading space included.
    EXPECT_EQ(services.clipboard(), " 3,551");
    ctx.copyToClipboard = false;
    e.setText(" 4,0");
    ctx.present(e);
    EXPECT_TRUE(e.selectedAll());
    // Still the first result: with the option off, presenting selects " 4,0" but leaves the
    // clipboard alone.
    EXPECT_EQ(services.clipboard(), " 3,551");
}

// The handlers reach the desktop through the context: what the desktop
// answers comes through unchanged (the window placement reads the screens so).
TEST(Context, PassesTheDesktopsAnswersOn) {
    struct Desktop : RecordingServices {
        using RecordingServices::RecordingServices;
        // The two screens differ in position and size, so a swapped or default answer would be
        // noticed.
        std::vector<Rect> screens() override { return {{0, 0, 800, 600}, {800, 0, 1024, 768}}; }
        bool trayAvailable() override { return false; }
        std::string clipboard() override { return "held"; }
    } desktop{[](const std::string &) {}};
    Context ctx{desktop};
    const std::vector<Rect> screens = ctx.services.screens();
    // Stops the test here if the count is wrong, because the next lines read screens[1].
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1].x, 800);
    EXPECT_EQ(screens[1].w, 1024);
    EXPECT_FALSE(ctx.services.trayAvailable());
    EXPECT_EQ(ctx.services.clipboard(), "held");
}

}  // namespace
}  // namespace veltra
