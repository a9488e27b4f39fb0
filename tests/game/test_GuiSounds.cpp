// The menus' sounds on OpenAL's null device: which sound each call plays, at
// what gain, once or looping; the transition loop held at most once and given
// back; no free voice means silence without a held voice.
#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "game/app/FoosballGame.h"
#include "game/widgets/GuiSounds.h"
#include "support/MenuSoundRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each test gets a fresh rig from SetUp, and TearDown destroys it. If a handle is null, the
// failing assertion prints the path of the file that handle was expected to come from, and the
// test stops there.
class GuiSoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.create());
        // Both pointers point into rig.game, so they are only usable between rig.create() in SetUp
        // and rig.destroy() in TearDown.
        sounds = rig.game->guiSounds;
        system = rig.game->soundSystem;
        ASSERT_NE(sounds->rollSound, nullptr) << "resources/sounds/roll.wav";
        ASSERT_NE(sounds->hoverSound, nullptr) << "resources/sounds/kick.wav";
        ASSERT_NE(sounds->clickSound, nullptr) << "resources/sounds/rodwall.wav";
    }
    void TearDown() override { rig.destroy(); }

    // Turns a handle's index into the OpenAL buffer name stored at that index. That makes it
    // comparable with what rig.bufferOf reports for a slot.
    unsigned bufferName(ZESoundHandle* sound) const { return system->buffers[sound->buffer]; }

    MenuSoundRig rig;
    GuiSounds* sounds = nullptr;
    ZESoundSystem* system = nullptr;
};

TEST_F(GuiSoundsTest, LoadsRollKickAndRodwallInThatOrder)
{
    // Indices 0, 1 and 2 follow the order the three files are loaded: roll, then kick for hover,
    // then rodwall for click.
    EXPECT_EQ(sounds->rollSound->buffer, 0);
    EXPECT_EQ(sounds->hoverSound->buffer, 1);
    EXPECT_EQ(sounds->clickSound->buffer, 2);
    EXPECT_EQ(sounds->transitionVoice, nullptr);
    EXPECT_EQ(rig.voicesTaken(), 0);
}

TEST_F(GuiSoundsTest, EachSoundPlaysItsFileAtSevenTenthsOfTheMasterVolume)
{
    struct Case
    {
        const char* call;
        float masterVolume;
        ZESoundHandle* GuiSounds::*sound;
        bool loops;
        bool autoRelease;
    };
    // No voice is released between cases, so the three calls take slots 0, 1 and 2 in turn.
    // Because startTransition comes last, its voice is the one in slot 2.
    const Case cases[] = {
        {"playHover", 1.0f, &GuiSounds::hoverSound, false, true},
        {"playClick", 0.5f, &GuiSounds::clickSound, false, true},
        {"startTransition", 0.2f, &GuiSounds::rollSound, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // The gain is read against the volume set just before the call. For example, 0.7 × 0.5
        // gives 0.35 for the click, and 0.7 × 0.2 gives 0.14 for the transition.
        system->masterVolume = c.masterVolume;
        int before = rig.voicesTaken();
        std::string call = c.call;
        if (call == "playHover")
            sounds->playHover();
        else if (call == "playClick")
            sounds->playClick();
        else
            sounds->startTransition();
        ASSERT_EQ(rig.voicesTaken(), before + 1);
        // This holds only because voices are taken from the lowest free slot and none has been
        // released since the earlier cases.
        int slot = before; // the lowest free slot
        ASSERT_NE(system->voices[slot], nullptr);
        EXPECT_EQ(system->voices[slot]->autoRelease, c.autoRelease);
        EXPECT_TRUE(rig.playing(slot));
        EXPECT_EQ(rig.looping(slot), c.loops);
        EXPECT_EQ(rig.bufferOf(slot), bufferName(sounds->*c.sound));
        EXPECT_NEAR(rig.gainOf(slot), 0.7f * c.masterVolume, 1e-5f);
    }
    EXPECT_EQ(sounds->transitionVoice, system->voices[2]);
}

TEST_F(GuiSoundsTest, OneShotVoicesAreTakenBackWhenTheirSoundHasEnded)
{
    sounds->playHover();
    sounds->playClick();
    ASSERT_EQ(rig.voicesTaken(), 2);
    // Slot 0's sound is marked as ended, so the release pass frees it. Slot 1 is a one-shot whose
    // sound is still playing, so it stays taken.
    rig.finish(0);
    system->releaseFinishedVoices();
    EXPECT_EQ(rig.voicesTaken(), 1);
    EXPECT_EQ(system->voices[0], nullptr);
    EXPECT_NE(system->voices[1], nullptr);
}

TEST_F(GuiSoundsTest, TransitionLoopRunsOnceAndStopsCleanly)
{
    sounds->stopTransition(); // nothing runs: nothing changes
    EXPECT_EQ(rig.voicesTaken(), 0);

    sounds->startTransition();
    ZESoundVoice* loop = sounds->transitionVoice;
    ASSERT_NE(loop, nullptr);
    // A second start must neither take another voice nor replace the running loop.
    sounds->startTransition();
    EXPECT_EQ(sounds->transitionVoice, loop) << "a second start keeps the running loop";
    EXPECT_EQ(rig.voicesTaken(), 1);

    // A looping voice is its user's: the per-frame release leaves it alone.
    system->releaseFinishedVoices();
    EXPECT_EQ(rig.voicesTaken(), 1);

    int slot = loop->slot;
    sounds->stopTransition();
    EXPECT_EQ(sounds->transitionVoice, nullptr);
    EXPECT_EQ(rig.voicesTaken(), 0);
    EXPECT_FALSE(rig.playing(slot));
}

TEST_F(GuiSoundsTest, WithEveryVoiceBusyNothingPlaysAndTheNextStartTriesAgain)
{
    std::vector<ZESoundVoice*> held;
    // Fills every slot, lowest first, so held[i] sits in slot i.
    for (int i = 0; i < ZESoundSystem::slotCount; ++i)
        held.push_back(system->createVoice({0.0f, 0.0f, 0.0f}));
    ASSERT_EQ(rig.voicesTaken(), ZESoundSystem::slotCount);

    // None of these calls finds a voice. With no loop held, stopTransition changes nothing either.
    sounds->playHover();
    sounds->playClick();
    sounds->startTransition();
    EXPECT_EQ(sounds->transitionVoice, nullptr);
    sounds->stopTransition();
    EXPECT_EQ(rig.voicesTaken(), ZESoundSystem::slotCount);

    // Freeing slot 5 is enough for a retry, which shows that the earlier failed start left no
    // state behind that would block a later one.
    system->releaseVoice(held[5]);
    sounds->startTransition();
    ASSERT_NE(sounds->transitionVoice, nullptr);
    EXPECT_EQ(sounds->transitionVoice->slot, 5);
    EXPECT_TRUE(rig.playing(5));
}
} // namespace
