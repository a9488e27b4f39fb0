// The standard button on a game screen driven by the cursor and the left
// button through the screen's update: the hover sound only on entering an
// enabled button, the click sound and the action only for an enabled one, and
// the caption centred in the small font.
#include "game/app/FoosballGame.h"
#include "game/screens/VLScreen.h"
#include "game/widgets/GuiSounds.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLFontSmall.h"
#include "support/WidgetTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ButtonTest : public WidgetTest
{
protected:
    void addWidgets() override { button = screen->addButton("play", "PLAY", 100, 200, 150); }

    void frame(int x, int y, bool down = false) { screen->frame(x, y, down); }
    std::vector<unsigned> soundsStarted() { return rig.soundsStarted(); }
    unsigned hover() const { return rig.hoverBuffer(); }
    unsigned click() const { return rig.clickBuffer(); }

    VLButton* button = nullptr;
};

TEST_F(ButtonTest, FactoryPlacesAButtonOwnedByTheScreenWithItsCaptionCentred)
{
    ASSERT_EQ(screen->components.size(), 1u);
    EXPECT_EQ(screen->components[0], button);
    EXPECT_EQ(button->owner, screen);
    EXPECT_EQ(button->x, 100);
    EXPECT_EQ(button->y, 200);
    EXPECT_EQ(button->width, 150);
    EXPECT_EQ(button->height, 32);
    EXPECT_EQ(button->name, "play");
    EXPECT_EQ(button->font, game->smallFont);
    EXPECT_TRUE(button->enabled);

    struct Case
    {
        std::string caption;
        int width;
    };
    const Case cases[] = {{"PLAY", 150}, {"BACK", 151}, {"", 40}, {"A VERY LONG CAPTION INDEED", 40}};
    for (const Case& c : cases)
    {
        VLButton* b = screen->addButton("x", c.caption, 0, 0, c.width);
        int captionWidth = game->smallFont->textWidth(c.caption);
        int expected = (c.width - captionWidth) / 2; // toward zero, negative when wider
        EXPECT_EQ(b->captionX, expected) << c.caption;
    }
    EXPECT_LT(static_cast<VLButton*>(screen->components.back())->captionX, 0) << "a caption wider than its button starts left of it";
}

TEST_F(ButtonTest, HoverSoundsOnlyOnEnteringAnEnabledButton)
{
    frame(10, 10);
    EXPECT_TRUE(soundsStarted().empty());
    frame(120, 210); // enters
    EXPECT_EQ(soundsStarted(), std::vector<unsigned>{hover()});
    EXPECT_TRUE(button->hovered);
    frame(130, 215); // moves on it
    EXPECT_TRUE(soundsStarted().empty());
    frame(10, 10); // leaves
    EXPECT_FALSE(button->hovered);

    button->enabled = false;
    frame(120, 210); // a disabled button is hovered silently
    EXPECT_TRUE(button->hovered);
    EXPECT_TRUE(soundsStarted().empty());
    button->enabled = true;
    frame(125, 212); // enabled under the resting cursor: still silent
    EXPECT_TRUE(soundsStarted().empty());
    frame(10, 10);
    frame(120, 210); // back again
    EXPECT_EQ(soundsStarted(), std::vector<unsigned>{hover()});
}

TEST_F(ButtonTest, ClickOnAnEnabledButtonSoundsAndReportsItsName)
{
    struct Case
    {
        bool enabled;
        int pressX, releaseX; // cursor x at the press and at the release
        bool reported;
    };
    const Case cases[] = {
        {true, 120, 140, true},   // press and release on the button
        {false, 120, 140, false}, // disabled: no sound, no action
        {true, 50, 140, false},   // pressed elsewhere: no click
        {true, 120, 300, false},  // released elsewhere: no click
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.pressX) + " " + std::to_string(c.releaseX));
        button->enabled = c.enabled;
        screen->actions.clear();
        frame(c.pressX, 210);
        frame(c.pressX, 210, true);
        soundsStarted(); // the hover sound of arriving
        frame(c.releaseX, 210, true);
        soundsStarted();
        frame(c.releaseX, 210, false);
        if (c.reported)
        {
            EXPECT_EQ(screen->actions, std::vector<std::string>{"play"});
            EXPECT_EQ(soundsStarted(), std::vector<unsigned>{click()});
        }
        else
        {
            EXPECT_TRUE(screen->actions.empty());
            EXPECT_TRUE(soundsStarted().empty());
        }
        frame(10, 10);
        soundsStarted();
    }
}
} // namespace
