// The selector on a game screen driven by the cursor and the left button
// through the screen's update: the arrows step the value without
// wrap-around, with the click sound and one action per step; an arrow at its
// end is silent under the cursor and ignores presses; setValue changes value
// and caption quietly.
#include "game/app/FoosballGame.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSelector.h"
#include "support/BrokenContract.h"
#include "support/WidgetTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Frames take screen coordinates, so at() adds this corner to the relative x, and y + 16 is
// halfway down the 32-pixel selector.
constexpr int selectorX = 320; // where the settings screen puts its shadows selector
constexpr int selectorY = 405;

// Each test starts from a 100-pixel selector named "soundVolume" with five options at value 0,
// already part of the screen and given one frame.
class SelectorTest : public WidgetTest
{
protected:
    void addWidgets() override
    {
        selector = new VLSelector(screen, game->skin, game->guiSounds, game->smallFont, 100, "soundVolume");
        selector->x = selectorX;
        selector->y = selectorY;
        selector->options = {"1 ", "2 ", "3 ", "4 ", "5 "};
        selector->setValue(0);
        screen->components.push_back(selector);
        // The cursor starts at the screen's corner, far from the selector at (320, 405), so the
        // first move in a test arrives from off the selector.
        screen->frame(0, 0);
    }

    // One frame with the cursor at x relative to the selector, halfway down.
    void at(int x, bool down = false) { screen->frame(selectorX + x, selectorY + 16, down); }

    VLSelector* selector = nullptr;
};

TEST_F(SelectorTest, SetValueShowsTheOptionCentredWithoutSoundOrAction)
{
    EXPECT_EQ(selector->height, 32);
    EXPECT_EQ(selector->width, 100);
    EXPECT_EQ(selector->name, "soundVolume");
    struct Case
    {
        std::vector<std::string> options;
        int index;
        int width;
    };
    const Case cases[] = {
        {{"OFF", "ON"}, 1, 100},
        {{"OFF", "ON"}, 0, 100},
        {{"AUTO", "GOALKEEPER", "DEFENCE"}, 1, 120},
        {{"A VERY LONG OPTION TEXT THAT IS WIDE"}, 0, 100},
    };
    for (const Case& c : cases)
    {
        // The options are filled before setValue, which the last test shows needs an index inside
        // them.
        VLSelector* s = new VLSelector(screen, game->skin, game->guiSounds, game->smallFont, c.width, "x");
        screen->components.push_back(s);
        s->options = c.options;
        s->setValue(c.index);
        EXPECT_EQ(s->value, c.index);
        EXPECT_EQ(s->caption, c.options[c.index]);
        // For example, a caption 79 pixels wide in 100 gives 21 / 2 = 10, and one wider than the
        // selector gives a negative offset, still truncated toward zero.
        int expected = (c.width - game->smallFont->textWidth(c.options[c.index])) / 2; // toward zero
        EXPECT_EQ(s->captionX, expected) << s->caption;
    }
    // Neither these setValue calls nor the fixture's setValue(0) may start a sound or queue an
    // action.
    EXPECT_TRUE(rig.soundsStarted().empty());
    EXPECT_TRUE(screen->actions.empty());
}

TEST_F(SelectorTest, ArrowsStepTheValueWithoutWrapAround)
{
    struct Case
    {
        const char* press;
        int value;
        int x; // relative to the selector's left edge
        int after;
    };
    // The cases mark the arrows' extent: the left one covers x 0 to 20, the right one 80 to 99,
    // and 21 and 79 lie between them.
    const Case cases[] = {
        {"left arrow in the middle of the range", 2, 10, 1},
        {"right arrow in the middle of the range", 2, 90, 3},
        {"left plate's last column", 2, 20, 1},
        {"left edge", 1, 0, 0},
        {"right plate's first column", 3, 80, 4},
        {"right edge", 0, 99, 1},
        {"between the plates", 2, 21, 2},
        {"between the plates", 2, 79, 2},
        {"left arrow at the first option", 0, 10, 0},
        {"right arrow at the last option", 4, 90, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.press) + " at " + std::to_string(c.x));
        selector->setValue(c.value);
        // Arriving first without the button makes the press below happen over an arrow that is
        // already hovered.
        at(c.x);
        rig.soundsStarted(); // the hover sound of arriving
        screen->actions.clear();
        at(c.x, true);
        at(c.x, false);
        // After one press and release, a step gives one "soundVolume" action and one click, and no
        // step gives neither.
        EXPECT_EQ(selector->value, c.after);
        EXPECT_EQ(selector->caption, selector->options[c.after]);
        bool stepped = c.after != c.value;
        EXPECT_EQ(screen->actions, stepped ? std::vector<std::string>{"soundVolume"} : std::vector<std::string>{});
        EXPECT_EQ(rig.soundsStarted(), stepped ? std::vector<unsigned>{rig.clickBuffer()} : std::vector<unsigned>{});
        // Leaving the selector between cases makes the next case's first frame an arrival again,
        // even at the same x.
        at(-30);
    }
}

TEST_F(SelectorTest, HoverSoundsOnEnteringAnArrowThatCanStep)
{
    struct Step
    {
        const char* move;
        int value; // set quietly before the move
        int x;     // relative; -30 is off the selector
        bool left, right;
        bool sound;
    };
    // Hover needs an arrow that can step: at value 0 the left arrow stays unhovered and silent,
    // and at 4 the right one does. Moving within an arrow repeats no sound, and leaving it (x 50
    // or -30) lets the next entry sound again.
    const Step steps[] = {
        {"onto the first option's left arrow", 0, 10, false, false, false},
        {"onto the right arrow", 0, 90, false, true, true},
        {"along the right arrow", 0, 95, false, true, false},
        {"between the plates", 0, 50, false, false, false},
        {"back onto the right arrow", 0, 85, false, true, true},
        {"off the selector", 0, -30, false, false, false},
        {"onto the left arrow of option 3", 2, 5, true, false, true},
        {"along it", 2, 15, true, false, false},
        {"onto the last option's right arrow", 4, 90, false, false, false},
        {"onto its left arrow", 4, 10, true, false, true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.move);
        selector->setValue(s.value);
        at(s.x);
        EXPECT_EQ(selector->leftHovered, s.left);
        EXPECT_EQ(selector->rightHovered, s.right);
        // soundsStarted returns the sounds started since its previous call, so each step sees only
        // its own.
        EXPECT_EQ(rig.soundsStarted(), s.sound ? std::vector<unsigned>{rig.hoverBuffer()} : std::vector<unsigned>{});
    }
}

TEST_F(SelectorTest, PressOnTheLeftArrowOfValueTwoOfFiveSetsOneOnce)
{
    selector->setValue(2);
    at(10);
    rig.soundsStarted();
    at(10, true);
    at(10, true); // held: no second step
    at(10, false);
    // Value 2 minus one step is 1, whose caption is the second option, "2 ".
    EXPECT_EQ(selector->value, 1);
    EXPECT_EQ(selector->caption, "2 ");
    EXPECT_EQ(screen->actions, std::vector<std::string>{"soundVolume"});
    EXPECT_EQ(rig.soundsStarted(), std::vector<unsigned>{rig.clickBuffer()});
}

TEST_F(SelectorTest, AnIndexOutsideTheOptionsLeavesTheSelectorAsItWas)
{
    selector->setValue(3);
    EXPECT_BROKEN_CONTRACT(selector->setValue(5), "fill the options first");
    EXPECT_BROKEN_CONTRACT(selector->setValue(-1), "fill the options first");
    // Only when checks are compiled out does the test go on to see that the two bad calls changed
    // neither value nor caption.
    if (ZE_CHECKS_ENABLED)
        return;
    EXPECT_EQ(selector->value, 3);
    EXPECT_EQ(selector->caption, "4 ");
}
} // namespace
