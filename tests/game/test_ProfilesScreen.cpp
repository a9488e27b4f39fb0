// The main menu as the player uses it, through clicks on its list and
// buttons: which buttons are enabled for how many profiles and which
// selection, where each button leads (help, credits and best achievements
// come back to it), playing a profile, quitting, and deleting a profile
// through the question screen, with "gamestate.dat" compared byte for byte
// after every step that writes it.
#include "engine/audio/ZESoundSystem.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/BestAchievementsScreen.h"
#include "game/screens/CreatorsScreen.h"
#include "game/screens/DeleteProfileScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/NewProfileScreen.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLList.h"
#include "platform/Win32.h"
#include "support/MenuFixture.h"
#include "support/StateBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Centres of the main menu's widgets, screen pixels.
constexpr int rowX = 300;
// Row -2 is the header.
int rowY(int row) { return row == -2 ? 222 + 11 : 222 + 27 + 22 * row + 11; }
// PLAY sits below the list, apart from the column of buttons on the right; a click at this centre
// reaches it only while it is enabled.
constexpr int playX = 500, playY = 536;
constexpr int columnX = 640;
// The six column buttons share columnX and are stacked about 47 to 48 pixels apart, from NEW at
// the top down to QUIT.
constexpr int newY = 238, deleteY = 285, bestY = 332, creatorsY = 380, helpY = 428, quitY = 476;
// The delete question's buttons.
constexpr int yesX = 417, noX = 607, answerY = 416;

// Builds distinct names "P0", "P1", and so on; numbered(3) gives P0, P1 and P2. This is enough to
// reach the profile counts at which the buttons change.
std::vector<std::string> numbered(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("P" + std::to_string(i));
    return names;
}

// Each test loads a state file through startWith, then drives the real main menu with clicks. menu
// points at the live ProfilesScreen and must be refreshed whenever the driver creates a new game.
class MainMenuTest : public MenuFixture
{
protected:
    // Saves are counted from the main menu on.
    void atMainMenu() override
    {
        menu = game->profilesScreen;
        // Reading the count here throws away the saves made while starting up. A later savesSince
        // therefore counts only what the menu itself wrote.
        driver.savesSince();
    }

    // The texts of the list's items in display order, so the tests can compare them with the
    // file's profile order.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> texts;
        for (const VLListItem& item : menu->profileList->items)
            texts.push_back(item.text);
        return texts;
    }

    // "play", "new" and "delete" as enabled now.
    std::string enabledButtons() const
    {
        // Each enabled button adds its name and a space, always in the order play, new, delete.
        // "play delete " means only NEW is disabled, and "" means none is enabled.
        std::string enabled;
        if (menu->playButton->enabled)
            enabled += "play ";
        if (menu->newButton->enabled)
            enabled += "new ";
        if (menu->deleteButton->enabled)
            enabled += "delete ";
        return enabled;
    }

    // Set by atMainMenu. The restart tests also set it by hand after driver.start, because the old
    // screen goes with the old game.
    ProfilesScreen* menu = nullptr;
};

TEST_F(MainMenuTest, ListsTheProfilesInFileOrderEachWithTheIcon)
{
    startWith(profilesNamed({"CARL", "ANNA", "BORIS"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"CARL", "ANNA", "BORIS"}));
    for (const VLListItem& item : menu->profileList->items)
    {
        EXPECT_EQ(item.icon, &menu->profileIcon);
        EXPECT_EQ(item.badge, nullptr);
    }
    // The icon is a 27 by 19 region of the GUI texture, with its corner at (4, 41).
    EXPECT_EQ(menu->profileIcon.left, 4);
    EXPECT_EQ(menu->profileIcon.top, 41);
    EXPECT_EQ(menu->profileIcon.width, 27);
    EXPECT_EQ(menu->profileIcon.height, 19);
    EXPECT_EQ(menu->profileIcon.texture, menu->guiTexture);
    EXPECT_TRUE(menu->framed);
    EXPECT_EQ(menu->title, "MAIN MENU");
}

TEST_F(MainMenuTest, ButtonsFollowTheProfileCountAndTheSelection)
{
    // A press on a row at or beyond the profile count, or on the header (-2), clears the
    // selection. That disables PLAY and DELETE.
    struct Step
    {
        int row;              // row pressed; -2 the header
        const char* enabled;  // afterwards
    };
    struct Case
    {
        int profiles;
        const char* onEntry;
        std::vector<Step> steps;
    };
    // NEW stays enabled up to 10 profiles and is disabled from 11 on. With 2 profiles, rows 2 and
    // 3 both lie past the last profile (index 1), so each of them clears the selection.
    const Case cases[] = {
        {0, "new ", {{0, "new "}, {-2, "new "}}},
        {2, "new ", {{0, "play new delete "}, {-2, "new "}, {1, "play new delete "}, {3, "new "}, {1, "play new delete "}, {2, "new "}}},
        {10, "new ", {{9, "play new delete "}, {10, "new "}}},
        {11, "", {{10, "play delete "}, {-2, ""}}},
        {12, "", {{3, "play delete "}}}, // a file with more than the menus make
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.profiles);
        startWith(profilesNamed(numbered(c.profiles)));
        EXPECT_EQ(enabledButtons(), c.onEntry);
        EXPECT_EQ(menu->profileList->selected, -1);
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(step.row);
            driver.click(rowX, rowY(step.row));
            EXPECT_EQ(enabledButtons(), step.enabled);
        }
        // Selecting rows never writes gamestate.dat. destroy ends the game so that the next case's
        // startWith begins from its own file.
        EXPECT_EQ(driver.savesSince(), 0);
        driver.destroy();
    }
}

TEST_F(MainMenuTest, DisabledButtonsLeadNowhere)
{
    // With 11 profiles NEW is disabled, and nothing is selected, so PLAY and DELETE are disabled
    // as well.
    startWith(profilesNamed(numbered(11)));
    for (int y : {playY, newY, deleteY})
    {
        driver.click(y == playY ? playX : columnX, y);
        // settle lets any fade run out. The menu still being current and shown proves that no
        // press started a switch.
        driver.settle();
        EXPECT_EQ(driver.current(), menu) << y;
        EXPECT_EQ(menu->transitionState, VLScreen::shown) << y;
    }
}

TEST_F(MainMenuTest, EachButtonLeadsToItsScreenAndHelpCreditsAndBestComeBack)
{
    struct Case
    {
        int x, y;
        const char* target;
        bool comesBack; // the target's "back" returns to the main menu
    };
    const Case cases[] = {
        {columnX, newY, "new", false},
        {columnX, bestY, "best", true},
        {columnX, creatorsY, "creators", true},
        {columnX, helpY, "help", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        startWith(profilesNamed({"ANNA"}));
        VLScreen* target = nullptr;
        // back points at the target's backScreen field, if it has one. It is cleared first, so the
        // check below proves that the click set it.
        VLScreen** back = nullptr;
        std::string name = c.target;
        if (name == "new")
            target = game->newProfileScreen;
        if (name == "best")
            target = game->bestAchievementsScreen, back = &game->bestAchievementsScreen->backScreen;
        if (name == "creators")
            target = game->creatorsScreen, back = &game->creatorsScreen->backScreen;
        if (name == "help")
            target = game->helpScreen, back = &game->helpScreen->backScreen;
        if (back)
            *back = nullptr;

        driver.click(c.x, c.y);
        EXPECT_EQ(menu->nextScreen, target);
        if (back)
        {
            // The back link has to be in place when the switch starts, not only once the target is
            // shown.
            EXPECT_EQ(*back, menu) << "set before the switch";
        }
        driver.settle();
        EXPECT_EQ(driver.current(), target);
        if (c.comesBack)
        {
            // Finds the target's button named "back" and clicks its horizontal centre, 16 pixels
            // below its top edge.
            for (GUIComponent* component : target->components)
            {
                VLButton* button = dynamic_cast<VLButton*>(component);
                if (button && button->name == "back")
                    driver.click(button->x + button->width / 2, button->y + 16);
            }
            driver.settle();
            EXPECT_EQ(driver.current(), menu);
            // Coming back from any of these screens leaves no row selected.
            EXPECT_EQ(menu->profileList->selected, -1);
        }
        EXPECT_EQ(driver.savesSince(), 0);
        driver.destroy();
    }
}

TEST_F(MainMenuTest, PlayMakesTheSelectedProfileCurrentWithItsSoundSettings)
{
    // The file's soundVolume of 15 is the scale for the profiles' volumes. The second profile
    // carries its own sound and music settings.
    StoredState file = profilesNamed({"ANNA", "BORIS"});
    file.soundVolume = 15;
    file.profiles[1].sound = true;
    file.profiles[1].soundVolume = 6;
    file.profiles[1].music = false;
    file.profiles[1].musicVolume = 9;
    startWith(file);
    // No profile is current yet, so the master volume starts at full.
    EXPECT_FLOAT_EQ(game->soundSystem->masterVolume, 1.0f);

    // Selects BORIS, then presses PLAY.
    driver.click(rowX, rowY(1));
    driver.click(playX, playY);
    GameState& state = game->gameState;
    ASSERT_EQ(state.currentProfile, state.profiles[1]);
    EXPECT_EQ(state.soundVolume, 6);
    EXPECT_FALSE(state.music);
    EXPECT_EQ(state.musicVolume, 9);
    // The master volume is the profile's volume divided by the file's: 6 / 15 = 0.4.
    EXPECT_FLOAT_EQ(game->soundSystem->masterVolume, 6.0f / 15.0f);
    // The profile has music off, so the music voice's gain falls to zero, even though its music
    // volume is 9.
    EXPECT_NEAR(driver.rig.gainOf(game->musicVoice->slot), 0.0f, 1e-6f);
    driver.settle();
    EXPECT_EQ(driver.current(), game->playerScreen);
    // Playing a profile changes settings in memory only and saves nothing.
    EXPECT_EQ(driver.savesSince(), 0);
}

// The player menu's "QUIT TO MAIN MENU".
constexpr int playerQuitX = 829, playerQuitY = 686;

TEST_F(MainMenuTest, TheProfilePlayedLastIsSelectedAgainAlsoAfterARestart)
{
    const StoredState file = profilesNamed({"ANNA", "BORIS", "CARL"});
    startWith(file);
    EXPECT_EQ(menu->profileList->selected, -1) << "nothing played yet";
    driver.click(rowX, rowY(1));
    driver.click(playX, playY);
    driver.settle();
    ASSERT_EQ(driver.current(), game->playerScreen);
    // The name of the profile just played is kept in its own file, "lastprofile", as the name
    // followed by a single line feed.
    EXPECT_EQ(readFile(driver.scratch.file("lastprofile")), "BORIS\n");
    EXPECT_EQ(driver.savesSince(), 0) << "gamestate.dat is not written for it";
    // gamestate.dat still holds exactly the bytes it was loaded from.
    EXPECT_EQ(hexOf(driver.stateFile()), hexOf(file.bytes()));

    // QUIT TO MAIN MENU on the player screen. Back on the main menu, BORIS (row 1) is selected
    // again, and PLAY and DELETE are enabled.
    driver.click(playerQuitX, playerQuitY);
    driver.settle();
    ASSERT_EQ(driver.current(), menu);
    EXPECT_EQ(menu->profileList->selected, 1);
    EXPECT_EQ(enabledButtons(), "play new delete ");

    // A restart reads the name from its file.
    const std::string remembered = readFile(driver.scratch.file("lastprofile"));
    // The game is destroyed and created again from the same state bytes. The remembered file is
    // written again after create and before start, which is where it is read.
    driver.destroy();
    ASSERT_TRUE(driver.create(file.bytes()));
    driver.scratch.writeText("lastprofile", remembered);
    driver.start();
    // A new game object means new screens, so both pointers are taken again.
    game = driver.game;
    menu = game->profilesScreen;
    ASSERT_EQ(driver.current(), menu);
    EXPECT_EQ(menu->profileList->selected, 1);
    EXPECT_EQ(enabledButtons(), "play new delete ");
    // PLAY with no click first plays the remembered profile.
    driver.click(playX, playY);
    ASSERT_NE(game->gameState.currentProfile, nullptr);
    EXPECT_EQ(game->gameState.currentProfile->name, "BORIS") << "PLAY at once plays it";
}

TEST_F(MainMenuTest, AMissingOrDamagedFileOfTheLastProfileSelectsNothing)
{
    struct Case
    {
        const char* what;
        bool present;
        std::string bytes;
        int selected;
    };
    // Only one line holding exactly a profile's name, in the same letter case and ended by a line
    // feed, selects that profile. "CARL\n" selects row 2. Every other form selects nothing.
    const Case cases[] = {
        {"the name and a line feed", true, "CARL\n", 2},
        {"no file", false, "", -1},
        {"no line feed", true, "CARL", -1},
        {"two lines", true, "CARL\nANNA\n", -1},
        {"only a line feed", true, "\n", -1},
        {"another letter case", true, "carl\n", -1},
        {"a profile that is gone", true, "DAVE\n", -1},
        {"far too long", true, std::string(300, 'A') + "\n", -1},
    };
    const StoredState file = profilesNamed({"ANNA", "BORIS", "CARL"});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(driver.create(file.bytes()));
        if (c.present)
            driver.scratch.writeText("lastprofile", c.bytes);
        driver.start();
        game = driver.game;
        menu = game->profilesScreen;
        EXPECT_EQ(menu->profileList->selected, c.selected);
        EXPECT_EQ(enabledButtons(), c.selected >= 0 ? "play new delete " : "new ");
        // A missing or unmatched name produces no error log entry.
        EXPECT_EQ(driver.scratch.errorLog(), "") << "no selection is no failure";
        driver.destroy();
    }
}

TEST_F(MainMenuTest, QuitSavesOnceAndEndsWithoutAFade)
{
    // Non-default sound settings, a best result and one achievement make the saved bytes depend on
    // more than the names.
    StoredState file = profilesNamed({"ANNA", "BORIS"});
    file.sound = false;
    file.soundVolume = 4;
    file.profiles[0].bestLevel = 3;
    file.profiles[0].bestResult = 2;
    file.achievements.push_back({"ANNA", 3, 2});
    startWith(file);

    driver.click(columnX, quitY);
    // QUIT writes gamestate.dat exactly once.
    EXPECT_EQ(driver.savesSince(), 1);
    // The saved bytes equal the bytes loaded, so every field survives a load followed by a save.
    EXPECT_EQ(hexOf(driver.stateFile()), hexOf(file.bytes()));
    EXPECT_EQ(menu->transitionState, VLScreen::shown) << "no fade";
    // QUIT posts WM_QUIT with exit code 0 to this thread's queue. Taking it out and then finding
    // the queue empty shows that it was posted only once.
    MSG message = {};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, (UINT)WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "posted once";
}

TEST_F(MainMenuTest, DeletingAsksFirstAndOnlyYesDeletesAndSaves)
{
    struct Case
    {
        int row;
        bool yes;
        std::vector<std::string> left;
    };
    // Deleting row 0, 1 or 2 each removes just that name. Answering no keeps all three profiles.
    const Case cases[] = {
        {1, true, {"ANNA", "CARL"}}, // the middle one: the others keep their order
        {0, true, {"BORIS", "CARL"}},
        {2, true, {"ANNA", "BORIS"}},
        {1, false, {"ANNA", "BORIS", "CARL"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.row) + (c.yes ? " yes" : " no"));
        StoredState file = profilesNamed({"ANNA", "BORIS", "CARL"});
        file.achievements.push_back({"BORIS", 1, 0});
        startWith(file);
        // The name is read before the delete, because the question must show the name of the row
        // that was selected.
        const std::string name = rows()[c.row];

        driver.click(rowX, rowY(c.row));
        driver.click(columnX, deleteY);
        driver.settle();
        ASSERT_EQ(driver.current(), game->deleteProfileScreen);
        EXPECT_EQ(game->deleteProfileScreen->profileName, name);
        EXPECT_EQ(game->deleteProfileScreen->question(),
                  "ARE YOU SURE YOU WANT TO DELETE THE PROFILE [" + name + "]?");

        driver.click(c.yes ? yesX : noX, answerY);
        // The expected file holds the remaining profiles and keeps BORIS's achievement even when
        // BORIS is deleted.
        StoredState expected = profilesNamed(c.left);
        expected.achievements = file.achievements; // they name the profile as text only
        if (c.yes)
        {
            EXPECT_EQ(driver.savesSince(), 1);
            EXPECT_EQ(hexOf(driver.stateFile()), hexOf(expected.bytes()));
            // The list is rebuilt as soon as YES is pressed, before the fade back to the main
            // menu.
            EXPECT_EQ(rows(), c.left) << "rebuilt at once";
        }
        else
        {
            EXPECT_EQ(driver.savesSince(), 0);
        }
        driver.settle();
        EXPECT_EQ(driver.current(), menu);
        EXPECT_EQ(rows(), c.left);
        // After either answer, nothing is selected on the main menu, so NEW is the only enabled
        // button.
        EXPECT_EQ(menu->profileList->selected, -1);
        EXPECT_EQ(enabledButtons(), "new ");
        driver.destroy();
    }
}

TEST_F(MainMenuTest, EleventhProfileGoneMakesRoomForANewOne)
{
    // Eleven profiles disable every button until a row is selected.
    startWith(profilesNamed(numbered(11)));
    EXPECT_EQ(enabledButtons(), "");
    driver.click(rowX, rowY(4));
    driver.click(columnX, deleteY);
    driver.settle();
    driver.click(yesX, answerY);
    driver.settle();
    // Deleting one profile leaves 10, and NEW becomes enabled again.
    EXPECT_EQ(menu->profileList->items.size(), 10u);
    EXPECT_EQ(enabledButtons(), "new ");
}

// The main menu's list keeps taking presses while the menu fades out toward
// the question, and the question's buttons while it fades back: whatever
// happens to the selection meanwhile, "YES" deletes the profile it named,
// once.
TEST_F(MainMenuTest, YesDeletesTheProfileTheQuestionNamed)
{
    struct Case
    {
        const char* what;
        int pressDuringFade; // row pressed while the menu fades out; -2 the header, -3 none
        int yesPresses;
    };
    // Row 2 picks CARL and the header clears the selection. The third case presses YES a second
    // time while the question fades out. Every case must still delete only BORIS, with one save.
    const Case cases[] = {
        {"another row selected during the fade", 2, 1},
        {"selection cleared during the fade", -2, 1},
        {"YES pressed again during its own fade-out", -3, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        startWith(profilesNamed({"ANNA", "BORIS", "CARL"}));
        driver.click(rowX, rowY(1));
        driver.click(columnX, deleteY);
        // The menu is still current right after DELETE, so this press lands on its list during the
        // fade.
        if (c.pressDuringFade != -3)
        {
            ASSERT_EQ(driver.current(), menu) << "still fading out";
            driver.click(rowX, rowY(c.pressDuringFade));
        }
        driver.settle();
        ASSERT_EQ(driver.current(), game->deleteProfileScreen);
        EXPECT_EQ(game->deleteProfileScreen->profileName, "BORIS");
        for (int i = 0; i < c.yesPresses; ++i)
            driver.click(yesX, answerY);
        EXPECT_EQ(driver.savesSince(), 1);
        // One save, with BORIS gone and ANNA and CARL in their order.
        EXPECT_EQ(hexOf(driver.stateFile()), hexOf(profilesNamed({"ANNA", "CARL"}).bytes()));
        driver.settle();
        EXPECT_EQ(rows(), (std::vector<std::string>{"ANNA", "CARL"}));
        driver.destroy();
    }
}

// A file can hold two profiles of one name. The question stands for the
// profile selected when DELETE was pressed, not for its name: "YES" deletes
// that one, once, whatever is selected meanwhile. The three ANNAs here differ
// in their best level.
TEST_F(MainMenuTest, RepeatedNamesDeleteTheProfileSelectedForTheQuestion)
{
    struct Case
    {
        const char* what;
        int row;             // selected when DELETE is pressed
        int pressDuringFade; // row pressed while the menu fades out; -3 none
        int yesPresses;
        std::vector<int> leftLevels;
    };
    // The best levels 0, 1 and 2 mark the three ANNAs. The levels left show which one was deleted:
    // removing row 1 leaves {0, 2}.
    const Case cases[] = {
        {"the second", 1, -3, 1, {0, 2}},
        {"the third", 2, -3, 1, {0, 1}},
        {"the second, YES pressed again during the fade-out", 1, -3, 2, {0, 2}},
        {"the second, the first selected during the fade", 1, 0, 1, {0, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StoredState file = profilesNamed({"ANNA", "ANNA", "ANNA"});
        for (int i = 0; i < 3; ++i)
            file.profiles[i].bestLevel = i;
        startWith(file);
        driver.click(rowX, rowY(c.row));
        driver.click(columnX, deleteY);
        if (c.pressDuringFade != -3)
            driver.click(rowX, rowY(c.pressDuringFade));
        driver.settle();
        ASSERT_EQ(driver.current(), game->deleteProfileScreen);
        EXPECT_EQ(game->deleteProfileScreen->profileName, "ANNA");
        for (int i = 0; i < c.yesPresses; ++i)
            driver.click(yesX, answerY);
        // The expected file is built from default profiles that carry only the surviving best
        // levels, and compared byte for byte.
        StoredState expected;
        for (int level : c.leftLevels)
        {
            expected.profiles.push_back(StoredProfile("ANNA"));
            expected.profiles.back().bestLevel = level;
        }
        EXPECT_EQ(driver.savesSince(), 1);
        EXPECT_EQ(hexOf(driver.stateFile()), hexOf(expected.bytes()));
        driver.settle();
        EXPECT_EQ(rows(), (std::vector<std::string>{"ANNA", "ANNA"}));
        driver.destroy();
    }
}

// One answer deletes at most the one profile asked about, even when "yes"
// reaches the question twice.
TEST_F(MainMenuTest, TheQuestionDeletesItsProfileOnlyOnce)
{
    // Row 1 is the second ANNA. It shares its name with row 0, so only the pointers tell which
    // profile went.
    startWith(profilesNamed({"ANNA", "ANNA", "BORIS"}));
    driver.click(rowX, rowY(1));
    driver.click(columnX, deleteY);
    driver.settle();
    ASSERT_EQ(driver.current(), game->deleteProfileScreen);
    Profile* first = game->gameState.profiles[0];
    Profile* third = game->gameState.profiles[2];
    // Calling onAction directly twice, with no fade in between, still removes only the profile
    // asked about. The first ANNA and BORIS remain, compared by pointer, after a single save.
    game->deleteProfileScreen->onAction("yes");
    game->deleteProfileScreen->onAction("yes");
    EXPECT_EQ(game->gameState.profiles, (std::vector<Profile*>{first, third}));
    EXPECT_EQ(driver.savesSince(), 1);
}

TEST_F(MainMenuTest, DeletingTheCurrentProfileLeavesNoCurrentProfile)
{
    struct Case
    {
        int current; // index of the profile played before, among ANNA and BORIS
        int deleted;
        bool currentLeft;
    };
    // Deleting the current profile leaves none current. Deleting ANNA while BORIS is current keeps
    // BORIS current.
    const Case cases[] = {{0, 0, false}, {1, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.current) + " " + std::to_string(c.deleted));
        startWith(profilesNamed({"ANNA", "BORIS"}));
        GameState& state = game->gameState;
        Profile* played = state.profiles[c.current];
        const std::string playedName = played->name;
        // Makes the profile current directly, without going through PLAY.
        state.setCurrentProfile(played); // as a match played before left it
        driver.click(rowX, rowY(c.deleted));
        driver.click(columnX, deleteY);
        driver.settle();
        driver.click(yesX, answerY);
        if (c.currentLeft)
        {
            ASSERT_NE(state.currentProfile, nullptr);
            EXPECT_EQ(state.currentProfile->name, playedName);
        }
        else
        {
            EXPECT_EQ(state.currentProfile, nullptr);
        }
        driver.destroy();
    }
}

// The file of the profile played last names a profile that is there: when
// that one is deleted it names none, and a restart selects nothing. Deleting
// another profile, or one of two of that name, leaves it.
TEST_F(MainMenuTest, DeletingTheProfilePlayedLastForgetsItInItsFileToo)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> names;
        int deleted;
        std::string fileAfter;
        int selectedAfterRestart;
    };
    // With "BORIS\n" remembered, row 1 is selected at start. Deleting that BORIS empties the file.
    // Deleting ANNA leaves BORIS at row 0. Deleting one of two BORISes leaves the other at row 1.
    const Case cases[] = {
        {"the profile played last", {"ANNA", "BORIS", "CARL"}, 1, "", -1},
        {"another profile", {"ANNA", "BORIS", "CARL"}, 0, "BORIS\n", 0},
        {"one of two of that name", {"ANNA", "BORIS", "BORIS"}, 1, "BORIS\n", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const StoredState file = profilesNamed(c.names);
        ASSERT_TRUE(driver.create(file.bytes()));
        // Written before start so that the menu opens with row 1 selected.
        driver.scratch.writeText("lastprofile", "BORIS\n");
        driver.start();
        game = driver.game;
        menu = game->profilesScreen;
        ASSERT_EQ(menu->profileList->selected, 1);

        driver.click(rowX, rowY(c.deleted));
        driver.click(columnX, deleteY);
        driver.settle();
        ASSERT_EQ(driver.current(), game->deleteProfileScreen);
        driver.click(yesX, answerY);
        driver.settle();
        EXPECT_EQ(readFile(driver.scratch.file("lastprofile")), c.fileAfter);
        // The in-memory name follows the file: empty once the remembered profile is deleted,
        // otherwise BORIS.
        EXPECT_EQ(game->gameState.lastProfileName, c.fileAfter.empty() ? "" : "BORIS");
        EXPECT_EQ(driver.scratch.errorLog(), "");

        // The restart uses the state exactly as the delete saved it, together with the lastprofile
        // file's content after the delete.
        const std::string saved = driver.stateFile();
        driver.destroy();
        ASSERT_TRUE(driver.create(saved));
        driver.scratch.writeText("lastprofile", c.fileAfter);
        driver.start();
        game = driver.game;
        menu = game->profilesScreen;
        EXPECT_EQ(menu->profileList->selected, c.selectedAfterRestart);
        driver.destroy();
    }
}
} // namespace
