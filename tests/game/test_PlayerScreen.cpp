// The player menu under the mouse: the opponents' badges by the profile's
// progress, the summary's level and best achievement, what a press on the
// list selects (record, picture, "PLAY!" or "NOT AVAILABLE YET"), and where
// each button leads with the level of the coming match.
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/match/MatchScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/widgets/GuiSounds.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLList.h"
#include "support/MenuScreenRig.h"
#include "table/ai/Opponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Centres of the list's rows and of the buttons, screen pixels.
int rowY(int row)
{
    return 200 + 27 + 22 * row + 11;
}
constexpr int listX = 200;
constexpr int playX = 500, playY = 455;
constexpr int practiceX = 800, practiceY = 455;
constexpr int helpX = 450, settingsX = 640, quitX = 820, bottomY = 685;

class PlayerScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.create());
        game = rig.game;
        screen = game->playerScreen;
        rig.enter(screen);
        rig.sound.soundsStarted();
    }
    void TearDown() override { rig.destroy(); }

    // Which rows carry the available badge, as a string of A (available) and L (locked).
    std::string badges() const
    {
        std::string marks;
        for (const VLListItem& item : screen->opponentList->items)
            marks += item.badge == &screen->availableIcon ? 'A' : item.badge == &screen->lockedIcon ? 'L' : '?';
        return marks;
    }
    // Wins the match against `level` conceding `goals`, as the match screen records it.
    void win(int level, int goals)
    {
        game->gameState.currentLevel = level;
        game->gameState.recordAchievement(goals);
    }

    MenuScreenRig rig;
    FoosballGame* game = nullptr;
    PlayerScreen* screen = nullptr;
};

TEST_F(PlayerScreenTest, OpponentsOpenOneByOneAsTheProfileWins)
{
    struct Case
    {
        std::vector<std::pair<int, int>> wins; // (level, goals conceded), in order
        const char* badges;
        std::string level;       // drawn with its trailing terminator
        std::string achievement;
    };
    const Case cases[] = {
        {{}, "ALLLLLLL", std::string("1\0", 2), "-"},
        {{{0, 3}}, "AALLLLLL", std::string("2\0", 2), "5-3 against BOB"},
        {{{0, 3}, {1, 4}, {1, 0}, {0, 0}}, "AAALLLLL", std::string("3\0", 2), "5-0 against ROBERT"},
        {{{6, 2}}, "AAAAAAAA", std::string("8\0", 2), "5-2 against SAM"},
        {{{7, 4}}, "AAAAAAAA", std::string("9\0", 2), "5-4 against JOHN THE KING"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.badges);
        *rig.profile = Profile("AB");
        for (const auto& w : c.wins)
            win(w.first, w.second);
        rig.enter(screen); // back from the match
        EXPECT_EQ(badges(), c.badges);
        EXPECT_EQ(screen->levelText(*rig.profile), c.level);
        EXPECT_EQ(screen->bestAchievementText(*rig.profile), c.achievement);
        for (const VLListItem& item : screen->opponentList->items)
            EXPECT_EQ(item.icon, &screen->opponentIcon);
        ASSERT_EQ(screen->opponentList->items.size(), 8u);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(screen->opponentList->items[i].text, game->opponents[i]->name);
        // The opponent of the last match stays selected for a rematch.
        const int played = c.wins.empty() ? -1 : c.wins.back().first;
        EXPECT_EQ(screen->opponentList->selected, played);
        EXPECT_EQ(screen->selectedRecord, played >= 0 ? game->opponents[played] : nullptr);
        EXPECT_EQ(screen->playButton->enabled, played >= 0);
        game->gameState.currentLevel = -1;
    }
}

TEST_F(PlayerScreenTest, PressOnTheListSelectsAnOpponentAndSetsPlay)
{
    win(0, 3); // BOB and ROBERT are open
    rig.enter(screen);
    int playWidth = game->smallFont->textWidth("PLAY!");
    int fontLocked = game->smallFont->textWidth("NOT AVAILABLE YET");
    struct Case
    {
        int y;            // where the list is pressed
        int selected;     // -1: none
        bool enabled;
        const char* caption;
        ZEImage* icon;
        int captionX;
    };
    const Case cases[] = {
        {rowY(1), 1, true, "PLAY!", &screen->availableIcon, 25 + (357 - 25 - playWidth) / 2},
        {rowY(2), 2, false, "NOT AVAILABLE YET", &screen->lockedIcon, 20 + (357 - 20 - fontLocked) / 2},
        {rowY(0), 0, true, "PLAY!", &screen->availableIcon, 25 + (357 - 25 - playWidth) / 2},
        {rowY(7), 7, false, "NOT AVAILABLE YET", &screen->lockedIcon, 20 + (357 - 20 - fontLocked) / 2},
        {rowY(9), -1, false, "PLAY!", nullptr, (357 - playWidth) / 2},  // below the last row
        {rowY(3), 3, false, "NOT AVAILABLE YET", &screen->lockedIcon, 20 + (357 - 20 - fontLocked) / 2},
        {210, -1, false, "PLAY!", nullptr, (357 - playWidth) / 2},      // the header
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.y);
        rig.click(listX, c.y);
        std::vector<unsigned> sounds = rig.sound.soundsStarted();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back(), rig.sound.clickBuffer()) << "the list clicks on every press";
        EXPECT_EQ(screen->selectedOpponent, c.selected);
        if (c.selected >= 0)
        {
            EXPECT_EQ(screen->selectedRecord, game->opponents[c.selected]);
            EXPECT_EQ(screen->selectedPicture, game->opponentPicture(c.selected));
            EXPECT_NE(screen->selectedPicture, nullptr);
        }
        else
        {
            EXPECT_EQ(screen->selectedRecord, nullptr);
            EXPECT_EQ(screen->selectedPicture, nullptr);
        }
        EXPECT_EQ(screen->playButton->enabled, c.enabled);
        EXPECT_EQ(screen->playButton->caption, c.caption);
        EXPECT_EQ(screen->playButton->icon, c.icon);
        EXPECT_EQ(screen->playButton->captionX, c.captionX);
    }
}

TEST_F(PlayerScreenTest, ButtonsLeadToTheirScreensWithTheComingLevel)
{
    win(2, 1); // four opponents open
    struct Case
    {
        const char* name;
        int pressRow;        // row pressed before, -1 none
        int x, y;            // the button
        VLScreen* target;    // null: nothing happens
        int level;           // GameState::currentLevel afterwards
    };
    const Case cases[] = {
        {"play without selection", -1, playX, playY, nullptr, 5},
        {"play an open opponent", 3, playX, playY, game->matchScreen, 3},
        {"play a locked opponent", 4, playX, playY, nullptr, 5},
        {"practice without selection", -1, practiceX, practiceY, game->matchScreen, -1},
        {"practice with a selection", 2, practiceX, practiceY, game->matchScreen, -1},
        {"help", -1, helpX, bottomY, game->helpScreen, 5},
        {"settings", 1, settingsX, bottomY, game->settingsScreen, 5},
        {"quit", -1, quitX, bottomY, game->profilesScreen, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game->gameState.currentLevel = -1; // no match before: nothing selected on entry
        rig.enter(screen);
        game->guiSounds->stopTransition(); // the last case's change
        screen->nextScreen = nullptr;
        game->helpScreen->backScreen = nullptr;
        game->gameState.currentLevel = 5;
        if (c.pressRow >= 0)
            rig.click(listX, rowY(c.pressRow));
        rig.frame(c.x, c.y);
        rig.sound.soundsStarted();
        rig.frame(c.x, c.y, true);
        rig.frame(c.x, c.y, false);
        std::vector<unsigned> sounds = rig.sound.soundsStarted();
        EXPECT_EQ(screen->nextScreen, c.target);
        EXPECT_EQ(game->gameState.currentLevel, c.level);
        if (c.target)
        {
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), rig.sound.clickBuffer()), 1);
            EXPECT_EQ(screen->transitionState, VLScreen::fadingOut);
        }
        else
        {
            EXPECT_TRUE(sounds.empty()) << "a disabled button is silent";
            EXPECT_EQ(screen->transitionState, VLScreen::shown);
        }
        EXPECT_EQ(game->helpScreen->backScreen, c.target == game->helpScreen ? screen : nullptr);
    }
}

TEST_F(PlayerScreenTest, ComingBackSelectsTheOpponentJustPlayedAndShowsTheNewProgress)
{
    rig.click(listX, rowY(0));
    ASSERT_TRUE(screen->playButton->enabled);
    rig.frame(playX, playY);
    rig.frame(playX, playY, true);
    rig.frame(playX, playY, false);
    ASSERT_EQ(screen->nextScreen, game->matchScreen);
    win(game->gameState.currentLevel, 2); // the match screen's part, here by hand

    // The settings screen leads back here; the way in is the same for a match.
    game->settingsScreen->switchTo(screen);
    rig.game->renderer->currentScreen = game->settingsScreen;
    rig.finishFades();
    ASSERT_EQ(rig.current(), screen);
    EXPECT_EQ(badges(), "AALLLLLL");
    // PLAY! at once is the rematch.
    EXPECT_EQ(screen->selectedOpponent, 0);
    EXPECT_EQ(screen->opponentList->selected, 0);
    EXPECT_EQ(screen->selectedRecord, game->opponents[0]);
    EXPECT_NE(screen->selectedPicture, nullptr);
    EXPECT_TRUE(screen->playButton->enabled);
    EXPECT_EQ(screen->playButton->icon, &screen->availableIcon);
    EXPECT_EQ(screen->bestAchievementText(*rig.profile), "5-2 against BOB");
}

TEST_F(PlayerScreenTest, ComingBackSelectsNothingAfterFreePracticeOrWithAnotherProfile)
{
    struct Case
    {
        const char* what;
        int level; // GameState::currentLevel when the screen is entered
        bool otherProfile;
    };
    const Case cases[] = {
        {"after free practice", -1, false},
        {"another profile chosen after a match", 0, true},
        {"an opponent not open to this profile", 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        game->gameState.currentLevel = c.level;
        if (c.otherProfile)
        {
            Profile* other = new Profile("OTHER");
            game->gameState.profiles.push_back(other);
            game->gameState.setCurrentProfile(other);
        }
        rig.enter(screen);
        EXPECT_EQ(screen->selectedOpponent, -1);
        EXPECT_EQ(screen->opponentList->selected, -1);
        EXPECT_FALSE(screen->playButton->enabled);
    }
}
} // namespace
