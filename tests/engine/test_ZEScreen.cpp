/*
 * Checks the GUI screen's per-frame mouse dispatch, focus, updating and drawing of components,
 * timers, and action gating. ScreenRig drives the screen as a frame does: it sets the renderer's
 * cursor and the left button in the input state, then calls update. Each RecordingComponent writes
 * the events it receives as lines in one shared journal. A scripted sequence is then compared as a
 * single "; "-joined string.
 */
#include "engine/gui/ZEScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"

namespace
{

// Writes every event it receives into a shared journal, e.g. "A down 5,6".
class RecordingComponent : public GUIComponent
{
public:
    // The journal is held by reference and shared by every component of a rig, so it must outlive
    // them.
    RecordingComponent(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void onMouseMove(int x, int y) override { note("move", x, y); }
    void onMouseLeave() override { journal.push_back(name + " leave"); }
    void onMouseDown(int x, int y) override { note("down", x, y); }
    void onMouseUp(int x, int y) override { note("up", x, y); }
    void onClick(int x, int y) override { note("click", x, y); }
    void update(float) override { ++updates; }
    void render() override { journal.push_back(name + " render"); }

    std::string name;
    std::vector<std::string>& journal;
    int updates = 0;

private:
    void note(const char* what, int x, int y)
    {
        journal.push_back(name + " " + what + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

// Records the names of timers as they fire. The timer named "chain" starts a new timer from inside
// onTimer, to show when that new timer is first seen.
class TimerScreen : public ZEScreen
{
public:
    using ZEScreen::ZEScreen;
    void onTimer(ScreenTimer& timer) override
    {
        fired.push_back(timer.name);
        if (timer.name == "chain")
            timers.emplace_back("next", 0.0f);
    }
    std::vector<std::string> fired;
};

struct Frame
{
    float x, y;
    bool button;
};

// A screen with three recording components: B touches A's right edge, C lies
// under A where they overlap.
struct ScreenRig
{
    // A spans x 100 to 149 and y 100 to 119, and B starts at x 150. C spans x 120 to 169 and y 110
    // to 159, so it shares x 120 to 149 and y 110 to 119 with A.
    ScreenRig() : screen(&renderer, &input)
    {
        a = add("A", 100, 100, 50, 20);
        b = add("B", 150, 100, 50, 20);
        c = add("C", 120, 110, 50, 50);
    }
    RecordingComponent* add(const char* name, int x, int y, int w, int h)
    {
        RecordingComponent* component = new RecordingComponent(name, journal);
        component->owner = &screen;
        component->x = x;
        component->y = y;
        component->width = w;
        component->height = h;
        screen.components.push_back(component);
        return component;
    }
    void frame(const Frame& f, float dt = 0.016f)
    {
        renderer.cursorX = f.x;
        renderer.cursorY = f.y;
        // Only the high bit of the button byte marks the button as pressed.
        input.mouseState.rgbButtons[0] = f.button ? 0x80 : 0x00;
        screen.update(dt);
    }
    std::string run(const std::vector<Frame>& frames)
    {
        for (const Frame& f : frames)
            frame(f);
        std::string all;
        for (const std::string& line : journal)
            all += (all.empty() ? "" : "; ") + line;
        return all;
    }

    ZERenderer renderer;
    ZEInput input;
    TimerScreen screen;
    std::vector<std::string> journal;
    RecordingComponent* a;
    RecordingComponent* b;
    RecordingComponent* c;
};

class ScreenTest : public ::testing::Test, public ScreenRig
{
};

TEST_F(ScreenTest, ScriptedMouseSequences)
{
    struct Case
    {
        const char* what;
        std::vector<Frame> frames;
        const char* events;
    };
    // Event coordinates are relative to the component, so (105, 105) on A gives 5,5. A click
    // follows the up only when down and up land on the same component. A press that begins on
    // empty space gives no down, even when dragged onto A. The point (150, 100) belongs to B, not
    // A. At (120, 120) the cursor is below A's last row, 119, so it reaches C at 0,10. The
    // position 100.9 truncates to 100, giving 0,0.
    const Case cases[] = {
        {"click on A", {{105, 105, false}, {105, 105, true}, {106, 107, false}},
         "A move 5,5; A down 5,5; A move 6,7; A up 6,7; A click 6,7"},
        {"press on A, release on B", {{105, 105, false}, {105, 105, true}, {160, 105, true}, {160, 105, false}},
         "A move 5,5; A down 5,5; A leave; B move 10,5; B up 10,5"},
        {"press on empty space, drag onto A, release", {{10, 10, true}, {105, 105, true}, {105, 105, false}},
         "A move 5,5; A up 5,5"},
        {"overlap goes to the earliest added", {{125, 115, true}}, "A move 25,15; A down 25,15"},
        {"right edge is outside, left edge inside", {{150, 100, false}, {149, 119, false}, {120, 120, false}},
         "B move 0,0; B leave; A move 49,19; A leave; C move 0,10"},
        {"still cursor moves nothing", {{105, 105, false}, {105, 105, false}, {105, 105, false}}, "A move 5,5"},
        {"move and press in one frame: move first", {{105, 105, true}}, "A move 5,5; A down 5,5"},
        {"press and release between polls are unseen", {{105, 105, false}, {105, 105, false}}, "A move 5,5"},
        {"cursor truncated toward zero", {{100.9f, 100.9f, false}}, "A move 0,0"},
    };
    for (const Case& testCase : cases)
    {
        // A fresh rig per case starts with no hover, no press and an empty journal.
        ScreenRig fresh;
        EXPECT_EQ(fresh.run(testCase.frames), testCase.events) << testCase.what;
    }
}

// The hovered component is found again on every update, even when the cursor has not moved. No
// move event is sent in that case, but leaving still sends a leave.
TEST_F(ScreenTest, ComponentMovedUnderAStillCursorBecomesHoveredWithoutAMove)
{
    frame({10, 10, false});
    a->x = 0;
    a->y = 0;
    frame({10, 10, false});
    EXPECT_EQ(screen.hoveredComponent, a);
    EXPECT_TRUE(journal.empty());
    frame({300, 300, false});
    EXPECT_EQ(journal, std::vector<std::string>{"A leave"});
}

// Pressing the focused A keeps its focus. A press on empty space clears both A's flag and the
// screen's pointer. Moving away from A also gives A its leave, which ends up as the journal's last
// line.
TEST_F(ScreenTest, PressOnEmptySpaceTakesTheFocusAwayPressOnFocusedKeepsIt)
{
    a->focused = true;
    screen.focusedComponent = a;
    frame({105, 105, true});
    frame({105, 105, false});
    EXPECT_TRUE(a->focused);
    EXPECT_EQ(screen.focusedComponent, a);

    frame({10, 10, true});
    EXPECT_FALSE(a->focused);
    EXPECT_EQ(screen.focusedComponent, nullptr);
    EXPECT_EQ(journal.back(), "A leave");
}

// update reaches each of the three components once. Only pass 2 draws, in the order the components
// were added; pass 3 draws nothing.
TEST_F(ScreenTest, EveryComponentIsUpdatedAndPassTwoDrawsInOrder)
{
    frame({0, 0, false});
    EXPECT_EQ(a->updates + b->updates + c->updates, 3);
    screen.render(3);
    EXPECT_TRUE(journal.empty());
    screen.render(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A render", "B render", "C render"}));
}

// Timers count down by the given seconds. A start of zero or below fires on the first update, in
// list order, and fired timers are removed. After updates totalling 3.0 seconds, "three" has
// fired, the list is empty, and a further update fires nothing.
TEST_F(ScreenTest, TimersFireOnceInOrder)
{
    screen.timers.emplace_back("three", 3.0f);
    screen.timers.emplace_back("zero", 0.0f);
    screen.timers.emplace_back("negative", -1.0f);
    screen.timers.emplace_back("one", 1.0f);
    screen.updateTimers(0.5f);
    EXPECT_EQ(screen.fired, (std::vector<std::string>{"zero", "negative"}));
    screen.updateTimers(0.5f);
    screen.updateTimers(1.0f);
    screen.updateTimers(1.0f);
    EXPECT_EQ(screen.fired, (std::vector<std::string>{"zero", "negative", "one", "three"}));
    EXPECT_TRUE(screen.timers.empty());
    screen.updateTimers(10.0f);
    EXPECT_EQ(screen.fired.size(), 4u);
}

// "chain" fires at 0.2 because 0.1 has run out. The "next" it starts is appended after "later" and
// does not fire in that pass. On the next update, even one of 0 seconds, its zero start fires it.
TEST_F(ScreenTest, TimerStartedInsideOnTimerWaitsForTheNextUpdate)
{
    screen.timers.emplace_back("chain", 0.1f);
    screen.timers.emplace_back("later", 5.0f);
    screen.updateTimers(0.2f);
    EXPECT_EQ(screen.fired, std::vector<std::string>{"chain"});
    ASSERT_EQ(screen.timers.size(), 2u);
    EXPECT_EQ(screen.timers[0].name, "later");
    EXPECT_EQ(screen.timers[1].name, "next");
    EXPECT_FLOAT_EQ(screen.timers[1].seconds, 0.0f);
    screen.updateTimers(0.0f);
    EXPECT_EQ(screen.fired, (std::vector<std::string>{"chain", "next"}));
}

// A widget reports its action through its screen, which decides whether it
// takes it: the default screen takes every one, a screen that says it takes
// none at the moment drops what comes meanwhile.
class GatedScreen : public ZEScreen
{
public:
    using ZEScreen::ZEScreen;
    void onAction(const std::string& name) override { taken.push_back(name); }
    bool takesActions() const override { return open; }
    bool open = true;
    std::vector<std::string> taken;
};

// The plain screen takes actions by default. "back" is dropped because takeAction reaches onAction
// only while takesActions is true.
TEST(ScreenActions, ReachOnActionOnlyWhileTheScreenTakesThem)
{
    ZERenderer renderer;
    ZEInput input;
    ZEScreen plain(&renderer, &input);
    EXPECT_TRUE(plain.takesActions());
    GatedScreen screen(&renderer, &input);
    screen.takeAction("play");
    screen.open = false;
    screen.takeAction("back");
    screen.open = true;
    screen.takeAction("quit");
    EXPECT_EQ(screen.taken, (std::vector<std::string>{"play", "quit"}));
}

} // namespace
