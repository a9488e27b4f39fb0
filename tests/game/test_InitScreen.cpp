// Start-up from the loading screen on: the loading screen is current at once,
// drawn before the second stage runs, runs that stage exactly once and fades
// to the main menu; the second stage starts the looping music at the sound
// settings read from "gamestate.dat" and makes the nine other screens.
#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/BestAchievementsScreen.h"
#include "game/screens/CreatorsScreen.h"
#include "game/screens/DeleteProfileScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/InitScreen.h"
#include "game/screens/NewProfileScreen.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/screens/WinnerScreen.h"
#include "game/widgets/GuiSounds.h"
#include "support/MenuDriver.h"
#include "support/StateBytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// A file with the four sound settings and no records.
std::string soundHeader(bool sound, int soundVolume, bool music, int musicVolume)
{
    // Only the four sound fields are set; bytes() serialises the rest of the default StoredState.
    StoredState state;
    state.sound = sound;
    state.soundVolume = soundVolume;
    state.music = music;
    state.musicVolume = musicVolume;
    return state.bytes();
}

class StartUpTest : public ::testing::Test
{
protected:
    // Tests that loop over cases call destroy() themselves before the next create(). This call
    // tidies up after the last one.
    void TearDown() override { driver.destroy(); }

    // The order is fixed, so comparing two results compares the same screen pointer slot by slot.
    // Every entry is null until the second stage has run.
    std::vector<VLScreen*> nineScreens() const
    {
        FoosballGame* g = driver.game;
        return {g->profilesScreen, g->newProfileScreen, g->deleteProfileScreen,
                g->playerScreen,   g->settingsScreen,   g->bestAchievementsScreen,
                g->creatorsScreen, g->helpScreen,       g->winnerScreen};
    }

    MenuDriver driver;
};

// Logs the enter and leave of a stand-in screen.
class WatchedScreen : public VLScreen
{
public:
    // The log is held by reference, so the caller's vector must outlive the screen; here both are
    // locals of the same test.
    WatchedScreen(FoosballGame* game, std::vector<std::string>& log) : VLScreen(game->renderer, game), log(log) {}
    void onEnter() override { log.push_back("enter old"); }
    void onLeave() override { log.push_back("leave old"); }
    std::vector<std::string>& log;
};

TEST_F(StartUpTest, LoadingScreenIsCurrentAtOnceAndDrawnBeforeTheSecondStage)
{
    ASSERT_TRUE(driver.create());
    FoosballGame* game = driver.game;
    std::vector<std::string> log;
    WatchedScreen old(game, log);
    // Made current by assignment, without onEnter, so the log can only ever gain "leave old".
    game->renderer->currentScreen = &old;

    InitScreen* loading = driver.showLoadingScreen();
    EXPECT_EQ(log, std::vector<std::string>{"leave old"}) << "a screen that was current is left";
    EXPECT_EQ(driver.current(), loading);
    EXPECT_EQ(loading->transitionState, VLScreen::shown) << "no fade-in";
    EXPECT_FALSE(loading->showPointer);
    EXPECT_FALSE(loading->framed);

    // Frame 1: the update comes before anything was drawn.
    driver.frame();
    // The update ran before any render, so the second stage has not made the screens or the music
    // yet.
    EXPECT_EQ(game->profilesScreen, nullptr);
    EXPECT_EQ(game->musicVoice, nullptr);
    // Rendering sets drawn, and the second stage waits on drawn. Two render calls leave a single
    // drawn flag.
    loading->render(2);
    loading->render(3);
    EXPECT_TRUE(loading->drawn);

    // Frame 2: the second stage, then the fade toward the main menu.
    driver.frame();
    ASSERT_NE(game->profilesScreen, nullptr);
    EXPECT_TRUE(loading->loaded);
    EXPECT_EQ(loading->transitionState, VLScreen::fadingOut);
    EXPECT_EQ(loading->nextScreen, game->profilesScreen);
    // The fade-out starts counting at 0 in the frame that ran the second stage, so none of that
    // frame's time is counted.
    EXPECT_FLOAT_EQ(loading->transitionTime, 0.0f);
    EXPECT_EQ(game->guiSounds->transitionVoice, nullptr) << "the loading screen is not framed";

    // Later frames do not run it again.
    const std::vector<VLScreen*> made = nineScreens();
    ZESoundVoice* music = game->musicVoice;
    int voices = driver.rig.voicesTaken();
    // Up to 60 frames of 16 ms, about 0.96 s, which is past the 0.8 s fade. The loop stops on the
    // first frame in which the loading screen is no longer current.
    for (int i = 0; i < 60; ++i)
    {
        driver.frame(0.016f);
        if (driver.current() != loading)
            break;
    }
    EXPECT_EQ(nineScreens(), made);
    EXPECT_EQ(game->musicVoice, music);
    EXPECT_EQ(driver.current(), game->profilesScreen) << "0.8 s later the main menu is current";
    EXPECT_EQ(game->profilesScreen->transitionState, VLScreen::fadingIn);
    EXPECT_NE(game->guiSounds->transitionVoice, nullptr) << "the rolling ball runs while the menu fades in";
    // Exactly one new voice, the transition loop. The music voice is the same pointer as before.
    EXPECT_EQ(driver.rig.voicesTaken(), voices + 1);
}

TEST_F(StartUpTest, ASlowSecondStageEndsTheFadeOutInTheNextFrame)
{
    ASSERT_TRUE(driver.create());
    InitScreen* loading = driver.showLoadingScreen();
    driver.frame();
    loading->render(2);
    driver.frame(0.016f); // runs the second stage
    // A 2 s frame is longer than the 0.8 s fade-out, so the fade-out ends within it. The main
    // menu's fade-in still starts from 0 instead of carrying over the excess.
    driver.frame(2.0f);   // the frame after it measures how long it took
    EXPECT_EQ(driver.current(), driver.game->profilesScreen);
    EXPECT_EQ(driver.current()->transitionState, VLScreen::fadingIn);
    EXPECT_FLOAT_EQ(driver.current()->transitionTime, 0.0f) << "the main menu still fades in over 0.8 s";
}

TEST_F(StartUpTest, SecondStageMakesTheNineScreensAndLoopsTheMusicAtTheSavedSettings)
{
    struct Case
    {
        std::string file;  // "gamestate.dat" at start-up; empty: none
        float masterVolume;
        float musicGain;
    };
    // The expected values follow the volumes on a 0–15 scale: the master volume is soundVolume/15
    // (15 gives 1.0, 3 gives 0.2), and the music gain is 0.6 × musicVolume/15 (15 gives 0.6, 5
    // gives 0.2). A setting that is off gives 0 whatever its volume.
    const Case cases[] = {
        {"", 1.0f, 0.6f}, // no file: sound and music on at 15
        {soundHeader(true, 15, true, 15), 1.0f, 0.6f},
        {soundHeader(false, 15, true, 5), 0.0f, 0.2f},   // effects off, music plays
        {soundHeader(true, 3, false, 15), 0.2f, 0.0f},   // music off
        {soundHeader(true, 0, true, 0), 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        // The file's byte count tells the cases apart; 0 is the case with no file.
        SCOPED_TRACE(c.file.size());
        ASSERT_TRUE(driver.create(c.file));
        driver.start();
        FoosballGame* game = driver.game;
        EXPECT_EQ(driver.current(), game->profilesScreen);

        // The set keeps duplicates out, so a size of 9 shows that nine different screen objects
        // were made.
        std::set<VLScreen*> distinct;
        for (VLScreen* screen : nineScreens())
        {
            EXPECT_NE(screen, nullptr);
            distinct.insert(screen);
        }
        EXPECT_EQ(distinct.size(), 9u);

        ASSERT_NE(game->musicVoice, nullptr);
        ASSERT_NE(game->musicBuffer, nullptr);
        // The music buffer is the cache's own entry for "precalc.dat".
        EXPECT_EQ(game->musicBuffer, driver.rig.cache->getMusic(L"precalc.dat"));
        int slot = game->musicVoice->slot;
        EXPECT_TRUE(driver.rig.playing(slot));
        EXPECT_TRUE(driver.rig.looping(slot));
        // Compares OpenAL buffer names, the same kind of value as bufferOf.
        EXPECT_EQ(driver.rig.bufferOf(slot), game->soundSystem->buffers[game->musicBuffer->buffer]);
        EXPECT_NEAR(driver.rig.gainOf(slot), c.musicGain, 1e-5f);
        EXPECT_FLOAT_EQ(game->soundSystem->masterVolume, c.masterVolume);
        driver.destroy();
    }
}

TEST_F(StartUpTest, NoFreeVoiceMeansNoMusicAndTheMenusStillCome)
{
    ASSERT_TRUE(driver.create());
    ZESoundSystem* system = driver.game->soundSystem;
    std::vector<ZESoundVoice*> taken;
    // Takes voices until createVoice returns null; the count must then equal slotCount.
    while (ZESoundVoice* voice = system->createVoice(ZEVector3{0.0f, 0.0f, 0.0f}))
        taken.push_back(voice);
    ASSERT_EQ(taken.size(), (size_t)ZESoundSystem::slotCount);
    driver.showLoadingScreen();
    driver.frame();
    driver.loadingScreen->render(2);
    driver.frame();
    EXPECT_EQ(driver.game->musicVoice, nullptr);
    EXPECT_NE(driver.game->profilesScreen, nullptr);
    for (ZESoundVoice* voice : taken)
        system->releaseVoice(voice);
    // Only once the voices are freed does settle() run the rest of the change to the main menu.
    driver.settle();
    EXPECT_EQ(driver.current(), driver.game->profilesScreen);
}

TEST_F(StartUpTest, MissingMusicKeepsTheVoiceSilent)
{
    ASSERT_TRUE(driver.create());
    // A data tree without the music.
    driver.scratch.makeDirectory("bare");
    // The cache is rooted in the empty "bare" directory and shares the game's sound system.
    ZEResourceCache bare(L"./bare/", nullptr, driver.game->soundSystem);
    driver.game->resources = &bare;
    driver.start();
    // Restored right after start, before the local cache goes out of scope, so the game does not
    // keep a pointer to it.
    driver.game->resources = driver.rig.cache;
    EXPECT_EQ(driver.game->musicBuffer, nullptr);
    // Even without a buffer, a voice is taken, but it does not play.
    ASSERT_NE(driver.game->musicVoice, nullptr);
    EXPECT_FALSE(driver.rig.playing(driver.game->musicVoice->slot));
    EXPECT_EQ(driver.current(), driver.game->profilesScreen);
    // The error log must name the missing file; the streamed log is printed if it does not.
    EXPECT_NE(driver.scratch.errorLog().find("precalc.dat"), std::string::npos) << driver.scratch.errorLog();
}
} // namespace
