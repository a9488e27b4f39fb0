// The new-profile screen reached from the main menu, used by clicks and
// typed keys: empty and taken names refused with their messages and nothing
// saved, a new profile made with the sound settings in force, made current,
// saved byte for byte and followed by the player menu; every visit starts
// with an empty field and no message.
#include "engine/audio/ZESoundSystem.h"
#include "game/app/FoosballGame.h"
#include "game/screens/NewProfileScreen.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/widgets/VLEditor.h"
#include "platform/DInput8.h"
#include "support/MenuFixture.h"
#include "support/StateBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Centres of the widgets, screen pixels.
constexpr int newX = 640, newY = 238;        // the main menu's "NEW PROFILE"
constexpr int fieldX = 575, fieldY = 310;
constexpr int playX = 417, cancelX = 575, buttonY = 356;

const std::string empty = "Profile name cannot be empty.";
const std::string taken = "A profile with this name already exists.";

class NewProfileTest : public MenuFixture
{
protected:
    // Every test starts on the new-profile screen, saves counted from there.
    void atMainMenu() override
    {
        screen = game->newProfileScreen;
        openFromMainMenu();
        driver.savesSince();
    }
    void openFromMainMenu()
    {
        driver.click(newX, newY);
        driver.settle();
        ASSERT_EQ(driver.current(), screen);
    }
    // Clicks the field, types the name and presses "PLAY".
    void enter(const std::string& name)
    {
        driver.click(fieldX, fieldY);
        driver.type(name);
        driver.click(playX, buttonY);
    }

    NewProfileScreen* screen = nullptr;
};

TEST_F(NewProfileTest, RefusedNamesShowTheirMessageAndChangeNothing)
{
    struct Case
    {
        const char* typed;
        bool clickField;      // the field takes keys with or without a click
        const std::string& message;
    };
    const Case cases[] = {
        {"", true, empty},
        {"", false, empty},
        {"ANNA", true, taken},
        {"ANNA", false, taken},
        {"   ", true, taken}, // spaces only: a name, and already one here
    };
    StoredState file;
    file.profiles.push_back(StoredProfile("ANNA"));
    file.profiles.push_back(StoredProfile("   "));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        startWith(file);
        if (c.clickField)
            driver.click(fieldX, fieldY);
        driver.type(c.typed);
        driver.click(playX, buttonY);
        EXPECT_EQ(screen->errorMessage, c.message);
        driver.settle();
        EXPECT_EQ(driver.current(), screen) << "stays";
        EXPECT_EQ(game->gameState.profiles.size(), 2u);
        EXPECT_EQ(game->gameState.currentProfile, nullptr);
        EXPECT_EQ(driver.savesSince(), 0);
        driver.destroy();
    }
}

TEST_F(NewProfileTest, CancelAndAnotherVisitStartAfresh)
{
    StoredState file;
    file.profiles.push_back(StoredProfile("ANNA"));
    startWith(file);
    enter("ANNA");
    EXPECT_EQ(screen->errorMessage, taken);
    driver.click(cancelX, buttonY);
    driver.settle();
    EXPECT_EQ(driver.current(), game->profilesScreen);
    EXPECT_EQ(game->gameState.profiles.size(), 1u);
    openFromMainMenu();
    EXPECT_EQ(screen->editor->text, "");
    EXPECT_EQ(screen->errorMessage, "");
    EXPECT_TRUE(screen->editor->focused) << "the field takes the keys without a click";
    EXPECT_EQ(driver.savesSince(), 0);
}

TEST_F(NewProfileTest, TheFirstProfileIsSavedAsTheFileLayoutSays)
{
    startWith(StoredState());
    enter("AB");
    // Header (sound and music on at 15), one profile "AB" with every
    // default, no achievements.
    EXPECT_EQ(hexOf(driver.stateFile()),
              "01" "0f000000" "01" "0f000000" // sound settings in force
              "01000000"                      // one profile
              "02000000" "4142"               // its name
              "01" "0f000000" "01" "0f000000" // its sound settings
              "01" "00" "08000000" "01000000" // shadows, boundaries, click rotation, rod selection
              "01" "08000000" "08000000" "01" // assisted, sensitivities, rim
              "ffffffff" "00000000" "00000000" // best level, best result, rotation direction
              "00000000");                    // no achievements
    EXPECT_EQ(driver.savesSince(), 1);
}

TEST_F(NewProfileTest, ANewProfileTakesTheSoundSettingsInForceAndBecomesCurrent)
{
    struct Case
    {
        StoredState file;
        std::string name;
    };
    StoredState quiet;
    quiet.sound = false; // the game's sound off before any profile was played
    quiet.soundVolume = 7;
    quiet.music = true;
    quiet.musicVolume = 2;
    StoredState anna;
    anna.profiles.push_back(StoredProfile("ANNA"));
    anna.profiles[0].bestLevel = 4;
    anna.profiles[0].bestResult = 1;
    anna.achievements.push_back({"ANNA", 4, 1});
    const Case cases[] = {
        {quiet, "BOB"},
        {anna, "ANNA 2"},
        {anna, "   "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        startWith(c.file);
        enter(c.name);
        StoredState expected = c.file;
        StoredProfile made(c.name);
        made.sound = c.file.sound;
        made.soundVolume = c.file.soundVolume;
        made.music = c.file.music;
        made.musicVolume = c.file.musicVolume;
        expected.profiles.push_back(made);
        EXPECT_EQ(driver.savesSince(), 1);
        EXPECT_EQ(hexOf(driver.stateFile()), hexOf(expected.bytes()));

        GameState& state = game->gameState;
        ASSERT_NE(state.currentProfile, nullptr);
        EXPECT_EQ(state.currentProfile, state.profiles.back());
        EXPECT_EQ(state.currentProfile->name, c.name);
        EXPECT_FLOAT_EQ(game->soundSystem->masterVolume,
                        (c.file.sound ? 1.0f : 0.0f) * c.file.soundVolume / 15.0f);
        driver.settle();
        EXPECT_EQ(driver.current(), game->playerScreen);
        EXPECT_EQ(driver.savesSince(), 0);
        driver.destroy();
    }
}

TEST_F(NewProfileTest, AMessageGoesAsSoonAsTheNameChanges)
{
    StoredState file;
    file.profiles.push_back(StoredProfile("ANNA"));
    startWith(file);
    driver.click(playX, buttonY);
    EXPECT_EQ(screen->errorMessage, empty);
    // The click on "PLAY" did not leave the field without the keys.
    driver.type("ANN");
    EXPECT_EQ(screen->editor->text, "ANN");
    EXPECT_EQ(screen->errorMessage, "") << "a name typed after the refusal";
    driver.type("A");
    driver.click(playX, buttonY);
    EXPECT_EQ(screen->errorMessage, taken);
    driver.frame();
    EXPECT_EQ(screen->errorMessage, taken) << "stays while the name is the one refused";
    driver.typeKey(DIK_BACK);
    EXPECT_EQ(screen->errorMessage, "") << "a letter taken away changes the name too";
    EXPECT_EQ(driver.savesSince(), 0);
}

TEST_F(NewProfileTest, TypedAtOnceAndEnterMakesTheProfile)
{
    struct Case
    {
        const char* what;
        int enterKey;
    };
    const Case cases[] = {{"Enter", DIK_RETURN}, {"the keypad's Enter", DIK_NUMPADENTER}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        startWith(StoredState());
        driver.type("DORA");
        driver.typeKey(c.enterKey);
        EXPECT_EQ(driver.savesSince(), 1);
        ASSERT_NE(game->gameState.currentProfile, nullptr);
        EXPECT_EQ(game->gameState.currentProfile->name, "DORA");
        // Enter again during the fade-out makes nothing more.
        driver.typeKey(c.enterKey);
        EXPECT_EQ(game->gameState.profiles.size(), 1u);
        EXPECT_EQ(driver.savesSince(), 0);
        driver.settle();
        EXPECT_EQ(driver.current(), game->playerScreen);
        driver.destroy();
    }
}

// A name typed straight after the click on NEW PROFILE: the first letter in
// the very frame of the click, the next while the main menu fades out, one
// while this screen fades in and the last once it is shown. Every letter
// lands, and the name left in the field on the last visit is gone.
TEST_F(NewProfileTest, LettersTypedDuringTheFadesAreKept)
{
    startWith(StoredState());
    driver.type("ZZ");
    driver.click(cancelX, buttonY);
    driver.settle();
    ASSERT_EQ(driver.current(), game->profilesScreen);

    driver.moveTo(newX, newY);
    driver.holdButton(true);
    driver.frame();
    driver.holdButton(false);
    driver.holdKey(DIK_A, true);
    driver.frame();
    driver.holdKey(DIK_A, false);
    ASSERT_EQ(game->profilesScreen->transitionState, VLScreen::fadingOut);
    ASSERT_EQ(game->profilesScreen->nextScreen, screen);
    EXPECT_EQ(screen->editor->text, "A") << "typed in the frame of the click";
    driver.type("N");
    ASSERT_EQ(driver.current(), game->profilesScreen) << "still fading out";
    for (int i = 0; i < 100 && driver.current() != screen; ++i)
        driver.frame();
    ASSERT_EQ(driver.current(), screen);
    driver.type("N");
    ASSERT_EQ(screen->transitionState, VLScreen::fadingIn);
    driver.settle();
    driver.type("A");
    EXPECT_EQ(screen->editor->text, "ANNA");
    EXPECT_TRUE(screen->editor->focused);
    EXPECT_EQ(driver.savesSince(), 0) << "nothing made until PLAY";
    driver.typeKey(DIK_RETURN);
    ASSERT_NE(game->gameState.currentProfile, nullptr);
    EXPECT_EQ(game->gameState.currentProfile->name, "ANNA");
}

TEST_F(NewProfileTest, EnterOnAnEmptyFieldRefusesAsPlayDoes)
{
    startWith(StoredState());
    driver.typeKey(DIK_RETURN);
    EXPECT_EQ(screen->errorMessage, empty);
    EXPECT_EQ(driver.savesSince(), 0);
    driver.settle();
    EXPECT_EQ(driver.current(), screen);
}

TEST_F(NewProfileTest, NoMessageAfterSuccessNorFromAPlayDuringTheFadeOut)
{
    startWith(StoredState());
    driver.click(playX, buttonY);
    EXPECT_EQ(screen->errorMessage, empty);
    enter("CARL");
    EXPECT_EQ(screen->errorMessage, "");
    EXPECT_EQ(driver.savesSince(), 1);
    // A second "PLAY" during the fade-out is not taken: no new message,
    // nothing saved.
    driver.click(playX, buttonY);
    EXPECT_EQ(screen->errorMessage, "");
    EXPECT_EQ(game->gameState.profiles.size(), 1u);
    EXPECT_EQ(driver.savesSince(), 0);
}

StoredState numberedProfiles(int count)
{
    StoredState file;
    for (int i = 0; i < count; ++i)
        file.profiles.push_back(StoredProfile("P" + std::to_string(i)));
    return file;
}

// With ten profiles the one made here is the eleventh; a name typed and
// "PLAY" pressed again while the screen fades out toward the player menu
// make no twelfth and no second save.
TEST_F(NewProfileTest, NoSecondProfileWhileTheScreenFadesOut)
{
    StoredState file = numberedProfiles(10);
    startWith(file);
    enter("ANNA");
    ASSERT_EQ(screen->transitionState, VLScreen::fadingOut);
    enter("BORIS");
    EXPECT_EQ(game->gameState.profiles.size(), 11u);
    EXPECT_EQ(driver.savesSince(), 1);
    file.profiles.push_back(StoredProfile("ANNA"));
    EXPECT_EQ(hexOf(driver.stateFile()), hexOf(file.bytes()));
    ASSERT_NE(game->gameState.currentProfile, nullptr);
    EXPECT_EQ(game->gameState.currentProfile->name, "ANNA");
    driver.settle();
    EXPECT_EQ(driver.current(), game->playerScreen);
}

// The menus make at most 11 profiles: "PLAY" counts them when it acts, so a
// game state that already holds 11 gets no twelfth from this screen, however
// the screen was reached.
TEST_F(NewProfileTest, PlayMakesNoTwelfthProfile)
{
    ASSERT_TRUE(driver.create(numberedProfiles(11).bytes()));
    driver.start();
    game = driver.game;
    screen = game->newProfileScreen;
    game->profilesScreen->switchTo(screen);
    driver.settle();
    ASSERT_EQ(driver.current(), screen);
    driver.savesSince();
    enter("ANNA");
    EXPECT_EQ(game->gameState.profiles.size(), 11u);
    EXPECT_EQ(game->gameState.currentProfile, nullptr);
    EXPECT_EQ(driver.savesSince(), 0);
    driver.settle();
    EXPECT_EQ(driver.current(), screen) << "stays";
}
} // namespace
