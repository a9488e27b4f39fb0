// The settings screen under the mouse: the profile's values shown on entry,
// the arrows' ends, the sound and music heard at once, the shadows choice
// only with shader model 3.0, and what leaving stores: the profile, the sound
// settings in force and "gamestate.dat", byte for byte.
#include "engine/audio/ZESoundSystem.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/widgets/VLSelector.h"
#include "support/MenuScreenRig.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace
{
// Holds a stored file's bytes, so a mismatch in the comparison shows which byte differs.
typedef std::vector<unsigned char> Bytes;

// The number options carry the terminator that the fonts draw as a blank.
std::string number(int n)
{
    // The terminator is appended as a one-character string, because a "\0" literal would add
    // nothing; number(15) is the three characters '1', '5', '\0', matching a volume option
    // exactly.
    return std::to_string(n) + std::string(1, '\0');
}

// Each test starts on the game's own settings screen, entered with the rig's profile "AB", whose
// name reappears as the bytes 'A', 'B' in the stored file.
class SettingsScreenTest : public ::testing::Test
{
protected:
    // The default runs with shader model 3.0; the subclass without it calls the overload with
    // false.
    void SetUp() override { SetUp(true); }
    void SetUp(bool shaderModel3)
    {
        ASSERT_TRUE(rig.create("AB", shaderModel3));
        game = rig.game;
        screen = game->settingsScreen;
        rig.enter(screen);
        // Drains the record of started sounds, so later checks see only the sounds of the test's
        // own presses.
        rig.sound.soundsStarted();
    }
    void TearDown() override { rig.destroy(); }

    // A press on the selector's left or right arrow.
    void pressLeft(VLSelector* s) { rig.click(s->x + 10, s->y + 16); }
    // Aims 10 px inside the right edge and 16 px down, the middle of the 32-px-high selector; for
    // the sound selector at x 320, width 100, that is x 410.
    void pressRight(VLSelector* s) { rig.click(s->x + s->width - 10, s->y + 16); }
    // "BACK TO PLAYER MENU".
    void leave() { rig.click(420, 625); }

    // Plays a looping sound on a voice of its own, as loadResources starts the music.
    void startMusic()
    {
        ZESoundHandle* music = rig.sound.cache->getSound(L"roll.wav");
        ASSERT_NE(music, nullptr);
        // The voice goes into game->musicVoice, which the screen's music settings act on and
        // musicGain() reads back.
        game->musicVoice = game->soundSystem->createVoice(ZEVector3{0.0f, 0.0f, 0.0f});
        ASSERT_NE(game->musicVoice, nullptr);
        // It starts at FoosballGame::musicGain; the expectations below take full music volume as a
        // gain of 0.6.
        game->soundSystem->play(game->musicVoice, music, false, FoosballGame::musicGain, true);
    }
    // Reads the gain the rig records for the music voice's slot, which is what is actually
    // applied, not what the profile holds.
    float musicGain() const { return rig.sound.gainOf(game->musicVoice->slot); }

    MenuScreenRig rig;
    FoosballGame* game = nullptr;
    SettingsScreen* screen = nullptr;
};

// Thirteen selectors and the way back, each in its column at its height.
TEST_F(SettingsScreenTest, ThirteenSelectorsInTwoColumnsThenTheWayBack)
{
    struct Case
    {
        VLSelector* selector;
        const char* name;
        int x, y, width;
        size_t options;
    };
    // The left column stands at x 320 and the right at 820, rows mostly 45 px apart; volumes have
    // 16 options (0 to 15), sensitivities and click speed 15 (1 to 15).
    const Case cases[] = {
        {screen->soundSelector, "sound", 320, 180, 100, 2},
        {screen->soundVolumeSelector, "soundVolume", 320, 225, 100, 16},
        {screen->musicSelector, "music", 320, 270, 100, 2},
        {screen->musicVolumeSelector, "musicVolume", 320, 315, 100, 16},
        {screen->shadowsSelector, "shadows", 320, 405, 100, 2},
        {screen->rimSelector, "rim", 320, 495, 100, 2},
        {screen->rotBoundariesSelector, "rotBoundaries", 820, 180, 100, 2},
        {screen->rodSelectionSelector, "rodSelection", 820, 225, 120, 4},
        {screen->assistedModeSelector, "assistedMode", 820, 270, 100, 2},
        {screen->horizontalMouseSensSelector, "horizontalMouseSens", 820, 315, 100, 15},
        {screen->verticalMouseSensSelector, "verticalMouseSens", 820, 360, 100, 15},
        {screen->clickRotVelSelector, "clickRotVel", 820, 405, 100, 15},
        {screen->rodRotDirSelector, "rodRotDir", 820, 450, 120, 2},
    };
    // Thirteen selectors, then the way back at index 13.
    ASSERT_EQ(screen->components.size(), 14u);
    // Only the selectors are checked here; the back button is checked after the loop.
    for (size_t i = 0; i < 13; ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The components' order is the order the screen adds them in, so index i must match row i.
        EXPECT_EQ(screen->components[i], c.selector) << "added in this order";
        EXPECT_EQ(c.selector->name, c.name);
        EXPECT_EQ(c.selector->x, c.x);
        EXPECT_EQ(c.selector->y, c.y);
        EXPECT_EQ(c.selector->width, c.width);
        EXPECT_EQ(c.selector->height, 32);
        EXPECT_EQ(c.selector->options.size(), c.options);
    }
    EXPECT_EQ(screen->soundVolumeSelector->options.front(), number(0));
    EXPECT_EQ(screen->soundVolumeSelector->options.back(), number(15));
    // Click speed starts at 1, so a selector's value is the setting minus one; volumes start at 0,
    // so there the value is the volume itself.
    EXPECT_EQ(screen->clickRotVelSelector->options.front(), number(1));
    EXPECT_EQ(screen->rodSelectionSelector->options, (std::vector<std::string>{"MANUAL", "AUTO", "ALL", "BACK"}));
    EXPECT_EQ(screen->rodRotDirSelector->options, (std::vector<std::string>{"NORMAL", "OPPOSITE"}));
    // Only its place is checked, so it is read as a plain component.
    GUIComponent* back = screen->components[13];
    EXPECT_EQ(back->x, 320);
    EXPECT_EQ(back->y, 610);
    EXPECT_EQ(back->width, 200);
}

TEST_F(SettingsScreenTest, EveryEntryShowsTheCurrentProfilesValues)
{
    // Every field differs from the rig profile's defaults, so each caption must change on the
    // second entry.
    Profile other("CD");
    other.sound = false;
    other.soundVolume = 3;
    other.music = false;
    other.musicVolume = 0;
    other.shadows = false;
    other.rim = false;
    other.rotBoundaries = true;
    other.rodSelection = 3;
    other.assistedMode = false;
    other.horizontalMouseSens = 1;
    other.verticalMouseSens = 15;
    other.clickRotVel = 2;
    other.rodRotDir = 1;

    struct Case
    {
        VLSelector* selector;
        std::string defaults;  // the caption for the constructor's defaults
        std::string other;     // and for the profile above
    };
    const Case cases[] = {
        {screen->soundSelector, "ON", "OFF"},
        {screen->soundVolumeSelector, number(15), number(3)},
        {screen->musicSelector, "ON", "OFF"},
        {screen->musicVolumeSelector, number(15), number(0)},
        {screen->shadowsSelector, "ON", "OFF"},
        {screen->rimSelector, "ON", "OFF"},
        {screen->rotBoundariesSelector, "OFF", "ON"},
        {screen->rodSelectionSelector, "AUTO", "BACK"},
        {screen->assistedModeSelector, "ON", "OFF"},
        {screen->horizontalMouseSensSelector, number(8), number(1)},
        {screen->verticalMouseSensSelector, number(8), number(15)},
        {screen->clickRotVelSelector, number(8), number(2)},
        {screen->rodRotDirSelector, "NORMAL", "OPPOSITE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.selector->caption, c.defaults) << c.selector->name;
    // The caption "8" sits at index 7 because sensitivity options start at 1.
    EXPECT_EQ(screen->horizontalMouseSensSelector->value, 7);

    // A visit abandoned half-way carries nothing over to the next profile.
    pressLeft(screen->rimSelector);
    ASSERT_EQ(screen->rimSelector->caption, "OFF");
    // Drains that press's click, so the check below sees only what entering plays.
    rig.sound.soundsStarted();
    // Entering again reloads every selector from whichever profile is current.
    game->gameState.setCurrentProfile(&other);
    rig.enter(screen);
    for (const Case& c : cases)
        EXPECT_EQ(c.selector->caption, c.other) << c.selector->name;
    EXPECT_EQ(rig.sound.soundsStarted(), std::vector<unsigned>{}) << "loading is silent";
    // Puts the rig's profile back, so the game no longer points at the local `other` when it goes
    // out of scope.
    game->gameState.setCurrentProfile(rig.profile);
}

TEST_F(SettingsScreenTest, SoundAndMusicAreHeardAtOnce)
{
    startMusic();
    struct Case
    {
        const char* what;
        VLSelector* SettingsScreen::*selector;
        bool right;
        bool clickHeard; // the click plays before the change, at the volume in force until then
        float masterVolume;
        float musicGain;
    };
    // Each row starts from where the previous one left off; for example, after "music volume 13
    // while off", turning music on gives 13 / 15 × 0.6, about 0.52.
    const Case cases[] = {
        {"sound off", &SettingsScreen::soundSelector, false, true, 0.0f, 0.6f},
        {"volume 14 while off", &SettingsScreen::soundVolumeSelector, false, false, 0.0f, 0.6f},
        {"sound on", &SettingsScreen::soundSelector, true, false, 14.0f / 15.0f, 0.6f},
        {"volume 15", &SettingsScreen::soundVolumeSelector, true, true, 1.0f, 0.6f},
        {"music volume 14", &SettingsScreen::musicVolumeSelector, false, true, 1.0f, 14.0f / 15.0f * 0.6f},
        {"music off", &SettingsScreen::musicSelector, false, true, 1.0f, 0.0f},
        {"music volume 13 while off", &SettingsScreen::musicVolumeSelector, false, true, 1.0f, 0.0f},
        {"music on", &SettingsScreen::musicSelector, true, true, 1.0f, 13.0f / 15.0f * 0.6f},
        {"rim off: nothing heard", &SettingsScreen::rimSelector, false, true, 1.0f, 13.0f / 15.0f * 0.6f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The member pointer is resolved against this screen at each step.
        VLSelector* selector = screen->*c.selector;
        // A frame with the button up under the cursor, so that the next frame's press counts as a
        // new press.
        rig.frame(selector->x + (c.right ? selector->width - 10 : 10), selector->y + 16);
        rig.sound.soundsStarted();
        // Button down: the click must already be playing on a voice of its own.
        rig.frame(selector->x + (c.right ? selector->width - 10 : 10), selector->y + 16, true);
        int clicks = 0;
        bool clickHeard = false;
        // Counts voices, other than the music, that play the click buffer; exactly one is
        // expected, and a zero gain means it was silenced by the sound being off until then.
        for (int slot = 0; slot < ZESoundSystem::slotCount; ++slot)
            if (game->soundSystem->voices[slot] && game->soundSystem->voices[slot] != game->musicVoice &&
                rig.sound.bufferOf(slot) == rig.sound.clickBuffer())
            {
                ++clicks;
                clickHeard = rig.sound.gainOf(slot) > 0.0f;
            }
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(clickHeard, c.clickHeard);
        // Releasing finishes the click before the volumes are read.
        rig.frame(selector->x + (c.right ? selector->width - 10 : 10), selector->y + 16);
        rig.sound.soundsStarted();
        // With sound on, master volume is volume / 15 (14 gives 14/15); with sound off it is 0.
        EXPECT_FLOAT_EQ(game->soundSystem->masterVolume, c.masterVolume);
        EXPECT_NEAR(musicGain(), c.musicGain, 1e-5f);
    }
    // The music was turned off and lowered twice, yet the profile still holds ON and 15.
    EXPECT_TRUE(rig.profile->music) << "the profile waits for the way back";
    EXPECT_EQ(rig.profile->musicVolume, 15);
}

TEST_F(SettingsScreenTest, ArrowsStopAtTheEnds)
{
    Profile& p = *rig.profile;
    p.soundVolume = 0;
    p.musicVolume = 15;
    p.horizontalMouseSens = 1;
    p.clickRotVel = 15;
    p.rodSelection = 3;
    p.rodRotDir = 0;
    // Enters again so the selectors start at these end values.
    rig.enter(screen);
    struct Case
    {
        VLSelector* selector;
        bool right;
        int value;  // afterwards
        bool acted; // click sound and a change
    };
    // Values are option indexes: sensitivity 1 is index 0, click speed 15 is index 14, rod
    // selection 3 (BACK) is the last index, direction 0 is NORMAL.
    const Case cases[] = {
        {screen->soundVolumeSelector, false, 0, false},
        {screen->soundVolumeSelector, true, 1, true},
        {screen->soundVolumeSelector, false, 0, true},
        {screen->musicVolumeSelector, true, 15, false},
        {screen->horizontalMouseSensSelector, false, 0, false},
        {screen->clickRotVelSelector, true, 14, false},
        {screen->clickRotVelSelector, false, 13, true},
        {screen->rodSelectionSelector, true, 3, false},
        {screen->rodRotDirSelector, false, 0, false},
        {screen->rodRotDirSelector, true, 1, true},
        {screen->rodRotDirSelector, true, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selector->name + (c.right ? " right" : " left"));
        c.right ? pressRight(c.selector) : pressLeft(c.selector);
        EXPECT_EQ(c.selector->value, c.value);
        std::vector<unsigned> sounds = rig.sound.soundsStarted();
        // A press that acted ends its started sounds with the click; one stopped at an end starts
        // none.
        bool clicked = !sounds.empty() && sounds.back() == rig.sound.clickBuffer();
        EXPECT_EQ(clicked, c.acted);
    }
}

// Writes go to "gamestate.dat" in the working directory, so each test moves into a scratch
// directory and TearDown moves back before the rig is destroyed.
class SettingsFileTest : public SettingsScreenTest
{
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(scratch.path().c_str()), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir(previous), 0);
        SettingsScreenTest::TearDown();
    }
    Bytes file() const
    {
        std::string text = readFile(scratch.file("gamestate.dat"));
        return Bytes(text.begin(), text.end());
    }

    ScratchDirectory scratch;
    char previous[4096];
};

TEST_F(SettingsFileTest, LeavingStoresTheProfileMakesItsSoundActiveAndWritesTheFile)
{
    // Rod selection goes from AUTO (1) through ALL to BACK (3).
    pressRight(screen->rodSelectionSelector);
    pressRight(screen->rodSelectionSelector); // BACK
    pressLeft(screen->soundVolumeSelector);   // 14
    pressLeft(screen->rimSelector);
    pressRight(screen->rotBoundariesSelector);
    pressLeft(screen->verticalMouseSensSelector); // 7
    pressLeft(screen->shadowsSelector);
    EXPECT_EQ(rig.profile->rodSelection, 1) << "nothing stored before leaving";
    // The sound in force stays 15 until leaving.
    EXPECT_EQ(game->gameState.soundVolume, 15);
    EXPECT_TRUE(file().empty());

    // (420, 625) lies inside the back button, which spans x 320 to 520 from y 610.
    leave();
    EXPECT_EQ(screen->nextScreen, game->playerScreen);
    const Profile& p = *rig.profile;
    EXPECT_EQ(p.rodSelection, 3);
    EXPECT_EQ(p.soundVolume, 14);
    EXPECT_FALSE(p.rim);
    EXPECT_TRUE(p.rotBoundaries);
    EXPECT_EQ(p.verticalMouseSens, 7);
    EXPECT_FALSE(p.shadows);
    EXPECT_EQ(game->gameState.soundVolume, 14) << "the profile's sound is now the one in force";
    EXPECT_TRUE(game->gameState.sound);

    // Integers are four bytes, low byte first, and flags one byte: volume 14 is 0x0E 0x00 0x00
    // 0x00. The stored sensitivities are the settings (8 and 7), not the selector indexes (7 and
    // 6).
    const Bytes expected = {
        0x01, 0x0E, 0x00, 0x00, 0x00, 0x01, 0x0F, 0x00, 0x00, 0x00, // sound settings in force
        0x01, 0x00, 0x00, 0x00,                                     // one profile
        0x02, 0x00, 0x00, 0x00, 'A', 'B',                           // its name
        0x01, 0x0E, 0x00, 0x00, 0x00, 0x01, 0x0F, 0x00, 0x00, 0x00, // its sound settings
        0x00,                                                       // shadows
        0x01,                                                       // rotation boundaries
        0x08, 0x00, 0x00, 0x00,                                     // click rotation speed
        0x03, 0x00, 0x00, 0x00,                                     // rod selection BACK
        0x01,                                                       // assisted mode
        0x08, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,             // mouse sensitivities
        0x00,                                                       // rim
        0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,             // best level and result
        0x00, 0x00, 0x00, 0x00,                                     // rod rotation direction
        0x00, 0x00, 0x00, 0x00,                                     // no achievements
    };
    EXPECT_EQ(file(), expected);

    // The way back leads to the player menu, which shows the profile again.
    rig.finishFades();
    EXPECT_EQ(rig.current(), game->playerScreen);
}

TEST_F(SettingsFileTest, WhatChangesWhileFadingOutIsNeitherKeptNorHeard)
{
    startMusic();
    leave();
    // Leaving has started the fade out, while the screen is still current.
    ASSERT_EQ(screen->transitionState, VLScreen::fadingOut);
    pressLeft(screen->soundSelector);
    pressLeft(screen->musicSelector);
    pressRight(screen->rodRotDirSelector);
    EXPECT_EQ(screen->soundSelector->caption, "OFF") << "the selectors still move";
    EXPECT_FLOAT_EQ(game->soundSystem->masterVolume, 1.0f) << "but a screen on its way out takes no action";
    // Actions that arrive all the same are heard until the screen has left.
    screen->onAction("sound");
    screen->onAction("music");
    EXPECT_FLOAT_EQ(game->soundSystem->masterVolume, 0.0f);
    EXPECT_NEAR(musicGain(), 0.0f, 1e-6f);
    // Captured after leaving, so the comparison below shows that nothing done while fading rewrote
    // the file.
    Bytes written = file();

    rig.finishFades();
    ASSERT_EQ(rig.current(), game->playerScreen);
    EXPECT_TRUE(rig.profile->sound);
    EXPECT_TRUE(rig.profile->music);
    EXPECT_EQ(rig.profile->rodRotDir, 0);
    EXPECT_EQ(file(), written);
    // Once the player menu is reached, the profile's stored sound and music (gain 0.6) are in
    // force again.
    EXPECT_FLOAT_EQ(game->soundSystem->masterVolume, 1.0f) << "what plays is what the profile holds";
    EXPECT_NEAR(musicGain(), 0.6f, 1e-5f);

    // The next visit shows the stored values again.
    rig.enter(screen);
    EXPECT_EQ(screen->soundSelector->caption, "ON");
    EXPECT_EQ(screen->rodRotDirSelector->caption, "NORMAL");
}

class SettingsWithoutShaderModel3Test : public SettingsFileTest
{
protected:
    void SetUp() override
    {
        // It calls the base setup with false directly and skips SettingsFileTest::SetUp, so it
        // repeats the change of directory; the inherited TearDown changes back.
        SettingsScreenTest::SetUp(false);
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(scratch.path().c_str()), 0);
    }
};

TEST_F(SettingsWithoutShaderModel3Test, ShadowsReadOffAndTheProfilesValueStays)
{
    // The profile holds shadows ON even though this card cannot show them.
    ASSERT_TRUE(rig.profile->shadows);
    VLSelector* shadows = screen->shadowsSelector;
    EXPECT_EQ(shadows->options, std::vector<std::string>{"OFF"});
    EXPECT_EQ(shadows->caption, "OFF");
    pressRight(shadows);
    pressLeft(shadows);
    EXPECT_EQ(shadows->value, 0);
    EXPECT_TRUE(rig.sound.soundsStarted().empty()) << "its arrows neither light up nor click";

    leave();
    EXPECT_TRUE(rig.profile->shadows);
    Bytes bytes = file();
    // The same layout as above: 10 + 4 + 4 bytes, then the two name bytes and 46 profile bytes.
    ASSERT_EQ(bytes.size(), 18u + 48u);
    // Offset 30 is 10 bytes of sound in force, plus 4 for the profile count, plus 4 for the name
    // length, plus 2 name bytes, plus 10 bytes of the profile's sound.
    EXPECT_EQ(bytes[14 + 4 + 2 + 10], 0x01) << "the stored shadows byte";
}
} // namespace
