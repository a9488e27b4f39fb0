// The help, credits, best achievements and winner screens driven as the
// player drives them: the cursor and the left button through the current
// screen's update, screen changes run out frame by frame. The help pages turn
// only while there is a page to turn to and stay as they were between visits;
// every screen opened from several places returns to whichever opened it; the
// achievements' pictures are taken afresh at every visit; CONTINUE after the
// last win leads to the player menu.
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/BestAchievementsScreen.h"
#include "game/screens/CreatorsScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/WinnerScreen.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "support/MenuSoundRig.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
// A menu screen that opens the others, as the main menu and the player menu do.
class OpenerScreen : public VLScreen
{
public:
    explicit OpenerScreen(FoosballGame* game) : VLScreen(game->renderer, game) { framed = true; }
};

class ReturningScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.create());
        game = rig.game;
        game->renderer->resources = rig.cache; // no device: pictures are empty cells
        game->smallFont = new VLFontSmall(nullptr); // widths only
        game->bigFont = new VLFontBig(nullptr);
        mainMenu = new OpenerScreen(game);
        playerMenu = new OpenerScreen(game);
        help = new HelpScreen(game->renderer, game);
        creators = new CreatorsScreen(game->renderer, game);
        best = new BestAchievementsScreen(game->renderer, game);
        winner = new WinnerScreen(game->renderer, game);
        game->renderer->currentScreen = mainMenu;
    }
    void TearDown() override
    {
        game->renderer->currentScreen = nullptr;
        for (VLScreen* screen : std::vector<VLScreen*>{mainMenu, playerMenu, help, creators, best, winner})
            delete screen;
        // The player menu a test may set and the fonts are the game's.
        rig.destroy();
    }

    VLScreen* current() const { return static_cast<VLScreen*>(game->renderer->currentScreen); }

    // One frame as the application runs it, with the cursor at (x, y).
    void frame(int x, int y, bool down, float dt = 0.02f)
    {
        game->renderer->cursorX = (float)x;
        game->renderer->cursorY = (float)y;
        game->input->mouseState.rgbButtons[0] = down ? 0x80 : 0;
        current()->update(dt);
    }
    // A click of the left button at (x, y) on the current screen.
    void click(int x, int y)
    {
        frame(x, y, false);
        frame(x, y, true);
        frame(x, y, false);
    }
    // Clicks the middle of a button of the current screen.
    void click(const VLButton* button) { click(button->x + button->width / 2, button->y + 16); }
    // Frames until no screen fades any more (a change takes 0.8 s out and 0.8 s in).
    void settle()
    {
        for (int i = 0; i < 10 && current()->transitionState != VLScreen::shown; ++i)
            frame(0, 0, false, 0.3f);
    }
    // How an opener opens a screen: it becomes the back screen, then the switch.
    void open(VLScreen* opener, ReturningScreen* target)
    {
        ASSERT_EQ(current(), opener);
        target->backScreen = opener;
        opener->switchTo(target);
        settle();
        ASSERT_EQ(current(), target);
    }
    VLButton* buttonNamed(VLScreen* screen, const std::string& name) const
    {
        for (GUIComponent* component : screen->components)
            if (VLButton* button = dynamic_cast<VLButton*>(component); button && button->name == name)
                return button;
        return nullptr;
    }
    void addAchievement(const std::string& profile, int level, int result)
    {
        game->gameState.achievements.push_back(new Achievement(profile, level, result));
    }

    MenuSoundRig rig;
    FoosballGame* game = nullptr;
    OpenerScreen* mainMenu = nullptr;
    OpenerScreen* playerMenu = nullptr;
    HelpScreen* help = nullptr;
    CreatorsScreen* creators = nullptr;
    BestAchievementsScreen* best = nullptr;
    WinnerScreen* winner = nullptr;
};

TEST_F(ReturningScreensTest, HelpButtonsStandWhereTheyArePlacedWithTheirCaptions)
{
    struct Case
    {
        const char* name;
        const char* caption;
        int x, y, width;
    };
    const Case cases[] = {
        {"previous", "PREVIOUS PAGE", 30, 630, 150},
        {"back", "EXIT FROM HELP", 437, 630, 150},
        {"next", "NEXT PAGE", 844, 630, 150},
    };
    ASSERT_EQ(help->components.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        VLButton* button = static_cast<VLButton*>(help->components[i]);
        EXPECT_EQ(button->name, c.name);
        EXPECT_EQ(button->caption, c.caption);
        EXPECT_EQ(button->x, c.x);
        EXPECT_EQ(button->y, c.y);
        EXPECT_EQ(button->width, c.width);
    }
    EXPECT_EQ(help->previousButton, help->components[0]);
    EXPECT_EQ(help->nextButton, help->components[2]);
    EXPECT_TRUE(help->framed);
    EXPECT_EQ(help->title, "HELP");
    EXPECT_EQ(help->lineWidths, std::vector<int>(30, 964));
}

TEST_F(ReturningScreensTest, HelpPagesTurnOnlyWhileThereIsAPageToTurnTo)
{
    open(mainMenu, help);
    struct Step
    {
        const char* press; // a button clicked, or an action arriving directly
        bool direct;
        int page;
        bool previousEnabled, nextEnabled;
    };
    const Step steps[] = {
        {"", false, 0, false, true}, // first visit: page 1 of 4
        {"previous", false, 0, false, true}, // disabled: the click does nothing
        {"previous", true, 0, false, true},  // the action arriving anyway changes nothing
        {"next", false, 1, true, true},
        {"next", false, 2, true, true},
        {"next", false, 3, true, false},
        {"next", false, 3, true, false}, // disabled on the last page
        {"next", true, 3, true, false},
        {"previous", false, 2, true, true}, // three times back to the first page
        {"previous", false, 1, true, true},
        {"previous", false, 0, false, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " " + s.press);
        if (s.direct)
            help->onAction(s.press);
        else if (*s.press)
            click(buttonNamed(help, s.press));
        EXPECT_EQ(current(), help);
        EXPECT_EQ(help->page, s.page);
        EXPECT_EQ(help->previousButton->enabled, s.previousEnabled);
        EXPECT_EQ(help->nextButton->enabled, s.nextEnabled);
        EXPECT_NE(HelpScreen::pageText(help->page), nullptr);
    }
    EXPECT_EQ(HelpScreen::pageText(-1), nullptr);
    EXPECT_EQ(HelpScreen::pageText(4), nullptr);
}

TEST_F(ReturningScreensTest, HelpKeepsItsPageAndReturnsToWhicheverScreenOpenedIt)
{
    // Opened from the player menu, left on page 3.
    mainMenu->switchTo(playerMenu);
    settle();
    open(playerMenu, help);
    click(help->nextButton);
    click(help->nextButton);
    click(buttonNamed(help, "back"));
    settle();
    EXPECT_EQ(current(), playerMenu);

    // Opened later from the main menu: page 3 with its buttons as they were,
    // and EXIT FROM HELP now leads to the main menu.
    playerMenu->switchTo(mainMenu);
    settle();
    open(mainMenu, help);
    EXPECT_EQ(help->page, 2);
    EXPECT_TRUE(help->previousButton->enabled);
    EXPECT_TRUE(help->nextButton->enabled);
    click(buttonNamed(help, "back"));
    settle();
    EXPECT_EQ(current(), mainMenu);
}

TEST_F(ReturningScreensTest, BackButtonsReturnToTheOpener)
{
    struct Case
    {
        const char* name;
        ReturningScreen* screen;
        int x, y, width; // the BACK button
        const char* caption;
        const char* title;
    };
    const Case cases[] = {
        {"help", help, 437, 630, 150, "EXIT FROM HELP", "HELP"},
        {"credits", creators, 20, 380, 120, "BACK", "CREATORS"},
        {"best achievements", best, 452, 550, 120, "BACK", "BEST ACHIEVEMENTS"},
    };
    for (const Case& c : cases)
    {
        for (OpenerScreen* opener : {mainMenu, playerMenu})
        {
            SCOPED_TRACE(std::string(c.name) + (opener == mainMenu ? " from the main menu" : " from the player menu"));
            if (current() != opener)
            {
                current()->switchTo(opener);
                settle();
            }
            open(opener, c.screen);
            VLButton* back = buttonNamed(c.screen, "back");
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->x, c.x);
            EXPECT_EQ(back->y, c.y);
            EXPECT_EQ(back->width, c.width);
            EXPECT_EQ(back->caption, c.caption);
            EXPECT_EQ(c.screen->title, c.title);
            EXPECT_TRUE(c.screen->framed);

            c.screen->onAction("play"); // not this screen's word
            EXPECT_EQ(c.screen->transitionState, VLScreen::shown);
            click(back);
            EXPECT_EQ(c.screen->nextScreen, opener);
            settle();
            EXPECT_EQ(current(), opener);
        }
    }
}

TEST_F(ReturningScreensTest, BackWithoutAnOpenerStaysOnTheScreen)
{
    game->renderer->currentScreen = creators;
    click(buttonNamed(creators, "back"));
    frame(0, 0, false, 1.0f);
    EXPECT_EQ(current(), creators);
    EXPECT_EQ(creators->transitionState, VLScreen::shown) << "no fade into nothing";
}

TEST_F(ReturningScreensTest, AchievementPicturesAreTakenAtEveryVisitSoANewWinShowsAtItsRank)
{
    // Ten achievements, best first, as the game ranks them.
    const int levels[] = {7, 6, 5, 5, 4, 3, 2, 2, 1, 0};
    const int results[] = {1, 0, 0, 3, 2, 4, 0, 2, 1, 4};
    for (size_t i = 0; i < std::size(levels); ++i)
        addAchievement("P" + std::to_string(i), levels[i], results[i]);
    open(mainMenu, best);
    ASSERT_EQ(best->rowPictures.size(), 10u);
    for (size_t i = 0; i < std::size(levels); ++i)
    {
        EXPECT_EQ(best->rowPictures[i], game->opponentPicture(levels[i])) << "row " << i;
        EXPECT_NE(best->rowPictures[i], nullptr);
    }
    EXPECT_EQ(best->shownRows(), 10);
    click(buttonNamed(best, "back"));
    settle();

    // A match won in between: a profile beats roster entry 3 conceding 1 goal.
    Profile* anna = new Profile("ANNA");
    game->gameState.profiles.push_back(anna);
    game->gameState.setCurrentProfile(anna);
    game->gameState.currentLevel = 3;
    game->gameState.recordAchievement(1);
    game->gameState.currentLevel = -1;

    open(mainMenu, best);
    const std::vector<Achievement*>& list = game->gameState.achievements;
    ASSERT_EQ(list.size(), 10u);
    ASSERT_EQ(best->rowPictures.size(), 10u);
    EXPECT_EQ(list[5]->profileName, "ANNA") << "ranked after the level 4 win, before the level 3 one";
    EXPECT_EQ(best->rowPictures[5], game->opponentPicture(3));
    EXPECT_EQ(best->rowPictures[6], game->opponentPicture(3)) << "the older level 3 win moved down";
    EXPECT_EQ(best->rowPictures[9], game->opponentPicture(1)) << "the level 0 win fell off the list";
}

TEST_F(ReturningScreensTest, AchievementTableShowsAtMostTenRows)
{
    struct Case
    {
        int stored; // achievements in the list (a file may hold more than ten)
        int shown;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {10, 10}, {12, 10}};
    for (const Case& c : cases)
    {
        game->gameState.clear();
        for (int i = 0; i < c.stored; ++i)
            addAchievement("P", 7 - i % 8, 0);
        EXPECT_EQ(best->shownRows(), c.shown) << c.stored;
    }
}

TEST_F(ReturningScreensTest, ContinueAfterTheLastWinLeadsToThePlayerMenu)
{
    game->playerScreen = new PlayerScreen(game->renderer, game);
    EXPECT_FALSE(winner->framed);
    ASSERT_EQ(winner->components.size(), 1u);
    VLButton* button = static_cast<VLButton*>(winner->components[0]);
    EXPECT_EQ(button->name, "continue");
    EXPECT_EQ(button->caption, "CONTINUE");
    EXPECT_EQ(button->x, 450);
    EXPECT_EQ(button->y, 720);
    EXPECT_EQ(button->width, 124);

    // Whichever screen led here, CONTINUE goes to the player menu.
    for (VLScreen* before : std::vector<VLScreen*>{mainMenu, playerMenu})
    {
        game->renderer->currentScreen = before;
        before->switchTo(winner);
        settle();
        ASSERT_EQ(current(), winner);
        winner->onAction("back"); // not this screen's word
        EXPECT_EQ(winner->transitionState, VLScreen::shown);
        click(button);
        settle();
        EXPECT_EQ(current(), game->playerScreen);
    }
}
} // namespace
