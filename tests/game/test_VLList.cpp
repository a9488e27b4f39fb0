// The list on a game screen driven by the cursor and the left button through
// the screen's update: which row a press selects (or clears), the click sound
// and the action on every press, the hover sound once per row entered.
#include "game/app/FoosballGame.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLList.h"
#include "support/WidgetTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int listX = 110; // where the player menu puts its list
constexpr int listY = 200;

class ListTest : public WidgetTest
{
protected:
    void addWidgets() override
    {
        list = new VLList(screen, game->skin, game->guiSounds, "opponentslist", "OPPONENTS", game->smallFont, true);
        list->x = listX;
        list->y = listY;
        screen->components.push_back(list);
        for (const char* text : {"FIRST", "SECOND"})
            list->items.push_back({text, nullptr, nullptr});
        screen->frame(0, 0);
    }
    // One frame with the cursor at (x, y) relative to the list.
    void at(int x, int y, bool down = false) { screen->frame(listX + x, listY + y, down); }

    VLList* list = nullptr;
};

TEST_F(ListTest, IsElevenRowsUnderAHeaderWithNothingSelected)
{
    EXPECT_EQ(list->width, 220);
    EXPECT_EQ(list->height, 269);
    EXPECT_EQ(list->visibleRows, 11);
    EXPECT_EQ(list->selected, -1);
    EXPECT_EQ(list->hoveredRow, -1);
    EXPECT_EQ(list->name, "opponentslist");
    EXPECT_EQ(list->caption, "OPPONENTS");
    EXPECT_TRUE(list->showBadges);
    EXPECT_EQ(list->owner, screen);
}

TEST_F(ListTest, PressSelectsTheRowUnderItOrClearsAndAlwaysClicksAndReports)
{
    struct Case
    {
        const char* where;
        int selectedBefore;
        int y; // relative to the list's top
        int selected;
    };
    const Case cases[] = {
        {"top of row 0", -1, 27, 0},
        {"last line of the strip", 0, 26, -1},
        {"bottom of row 0", -1, 48, 0},
        {"top of row 1", 0, 49, 1},
        {"header", 1, 3, -1},
        {"row 3 of a list of two", 1, 27 + 3 * 22 + 5, -1},
        {"last row", 0, 268, -1},
        {"row 1 again", 1, 60, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        list->selected = c.selectedBefore;
        at(100, c.y);
        rig.soundsStarted(); // the hover sound of arriving
        screen->actions.clear();
        at(100, c.y, true);
        EXPECT_EQ(list->selected, c.selected);
        EXPECT_EQ(list->hoveredRow, c.selected);
        EXPECT_EQ(screen->actions, std::vector<std::string>{"opponentslist"});
        EXPECT_EQ(rig.soundsStarted(), std::vector<unsigned>{rig.clickBuffer()});
        // The release adds nothing: the list acts when the button goes down.
        at(100, c.y, false);
        EXPECT_EQ(screen->actions.size(), 1u);
        EXPECT_TRUE(rig.soundsStarted().empty());
        at(-50, c.y);
    }
}

TEST_F(ListTest, HoverSoundsOncePerItemRowEntered)
{
    struct Step
    {
        const char* move;
        int y; // relative; -100 leaves the list
        int hoveredRow;
        bool sound;
    };
    const Step steps[] = {
        {"onto row 0", 30, 0, true},
        {"inside row 0", 40, 0, false},
        {"onto row 1", 50, 1, true},
        {"inside row 1", 70, 1, false},
        {"onto the header", 10, -1, false},
        {"back onto row 1", 60, 1, true},
        {"onto empty row 2", 80, -1, false},
        {"back onto row 1", 70, 1, true},
        {"off the list", -100, -1, false},
        {"onto row 1 from outside", 55, 1, true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.move);
        at(s.y == -100 ? -50 : 100, s.y == -100 ? 0 : s.y);
        EXPECT_EQ(list->hoveredRow, s.hoveredRow);
        std::vector<unsigned> expected;
        if (s.sound)
            expected.push_back(rig.hoverBuffer());
        EXPECT_EQ(rig.soundsStarted(), expected);
    }
}

TEST_F(ListTest, PressedRowCountsAsEnteredSoMovingOnItIsSilent)
{
    // Pressing a row sets the hovered row, so the hover sound waits for the
    // next row; pressing off the items forgets the hovered row.
    at(100, 30);
    at(100, 30, true);
    rig.soundsStarted();
    at(100, 35, true);
    at(100, 40);
    EXPECT_TRUE(rig.soundsStarted().empty());
    at(100, 10, true); // header: selection and hovered row cleared
    EXPECT_EQ(list->hoveredRow, -1);
    rig.soundsStarted();
    at(100, 30);
    EXPECT_EQ(rig.soundsStarted(), std::vector<unsigned>{rig.hoverBuffer()});
}

TEST_F(ListTest, PressArrivingOnARowInOneFrameHoversThenClicks)
{
    // The cursor moves and the button goes down in the same frame: the move
    // comes first, so the row is entered (hover sound) before it is pressed.
    at(100, 55, true);
    EXPECT_EQ(list->selected, 1);
    EXPECT_EQ(rig.soundsStarted(), (std::vector<unsigned>{rig.hoverBuffer(), rig.clickBuffer()}));
    EXPECT_EQ(screen->actions, std::vector<std::string>{"opponentslist"});
}

TEST_F(ListTest, ClearEmptiesTheRowsAndTheSelectionButNotTheHoveredRow)
{
    at(100, 55);
    at(100, 55, true);
    ASSERT_EQ(list->selected, 1);
    rig.soundsStarted();
    list->clear();
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(list->selected, -1);
    EXPECT_EQ(list->hoveredRow, 1);
    EXPECT_TRUE(rig.soundsStarted().empty()) << "clearing is silent";

    // select() is the owner's way in: it clicks but reports nothing.
    screen->actions.clear();
    list->select(-1);
    EXPECT_EQ(rig.soundsStarted(), std::vector<unsigned>{rig.clickBuffer()});
    EXPECT_TRUE(screen->actions.empty());
}
} // namespace
