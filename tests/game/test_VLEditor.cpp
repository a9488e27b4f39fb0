// The name field on a game screen driven through the screen's update with
// the game's input: the focus taken by a press on it and lost by a press
// elsewhere, the keys it takes in one frame and their order, Backspace, and
// the width limit measured in the small font.
#include "game/app/FoosballGame.h"
#include "game/screens/VLScreen.h"
#include "game/state/Profile.h"
#include "game/widgets/VLEditor.h"
#include "game/widgets/VLFontSmall.h"
#include "support/WidgetTest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
constexpr int editorX = 485; // where the new-profile screen puts its field
constexpr int editorY = 300;

class EditorTest : public WidgetTest
{
protected:
    void addWidgets() override
    {
        editor = new VLEditor(screen, game->skin, "", game->smallFont);
        editor->x = editorX;
        editor->y = editorY;
        screen->components.push_back(editor);
        screen->frame(0, 0);
    }

    // A press and release of the left button at (x, y).
    void clickAt(int x, int y)
    {
        screen->frame(x, y, true);
        screen->frame(x, y, false);
    }
    void focus() { clickAt(editorX + 50, editorY + 10); }
    // One frame in which exactly these keys are held, then one with none.
    void type(std::initializer_list<int> keys)
    {
        screen->frame(0, 0, false, keys);
        screen->frame(0, 0);
    }

    VLEditor* editor = nullptr;
};

TEST_F(EditorTest, TakesTheFocusByAPressOnItAndLosesItByAPressElsewhere)
{
    EXPECT_EQ(editor->width, 180);
    EXPECT_EQ(editor->height, 20);
    EXPECT_FALSE(editor->focused);
    type({DIK_A});
    EXPECT_EQ(editor->text, "") << "no keys before the field is pressed";

    focus();
    EXPECT_TRUE(editor->focused);
    EXPECT_EQ(screen->focusedComponent, editor);
    type({DIK_A});
    EXPECT_EQ(editor->text, "A");

    clickAt(10, 10); // empty space
    EXPECT_FALSE(editor->focused);
    EXPECT_EQ(screen->focusedComponent, nullptr);
    type({DIK_B});
    EXPECT_EQ(editor->text, "A");

    screen->addButton("ok", "OK", 600, 400, 100);
    focus();
    clickAt(620, 410); // another widget
    EXPECT_FALSE(editor->focused);
    type({DIK_C});
    EXPECT_EQ(editor->text, "A");
    EXPECT_EQ(rig.soundsStarted(), (std::vector<unsigned>{rig.hoverBuffer(), rig.clickBuffer()}))
        << "the field itself is silent";
}

TEST_F(EditorTest, AppendsOneFramesKeysInItsOwnOrderThenBackspace)
{
    struct Case
    {
        const char* before;
        std::initializer_list<int> keys; // held in one frame
        const char* after;
    };
    const Case cases[] = {
        {"", {DIK_B, DIK_A}, "AB"},                        // B went down first, A is appended first
        {"", {DIK_SPACE, DIK_9, DIK_0, DIK_Z}, "Z09 "},    // letters, digits, space
        {"", {DIK_1, DIK_Q}, "Q1"},                        // letters before digits, whatever the scan codes
        {"", {DIK_LSHIFT, DIK_M}, "M"},                    // no Shift, no lower case
        {"", {DIK_MINUS, DIK_RETURN, DIK_NUMPAD1, DIK_COMMA, DIK_PERIOD, DIK_TAB}, ""}, // nothing else types
        {"", {DIK_BACK}, ""},                              // an empty field ignores Backspace
        {"XY", {DIK_BACK}, "X"},
        {"XY", {DIK_A, DIK_B, DIK_BACK}, "XYA"},           // Backspace takes the last of the frame's
        {"", {DIK_A, DIK_BACK}, ""},
    };
    focus();
    for (const Case& c : cases)
    {
        editor->text = c.before;
        type(c.keys);
        EXPECT_EQ(editor->text, c.after) << "from \"" << c.before << "\"";
    }
}

TEST_F(EditorTest, AKeyHeldOverSeveralFramesTypesOnce)
{
    focus();
    screen->frame(0, 0, false, {DIK_K});
    screen->frame(0, 0, false, {DIK_K});
    screen->frame(0, 0, false, {DIK_K, DIK_L});
    screen->frame(0, 0);
    screen->frame(0, 0, false, {DIK_K});
    EXPECT_EQ(editor->text, "KLK");
}

TEST_F(EditorTest, TakesCharactersWhileTheTextAndTheCaretRoomStayBelowTheWidth)
{
    // The small font: space 8 wide, W 14, I 3, 1 pixel between characters;
    // a text fits while its width + 13 is below 180.
    struct Case
    {
        const char* why;
        int key;
        int presses;
        const char* text;
    };
    const std::string spaces(18, ' ');
    const Case cases[] = {
        {"18 spaces measure 161, a 19th would make 170", DIK_SPACE, 19, spaces.c_str()},
        {"11 Ws measure 164, a 12th would make 179", DIK_W, 12, "WWWWWWWWWWW"},
    };
    focus();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        editor->text.clear();
        for (int i = 0; i < c.presses; ++i)
            type({c.key});
        EXPECT_EQ(editor->text, c.text);
    }
    // What is dropped is the character that does not fit, not every later one.
    editor->text = spaces;
    type({DIK_I}); // 161 + 1 + 3 = 165
    EXPECT_EQ(editor->text, spaces + "I");
    // Exactly at the width is too wide: 10 Ws and an E measure 158, another E would make 167 + 13 = 180.
    editor->text = "WWWWWWWWWWE";
    type({DIK_E});
    EXPECT_EQ(editor->text, "WWWWWWWWWWE");
    type({DIK_O}); // 158 + 1 + 9 = 168: 181
    EXPECT_EQ(editor->text, "WWWWWWWWWWE");
    type({DIK_L}); // 158 + 1 + 7 = 166: 179
    EXPECT_EQ(editor->text, "WWWWWWWWWWEL");
    EXPECT_TRUE(rig.soundsStarted().empty()) << "dropped without a sound";
}
// The save's loader takes a longer stored name for damage, so no name the
// field makes may be longer: the narrowest character, typed until the field
// is full, makes the longest name.
TEST_F(EditorTest, LongestNameItMakesIsOneTheSaveKeeps)
{
    focus();
    for (int i = 0; i < 100; ++i)
        type({DIK_I});
    EXPECT_EQ(editor->text, std::string(41, 'I')) << "41 Is measure 163, a 42nd would make 167";
    EXPECT_LE(editor->text.size(), static_cast<std::size_t>(Profile::kMaxNameBytes));
}
} // namespace
