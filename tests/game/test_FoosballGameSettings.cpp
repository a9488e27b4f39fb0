// The application object's sound settings and opponent portraits: the effects'
// master volume and the music's own gain from the four settings, and the
// portrait handle of each roster entry.
#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "game/app/FoosballGame.h"
#include "support/MenuSoundRig.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Each test gets a fresh MenuSoundRig; a failed create stops the test in SetUp, and TearDown
// destroys the rig again.
class FoosballGameSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(rig.create()); }
    void TearDown() override { rig.destroy(); }

    MenuSoundRig rig;
};

TEST_F(FoosballGameSettingsTest, SoundSettingsSetTheMasterVolumeAndTheMusicGainApart)
{
    struct Case
    {
        bool sound;
        int soundVolume;
        bool music;
        int musicVolume;
        float masterVolume;
        float musicGain;
    };
    // Expected values: the master volume is soundVolume / 15 while sound is on and 0 while off;
    // the music gain is musicVolume / 15 x 0.6 while music is on, e.g. 10 gives 0.4, and does not
    // depend on the sound switch.
    const Case cases[] = {
        {true, 15, true, 15, 1.0f, 0.6f},
        {true, 5, true, 10, 5.0f / 15.0f, 0.4f},
        {false, 15, true, 15, 0.0f, 0.6f},  // effects silent, music still plays
        {true, 15, false, 15, 1.0f, 0.0f},
        {true, 0, true, 0, 0.0f, 0.0f},
    };
    FoosballGame* game = rig.game;
    ZESoundHandle* music = rig.cache->getSound(L"roll.wav");
    ASSERT_NE(music, nullptr);
    // The music voice is created and started before the loop, so each row's settings must retune a
    // voice that is already playing at FoosballGame::musicGain.
    game->musicVoice = game->soundSystem->createVoice(ZEVector3{0.0f, 0.0f, 0.0f});
    ASSERT_NE(game->musicVoice, nullptr);
    game->soundSystem->play(game->musicVoice, music, false, FoosballGame::musicGain, true);
    // The rows share one game and one voice, so each row also checks that the previous row's
    // values are overwritten.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sound << " " << c.soundVolume << " " << c.music << " " << c.musicVolume);
        SoundSettings settings;
        settings.sound = c.sound;
        settings.soundVolume = c.soundVolume;
        settings.music = c.music;
        settings.musicVolume = c.musicVolume;
        game->applySoundSettings(settings);
        EXPECT_FLOAT_EQ(game->soundSystem->masterVolume, c.masterVolume);
        EXPECT_NEAR(rig.gainOf(game->musicVoice->slot), c.musicGain, 1e-5f);
    }
}

TEST_F(FoosballGameSettingsTest, WithoutMusicVoiceOnlyTheMasterVolumeChanges)
{
    // Only soundVolume is set, so 3 / 15 becomes the master volume; with no music voice, no voice
    // may be taken.
    SoundSettings settings;
    settings.soundVolume = 3;
    rig.game->applySoundSettings(settings);
    EXPECT_FLOAT_EQ(rig.game->soundSystem->masterVolume, 3.0f / 15.0f);
    EXPECT_EQ(rig.voicesTaken(), 0);
}

TEST_F(FoosballGameSettingsTest, EachOpponentHasItsOwnPortraitAndFreePracticeNone)
{
    FoosballGame* game = rig.game;
    EXPECT_EQ(game->opponentPicture(-1), nullptr);
    std::set<ZETextureHandle*> seen;
    for (int level = 0; level < 8; ++level)
    {
        ZETextureHandle* picture = game->opponentPicture(level);
        ASSERT_NE(picture, nullptr);
        // Each level's portrait must be the cache's own handle for opponentN.png, e.g. level 3
        // gives opponent3.png.
        EXPECT_EQ(picture, rig.cache->getTexture(L"opponent" + std::to_wstring(level) + L".png"));
        seen.insert(picture);
    }
    // Eight distinct handles mean no two levels share a portrait.
    EXPECT_EQ(seen.size(), 8u);
}
}  // namespace
