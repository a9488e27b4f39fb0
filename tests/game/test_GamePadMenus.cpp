// The menus with SDL's virtual game pad and no mouse or keyboard: where the
// focus starts on each screen, how the D-pad and the stick move it by
// direction (through lists and selectors), the pointer standing on the
// focused widget, A as a click, B as each screen's way back, a name
// written with the D-pad, and buttons tapped between two frames.
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/match/MatchScreen.h"
#include "game/screens/BestAchievementsScreen.h"
#include "game/screens/CreatorsScreen.h"
#include "game/screens/DeleteProfileScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/NewProfileScreen.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/state/Profile.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLEditor.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLList.h"
#include "game/widgets/VLSelector.h"
#include "platform/GamePad.h"
#include "support/MenuFixture.h"
#include "support/StateBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class PadMenuTest : public MenuFixture
{
protected:
    void atMainMenu() override { ASSERT_GE(driver.plugPad(), 0); }
    // The pad's press, then the frames until a screen change has ended.
    void press(int button)
    {
        driver.pressPad(button);
        driver.settle();
    }
    // The widget under the game's cursor.
    GUIComponent* underCursor() const
    {
        return driver.current()->componentAt((int)game->renderer->cursorX, (int)game->renderer->cursorY);
    }
    // The caption of the button under the cursor ("" when none).
    std::string buttonUnderCursor() const
    {
        VLButton* button = dynamic_cast<VLButton*>(underCursor());
        return button ? button->caption : std::string();
    }
    // The help from a main menu of one profile, at its first page.
    HelpScreen* openHelp()
    {
        startWith(profilesNamed({"ANNA"}));
        game->helpScreen->page = 0;
        game->helpScreen->updatePageButtons();
        game->profilesScreen->onAction("help");
        driver.settle();
        EXPECT_EQ(driver.current(), game->helpScreen);
        return game->helpScreen;
    }
    // A button pressed and let go between two frames, then a few frames.
    void tapBetweenFrames(int button)
    {
        driver.holdPad(button, true);
        driver.holdPad(button, false);
        for (int i = 0; i < 3; ++i)
            driver.frame();
    }
    // The file's first profile played from the main menu with the pad alone:
    // the player menu it opens.
    PlayerScreen* playFirstProfile(const StoredState& file)
    {
        startWith(file);
        game->profilesScreen->onAction("profileslist");
        game->profilesScreen->profileList->selected = 0;
        game->profilesScreen->updateButtons();
        press(GAMEPAD_DPAD_DOWN); // the focus starts on PLAY SELECTED PROFILE now
        EXPECT_EQ(buttonUnderCursor(), "PLAY SELECTED PROFILE");
        press(GAMEPAD_A);
        EXPECT_EQ(driver.current(), game->playerScreen);
        return game->playerScreen;
    }
};

TEST_F(PadMenuTest, TheFocusMovesByDirectionOverTheEnabledWidgetsOfTheMainMenu)
{
    startWith(profilesNamed({"ANNA", "BORIS"}));
    // No profile selected: PLAY SELECTED PROFILE and DELETE PROFILE are
    // disabled and the focus starts on NEW PROFILE; the first press only
    // brings the pointer there.
    press(GAMEPAD_DPAD_DOWN);
    EXPECT_EQ(buttonUnderCursor(), "NEW PROFILE");
    EXPECT_TRUE(game->profilesScreen->newButton->hovered) << "lit up as under the mouse";

    const struct
    {
        int button;
        const char* expected; // caption under the cursor, or a list row as "row N"
    } steps[] = {
        {GAMEPAD_DPAD_DOWN, "BEST ACHIEVEMENTS"}, // DELETE PROFILE is disabled
        {GAMEPAD_DPAD_DOWN, "CREATORS"},
        {GAMEPAD_DPAD_UP, "BEST ACHIEVEMENTS"},
        {GAMEPAD_DPAD_LEFT, "row -1"},            // onto the list, nothing selected yet
        {GAMEPAD_DPAD_DOWN, "row 0"},             // selects ANNA, as a press on her row
        {GAMEPAD_DPAD_DOWN, "row 1"},
        {GAMEPAD_DPAD_DOWN, "PLAY SELECTED PROFILE"}, // leaves the list at its end; PLAY is enabled now
        {GAMEPAD_DPAD_UP, "row 1"},
        {GAMEPAD_DPAD_RIGHT, "DELETE PROFILE"},   // enabled with the selection; nearest to the right
        {GAMEPAD_DPAD_RIGHT, "DELETE PROFILE"},   // nothing further right
    };
    for (const auto& step : steps)
    {
        press(step.button);
        std::string now = buttonUnderCursor();
        if (underCursor() == game->profilesScreen->profileList)
            now = "row " + std::to_string(game->profilesScreen->profileList->selected);
        EXPECT_EQ(now, step.expected) << "after button " << step.button;
    }
    EXPECT_TRUE(game->profilesScreen->playButton->enabled);
}

TEST_F(PadMenuTest, TheStickMovesTheFocusAndMovingTheMouseTakesTheCursorBack)
{
    startWith(profilesNamed({"ANNA"}));
    driver.setPadAxis(GAMEPAD_LEFT_Y, 32767);
    driver.frame();
    EXPECT_EQ(buttonUnderCursor(), "NEW PROFILE");
    // Held, the stick repeats after a delay.
    for (int i = 0; i < 30; ++i)
        driver.frame();
    EXPECT_NE(buttonUnderCursor(), "NEW PROFILE");
    driver.setPadAxis(GAMEPAD_LEFT_Y, 0);
    driver.frame();
    EXPECT_TRUE(game->padPointing);
    game->cursorX += 5.0f; // the mouse moved
    driver.frame();
    EXPECT_FALSE(game->padPointing);
}

TEST_F(PadMenuTest, AClicksTheFocusedWidgetAndBIsEachScreensWayBack)
{
    startWith(profilesNamed({"ANNA"}));
    ProfilesScreen* menu = game->profilesScreen;
    press(GAMEPAD_B);
    EXPECT_EQ(driver.current(), menu) << "B does nothing on the main menu";

    // A on NEW PROFILE opens the new profile screen; B there cancels.
    press(GAMEPAD_A);
    ASSERT_EQ(driver.current(), game->newProfileScreen);
    press(GAMEPAD_B);
    ASSERT_EQ(driver.current(), menu);

    // Into the player menu through the list and PLAY SELECTED PROFILE.
    press(GAMEPAD_DPAD_LEFT);
    press(GAMEPAD_DPAD_DOWN);
    ASSERT_EQ(menu->profileList->selected, 0);
    press(GAMEPAD_DPAD_DOWN);
    ASSERT_EQ(buttonUnderCursor(), "PLAY SELECTED PROFILE");
    press(GAMEPAD_A);
    ASSERT_EQ(driver.current(), game->playerScreen);

    // Each screen reached from the player menu and B back from it.
    const struct
    {
        const char* caption; // the player menu's button that opens it
        VLScreen* screen;
    } visits[] = {{"PLAYER SETTINGS", game->settingsScreen}, {"HELP", game->helpScreen}};
    for (const auto& visit : visits)
    {
        for (GUIComponent* widget : game->playerScreen->components)
        {
            VLButton* button = dynamic_cast<VLButton*>(widget);
            if (button && button->caption == visit.caption)
                game->playerScreen->focusByPad(button);
        }
        ASSERT_EQ(buttonUnderCursor(), visit.caption);
        press(GAMEPAD_A);
        ASSERT_EQ(driver.current(), visit.screen) << visit.caption;
        press(GAMEPAD_B);
        ASSERT_EQ(driver.current(), game->playerScreen) << "B back from " << visit.caption;
    }
    // B on the player menu quits to the main menu.
    press(GAMEPAD_B);
    EXPECT_EQ(driver.current(), menu);

    // Back on the main menu the profile just played is selected and the
    // focus starts on PLAY SELECTED PROFILE.
    EXPECT_EQ(buttonUnderCursor(), "PLAY SELECTED PROFILE");
    // The delete question: the focus starts on NO, and B answers NO too.
    press(GAMEPAD_DPAD_UP);
    press(GAMEPAD_DPAD_RIGHT); // from the first row: NEW PROFILE lies nearest
    press(GAMEPAD_DPAD_DOWN);
    ASSERT_EQ(buttonUnderCursor(), "DELETE PROFILE");
    press(GAMEPAD_A);
    ASSERT_EQ(driver.current(), game->deleteProfileScreen);
    EXPECT_EQ(buttonUnderCursor(), "NO");
    press(GAMEPAD_B);
    EXPECT_EQ(driver.current(), menu);
    EXPECT_EQ(game->gameState.profiles.size(), 1u) << "nothing deleted";

    // Credits and best achievements: B is their BACK.
    for (VLScreen* screen : {static_cast<VLScreen*>(game->creatorsScreen),
                             static_cast<VLScreen*>(game->bestAchievementsScreen)})
    {
        menu->onAction(screen == game->creatorsScreen ? "creators" : "best");
        driver.settle();
        ASSERT_EQ(driver.current(), screen);
        press(GAMEPAD_B);
        EXPECT_EQ(driver.current(), menu);
    }
}

TEST_F(PadMenuTest, ThePlayerMenuStartsOnTheStrongestOpenOpponentAndAStartsTheMatch)
{
    StoredState file = profilesNamed({"ANNA"});
    file.profiles[0].bestLevel = 2; // opponents 0 to 3 are open
    PlayerScreen* player = playFirstProfile(file);
    ASSERT_EQ(driver.current(), player);
    EXPECT_EQ(player->opponentList->selected, 3);
    EXPECT_EQ(underCursor(), player->opponentList);
    EXPECT_TRUE(player->playButton->enabled);

    press(GAMEPAD_DPAD_DOWN); // a closed opponent: PLAY! is disabled, A does nothing
    EXPECT_EQ(player->opponentList->selected, 4);
    press(GAMEPAD_A);
    EXPECT_EQ(driver.current(), player);
    press(GAMEPAD_DPAD_UP);
    driver.pressPad(GAMEPAD_A);
    EXPECT_EQ(player->transitionState, VLScreen::fadingOut) << "on its way to the match";
    EXPECT_EQ(player->nextScreen, game->matchScreen);
    EXPECT_EQ(game->gameState.currentLevel, 3);
}

// Back from a match (here the way the settings screen leads back, which is
// the same way in) the opponent just played stays selected, as it does for
// the mouse, so A plays that opponent again, not the strongest one open.
TEST_F(PadMenuTest, BackFromAMatchAPlaysTheSameOpponentAgain)
{
    StoredState file = profilesNamed({"ANNA"});
    file.profiles[0].bestLevel = 0; // opponents 0 and 1 are open
    PlayerScreen* player = playFirstProfile(file);
    ASSERT_EQ(driver.current(), player);
    ASSERT_EQ(player->opponentList->selected, 1) << "no match yet: the strongest open opponent";
    press(GAMEPAD_DPAD_UP);
    driver.pressPad(GAMEPAD_A);
    ASSERT_EQ(player->nextScreen, game->matchScreen);
    ASSERT_EQ(game->gameState.currentLevel, 0);

    game->renderer->currentScreen = game->settingsScreen;
    game->settingsScreen->switchTo(player);
    driver.settle();
    ASSERT_EQ(driver.current(), player);
    EXPECT_EQ(player->opponentList->selected, 0);
    EXPECT_EQ(player->selectedOpponent, 0);
    EXPECT_EQ(underCursor(), player->opponentList);
    driver.pressPad(GAMEPAD_A);
    EXPECT_EQ(player->nextScreen, game->matchScreen);
    EXPECT_EQ(game->gameState.currentLevel, 0) << "the rematch";
}

TEST_F(PadMenuTest, SelectorsStepWithLeftAndRightAndLeaveAtTheirEnds)
{
    startWith(profilesNamed({"ANNA"}));
    game->gameState.setCurrentProfile(game->gameState.profiles[0]);
    game->profilesScreen->switchTo(game->settingsScreen);
    driver.settle();
    SettingsScreen* settings = game->settingsScreen;
    press(GAMEPAD_DPAD_DOWN); // the focus starts on the first selector, SOUND (ON)
    ASSERT_EQ(underCursor(), settings->soundSelector);
    ASSERT_EQ(settings->soundSelector->value, 1);
    press(GAMEPAD_DPAD_RIGHT); // at its end: a new press leaves to the right column
    EXPECT_EQ(settings->soundSelector->value, 1);
    EXPECT_EQ(underCursor(), settings->rotBoundariesSelector);
    press(GAMEPAD_DPAD_RIGHT); // OFF to ON
    EXPECT_EQ(settings->rotBoundariesSelector->value, 1);
    EXPECT_EQ(underCursor(), settings->rotBoundariesSelector);
    EXPECT_TRUE(settings->rotBoundariesSelector->rightHovered == false) << "at the end the arrow is not lit";
    press(GAMEPAD_DPAD_DOWN);
    EXPECT_EQ(underCursor(), settings->rodSelectionSelector);
    press(GAMEPAD_DPAD_LEFT); // AUTO to MANUAL, the pointer on the left arrow
    EXPECT_EQ(settings->rodSelectionSelector->value, 0);
    press(GAMEPAD_B); // BACK TO PLAYER MENU keeps the values
    EXPECT_EQ(driver.current(), game->playerScreen);
    EXPECT_TRUE(game->gameState.profiles[0]->rotBoundaries);
    EXPECT_EQ(game->gameState.profiles[0]->rodSelection, 0);
}

TEST_F(PadMenuTest, ANameWrittenWithTheDPadMakesTheProfile)
{
    startWith(profilesNamed({}));
    press(GAMEPAD_A); // NEW PROFILE
    ASSERT_EQ(driver.current(), game->newProfileScreen);
    VLEditor* editor = game->newProfileScreen->editor;

    const struct
    {
        int button;
        const char* text; // the field after the press
    } steps[] = {
        {GAMEPAD_DPAD_UP, "A"},     // the focus starts on the field: up from an empty place gives A
        {GAMEPAD_DPAD_UP, "B"},
        {GAMEPAD_DPAD_DOWN, "A"},
        {GAMEPAD_DPAD_DOWN, " "},   // A goes round to the space
        {GAMEPAD_DPAD_DOWN, "9"},
        {GAMEPAD_DPAD_RIGHT, "9"},  // fixed; the caret moves on
        {GAMEPAD_DPAD_DOWN, "9 "},  // down from an empty place gives the space
        {GAMEPAD_X, "9"},           // takes it back
        {GAMEPAD_X, ""},
        {GAMEPAD_DPAD_UP, "A"},
        {GAMEPAD_DPAD_RIGHT, "A"},
        {GAMEPAD_DPAD_UP, "AA"},
        {GAMEPAD_DPAD_UP, "AB"},
    };
    for (const auto& step : steps)
    {
        driver.pressPad(step.button);
        EXPECT_EQ(editor->text, step.text) << "after button " << step.button;
    }
    EXPECT_TRUE(editor->focused) << "the caret shows";
    // Start acts as PLAY.
    press(GAMEPAD_START);
    EXPECT_EQ(driver.current(), game->playerScreen);
    ASSERT_EQ(game->gameState.profiles.size(), 1u);
    EXPECT_EQ(game->gameState.profiles[0]->name, "AB");
}

TEST_F(PadMenuTest, StepsSkipNothingAndStayInsideTheField)
{
    startWith(profilesNamed({}));
    press(GAMEPAD_A);
    VLEditor* editor = game->newProfileScreen->editor;
    // Up through the whole set comes back to A.
    std::string seen;
    for (int i = 0; i < 38; ++i)
    {
        driver.pressPad(GAMEPAD_DPAD_UP);
        seen += editor->text;
    }
    EXPECT_EQ(seen, std::string(VLEditor::padCharacters) + "A");
    // Fixed characters never go past the field's width.
    for (int i = 0; i < 40; ++i)
    {
        driver.pressPad(GAMEPAD_DPAD_RIGHT);
        driver.pressPad(GAMEPAD_DPAD_UP);
    }
    EXPECT_LT(game->smallFont->textWidth(editor->text) + VLEditor::caretRoom, VLEditor::editorWidth);
}

// The focus never rests on a disabled button: moving it passes them by, and
// the press that disables the focused one (NEXT PAGE reaching the last page,
// PREVIOUS PAGE the first) hands the focus, and the pointer, to the nearest
// enabled button, EXIT FROM HELP, which A then presses.
TEST_F(PadMenuTest, TheFocusLeavesAButtonThatBecomesDisabled)
{
    HelpScreen* help = openHelp();
    ASSERT_EQ(driver.current(), help);

    const struct
    {
        int button;
        int page;             // the page afterwards
        const char* expected; // the caption under the cursor afterwards
    } steps[] = {
        {GAMEPAD_DPAD_LEFT, 0, "NEXT PAGE"},      // the first press brings the pointer where the focus starts
        {GAMEPAD_DPAD_LEFT, 0, "EXIT FROM HELP"}, // PREVIOUS PAGE is disabled
        {GAMEPAD_DPAD_LEFT, 0, "EXIT FROM HELP"}, // and passed by
        {GAMEPAD_DPAD_RIGHT, 0, "NEXT PAGE"},
        {GAMEPAD_A, 1, "NEXT PAGE"},
        {GAMEPAD_A, 2, "NEXT PAGE"},
        {GAMEPAD_A, 3, "NEXT PAGE"},
        {GAMEPAD_A, 4, "EXIT FROM HELP"},         // the pad's page is the last: NEXT PAGE disabled
        {GAMEPAD_DPAD_RIGHT, 4, "EXIT FROM HELP"}, // and passed by
        {GAMEPAD_DPAD_LEFT, 4, "PREVIOUS PAGE"},
        {GAMEPAD_A, 3, "PREVIOUS PAGE"},
        {GAMEPAD_A, 2, "PREVIOUS PAGE"},
        {GAMEPAD_A, 1, "PREVIOUS PAGE"},
        {GAMEPAD_A, 0, "EXIT FROM HELP"},         // the first page: PREVIOUS PAGE disabled
    };
    for (const auto& step : steps)
    {
        driver.pressPad(step.button);
        driver.frame();
        EXPECT_EQ(help->page, step.page) << "after button " << step.button;
        EXPECT_EQ(buttonUnderCursor(), step.expected) << "after button " << step.button << " to page " << step.page;
        ASSERT_NE(help->padFocus, nullptr);
        EXPECT_TRUE(help->padFocus->padFocusable()) << "the focus rests on an enabled button";
    }
    EXPECT_TRUE(help->exitButton->hovered) << "lit up as under the mouse";
    press(GAMEPAD_A);
    EXPECT_EQ(driver.current(), game->profilesScreen) << "A on EXIT FROM HELP";
}

// A button pressed and let go between two frames counts, once, as a key
// typed on a slow frame does: A clicks NEXT PAGE once, and in the name field
// the D-pad steps the character once and X takes it back once.
TEST_F(PadMenuTest, ButtonsTappedBetweenTwoFramesCountOnce)
{
    HelpScreen* help = openHelp();
    ASSERT_EQ(driver.current(), help);
    for (int page = 1; page <= 2; ++page)
    {
        tapBetweenFrames(GAMEPAD_A);
        EXPECT_EQ(help->page, page);
    }

    press(GAMEPAD_B);
    ASSERT_EQ(driver.current(), game->profilesScreen);
    press(GAMEPAD_A); // NEW PROFILE
    ASSERT_EQ(driver.current(), game->newProfileScreen);
    VLEditor* editor = game->newProfileScreen->editor;
    const struct
    {
        int button;
        const char* text; // the field after the tap and a few frames
    } steps[] = {
        {GAMEPAD_DPAD_UP, "A"},
        {GAMEPAD_DPAD_UP, "B"},
        {GAMEPAD_DPAD_RIGHT, "B"},
        {GAMEPAD_DPAD_DOWN, "B "},
        {GAMEPAD_X, "B"},
    };
    for (const auto& step : steps)
    {
        tapBetweenFrames(step.button);
        EXPECT_EQ(editor->text, step.text) << "after button " << step.button;
    }
}

// The pad alone reaches the fifth page; how it draws is pinned by the
// help's drawing tests.
TEST_F(PadMenuTest, TheHelpHasAPadPageWhileAPadIsPluggedIn)
{
    HelpScreen* help = openHelp();
    ASSERT_EQ(driver.current(), help);
    EXPECT_EQ(help->pageCount, HelpScreen::helpPages + 1);
    // The focus starts on NEXT PAGE: four presses reach the pad's page.
    for (int i = 0; i < 4; ++i)
        press(GAMEPAD_A);
    EXPECT_EQ(help->page, HelpScreen::helpPages);
    EXPECT_FALSE(help->nextButton->enabled);
    // Without the pad the page goes.
    driver.unplugPad();
    driver.frame();
    EXPECT_EQ(help->pageCount, HelpScreen::helpPages);
    EXPECT_EQ(help->page, HelpScreen::helpPages - 1);
}
} // namespace
