// The loading screen, the new-profile screen and the delete question drawn
// and read back, each line compared with the same line drawn alone where it
// should stand: "LOADING GAME..." over the full-screen picture, the field's
// label and the centred refusal, and the question centred with its brackets
// counted but not drawn and the name highlighted; the main menu's line about
// saved profiles that could not be read, under its buttons.
#include "game/app/FoosballGame.h"
#include "game/screens/DeleteProfileScreen.h"
#include "game/screens/InitScreen.h"
#include "game/screens/NewProfileScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"
#include "support/MenuScreenCanvas.h"
#include "support/ScratchDirectory.h"
#include "support/ScreenDrawingTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr D3DCOLOR pictureColor = 0xFF4A7A2C; // the loading picture

class ProfileScreensDrawingTest : public ScreenDrawingTest
{
protected:
    void SetUp() override
    {
        ScreenDrawingTest::SetUp();
        rig.provide(L"loadingpic.png", 1024, 768, pictureColor);
    }
};

TEST_F(ProfileScreensDrawingTest, LoadingScreenShowsItsPictureAndTheWordsWithoutAPointer)
{
    InitScreen* loading = make<InitScreen>();
    EXPECT_FALSE(loading->showPointer);
    EXPECT_FALSE(loading->drawn);
    rig.draw(loading, {2, 3});
    EXPECT_TRUE(loading->drawn);
    EXPECT_TRUE(showsLine(460, 570, "LOADING GAME...", skin->textColor, pictureColor, 0, 0, 1024, 768))
        << "the picture everywhere else";
    EXPECT_GT(rig.count(460, 570, 600, 590, skin->textColor), 20);
}

TEST_F(ProfileScreensDrawingTest, LoadingScreenDarkensWholeAsItFadesOut)
{
    InitScreen* loading = make<InitScreen>();
    loading->switchTo(loading);
    loading->transitionTime = 0.4f; // half way
    rig.draw(loading, {2, 3});
    D3DCOLOR half = blendOver(0x7F000000, pictureColor); // alpha byte trunc(0.5 x 254)
    EXPECT_TRUE(nearColor(rig.canvas.pixel(10, 10), half));
    EXPECT_TRUE(nearColor(rig.canvas.pixel(1000, 700), half));
}

TEST_F(ProfileScreensDrawingTest, DeleteQuestionIsCentredWithItsBracketsCountedAndTheNameHighlighted)
{
    DeleteProfileScreen* question = make<DeleteProfileScreen>();
    const D3DCOLOR band = MenuScreenCanvas::bandColor;
    for (const std::string name : {"BOB", "ANNA 2", "   "})
    {
        SCOPED_TRACE(name);
        question->profileName = name;
        rig.draw(question);
        const std::string words = "ARE YOU SURE YOU WANT TO DELETE THE PROFILE " + name + "?";
        // Each bracket measures as a blank of the small font: 8 pixels and 1 of spacing.
        int drawnWidth = game->smallFont->textWidth(words);
        int x = 512 - (drawnWidth + 18) / 2;
        EXPECT_TRUE(showsLine(x, 350, "ARE YOU SURE YOU WANT TO DELETE THE PROFILE [" + name + "]?", skin->textColor,
                              band, 0, 340, 1024, 372));
        if (name == "BOB")
        {
            EXPECT_EQ(x + drawnWidth / 2, 512 - 9) << "the drawn line stands 9 pixels left of the centre";
            int nameLeft = x + game->smallFont->textWidth("ARE YOU SURE YOU WANT TO DELETE THE PROFILE ");
            EXPECT_GT(rig.count(nameLeft, 350, nameLeft + 30, 366, skin->highlightColor), 10);
            EXPECT_EQ(rig.count(x, 350, nameLeft - 1, 366, skin->highlightColor), 0);
        }
    }
}

TEST_F(ProfileScreensDrawingTest, NewProfileScreenLabelsTheFieldAndCentresTheRefusal)
{
    NewProfileScreen* screen = make<NewProfileScreen>();
    const D3DCOLOR band = MenuScreenCanvas::bandColor;
    screen->onEnter();
    rig.draw(screen);
    EXPECT_TRUE(showsLine(359, 304, "PROFILE NAME.", skin->darkGreenColor, band, 340, 296, 484, 322));
    EXPECT_EQ(rig.count(0, 470, 1024, 500, band), 1024 * 30) << "no message";

    for (const std::string message : {NewProfileScreen::emptyNameMessage, NewProfileScreen::takenNameMessage})
    {
        SCOPED_TRACE(message);
        screen->errorMessage = message;
        rig.draw(screen);
        int w = game->smallFont->textWidth(message);
        EXPECT_TRUE(showsLine(512 - w / 2, 480, message, skin->darkRedColor, band, 0, 470, 1024, 500));
    }
}
TEST_F(ProfileScreensDrawingTest, MainMenuSaysWhenTheSavedProfilesCouldNotBeRead)
{
    ProfilesScreen* menu = make<ProfilesScreen>();
    const D3DCOLOR band = MenuScreenCanvas::bandColor;
    menu->onEnter();
    rig.draw(menu);
    EXPECT_EQ(rig.count(0, 560, 1024, 600, band), 1024 * 40) << "no line while the file was read";

    // A directory where the file should be cannot be read.
    ScratchDirectory scratch;
    game->gameState.load(true, scratch.path());
    ASSERT_TRUE(game->gameState.fileUnreadable());
    menu->onEnter();
    rig.draw(menu);
    const std::string message = ProfilesScreen::unreadableFileMessage;
    int w = game->smallFont->textWidth(message);
    EXPECT_GT(512 - w / 2, 0) << "the line fits the screen";
    // Centred below PLAY SELECTED PROFILE, clear of every widget.
    EXPECT_TRUE(showsLine(512 - w / 2, 576, message, skin->darkRedColor, band, 0, 560, 1024, 600));
}
} // namespace
