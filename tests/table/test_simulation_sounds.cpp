// The simulation's sounds through the match sound set, on a sound system
// whose device plays nothing (openal-soft's null backend): which voices are
// taken, where they stand and how loud they are.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>

#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "support/MatchSoundFixture.h"
#include "table/simulation/FoosballSimulation.h"
#include "table/simulation/MatchSounds.h"
#include "scenarios/TableScenes.h"

namespace
{

const float L = 117.4f;
const float W = 66.4f;
const float DT = 0.001f;

class SimulationSounds : public MatchSoundFixture
{
protected:
    void SetUp() override
    {
        openOnTones(2.0f);
        if (HasFatalFailure())
            return;
        ASSERT_NE(sounds->kickBuffer, nullptr);
        sim.sounds = sounds;
        scenes::liftAllRods(sim);
    }
    // The slot of the one-shot voice taken last (the highest busy one-shot slot).
    int lastOneShot() const
    {
        for (int slot = ZESoundSystem::slotCount - 1; slot >= 0; --slot)
            if (sound.voices[slot] != nullptr && sound.voices[slot]->autoRelease)
                return slot;
        return -1;
    }
    float gainOf(int slot)
    {
        float gain = -1.0f;
        alGetSourcef(sound.sources[slot], AL_GAIN, &gain);
        return gain;
    }
    // Where a slot's source stands, back in table units of the table-centred frame.
    ZEVector3 positionOf(int slot)
    {
        float p[3] = {0.0f, 0.0f, 0.0f};
        alGetSourcefv(sound.sources[slot], AL_POSITION, p);
        return {p[0] * 100.0f, p[1] * 100.0f, -p[2] * 100.0f};
    }
    bool playsBuffer(int slot, ZESoundHandle* handle)
    {
        ALint buffer = 0;
        alGetSourcei(sound.sources[slot], AL_BUFFER, &buffer);
        return handle != nullptr && buffer == static_cast<ALint>(sound.buffers[handle->buffer]);
    }
    // Takes every voice but `free` of them.
    void fillVoices(int free)
    {
        while (busyVoices() < ZESoundSystem::slotCount - free)
            ASSERT_NE(sound.createVoice({0.0f, 0.0f, 0.0f}), nullptr);
    }

    FoosballSimulation sim;
};

TEST_F(SimulationSounds, KickOffStartsOneSilentRollingLoopThatFollowsTheBall)
{
    scenes::kickOff(sim, 0);
    ASSERT_NE(sounds->rollingVoice, nullptr);
    int slot = sounds->rollingVoice->slot;
    EXPECT_FALSE(sounds->rollingVoice->autoRelease);
    EXPECT_TRUE(playsBuffer(slot, sounds->rollBuffer));
    ALint looping = 0;
    alGetSourcei(sound.sources[slot], AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    EXPECT_EQ(gainOf(slot), 0.0f);

    ZESoundVoice* first = sounds->rollingVoice;
    scenes::kickOff(sim, 1);
    EXPECT_EQ(sounds->rollingVoice, first);
    EXPECT_EQ(busyVoices(), 1);

    // In play the loop stands at the ball with a volume from its speed.
    struct Case { float speed; float gain; };
    for (Case c : {Case{0.0f, 0.07f}, Case{50.0f, 0.35f}, Case{300.0f, 0.7f}})
    {
        sim.placeBall(58.7f + 20.0f, 33.2f - 10.0f);
        sim.ballResting = false;
        sim.ballVelocity = {0.0f, 0.0f, c.speed};
        sim.step(DT);
        EXPECT_NEAR(gainOf(slot), c.gain, 0.002f) << "speed " << c.speed;
        ZEVector3 p = positionOf(slot);
        EXPECT_NEAR(p.x, sim.ballPosition.x - L / 2.0f, 1e-3f);
        EXPECT_NEAR(p.y, sim.ballPosition.y, 1e-3f);
        EXPECT_NEAR(p.z, sim.ballPosition.z - W / 2.0f, 1e-3f);
    }
}

TEST_F(SimulationSounds, BallEnteringAGoalStopsTheLoopAndTheNextKickOffStartsAnother)
{
    scenes::kickOff(sim, 0);
    sim.placeBall(L + 3.7f, 33.2f);
    sim.ballVelocity = {45.0f, 0.0f, 0.0f};
    for (int i = 0; i < 10 && sim.ballState == FoosballSimulation::IN_PLAY; ++i)
    {
        EXPECT_NE(sounds->rollingVoice, nullptr);
        sim.step(DT);
    }
    ASSERT_EQ(sim.ballState, FoosballSimulation::IN_GOAL);
    EXPECT_EQ(sounds->rollingVoice, nullptr);
    EXPECT_EQ(busyVoices(), 0);

    for (int i = 0; i < 4000 && sim.ballState != FoosballSimulation::IN_PLAY; ++i)
        sim.step(DT);
    ASSERT_EQ(sim.ballState, FoosballSimulation::IN_PLAY);
    EXPECT_NE(sounds->rollingVoice, nullptr);
}

// The goal sound: the first part at the goal's volume, the second at 0.7,
// both on the goal line of the end where the ball went in. A goal that
// lingers is counted after half a second at 0.25 (a 30 units/s ball too);
// a fast one deep in the goal at 0.02 of its speed.
TEST_F(SimulationSounds, GoalSoundsFromTheGoalLineAtTheGoalsVolume)
{
    struct Case { float vx; float volume; float x; };
    const Case cases[] = {
        {30.0f, 0.25f, 60.5f},
        {45.0f, 0.9f, 60.5f},
        {-45.0f, 0.9f, -60.5f},
        {200.0f, 1.0f, 60.5f},
    };
    for (const Case& c : cases)
    {
        sim.placeBall(c.vx > 0.0f ? L + 3.7f : -3.7f, 33.2f);
        sim.ballVelocity = {c.vx, 0.0f, 0.0f};
        for (int i = 0; i < 1000 && sim.ballState != FoosballSimulation::GOAL_SCORED; ++i)
            sim.step(DT);
        ASSERT_EQ(sim.ballState, FoosballSimulation::GOAL_SCORED);
        ASSERT_EQ(busyVoices(), 2) << "vx " << c.vx;
        int second = lastOneShot();
        int first = second - 1;
        EXPECT_TRUE(playsBuffer(first, sounds->score1Buffer));
        EXPECT_TRUE(playsBuffer(second, sounds->score2Buffer));
        EXPECT_NEAR(gainOf(first), c.volume, 0.01f) << "vx " << c.vx;
        EXPECT_NEAR(gainOf(second), 0.7f, 1e-5f);
        EXPECT_NEAR(positionOf(first).x, c.x, 1e-3f);
        EXPECT_NEAR(positionOf(second).x, c.x, 1e-3f);
        for (ZESoundVoice*& voice : sound.voices)
            if (voice != nullptr)
                sound.releaseVoice(voice);
    }
}

TEST_F(SimulationSounds, WallKickAndRodSoundsFromTheirImpacts)
{
    struct Case { const char* what; float speed; bool sounds; float volume; };
    const Case cases[] = {
        {"hard", 20.0f, true, 0.8f},
        {"very hard", 60.0f, true, 1.0f},
        {"just audible", 2.6f, true, 0.104f},
        {"too soft", 2.5f, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        // The ball against the side wall z = 0.
        sim.ballPosition = {10.0f, 1.8f, -0.1f};
        sim.ballVelocity = {5.0f, 0.0f, -c.speed};
        sim.collideWalls();
        int slot = lastOneShot();
        ASSERT_EQ(slot >= 0, c.sounds) << c.what;
        if (c.sounds)
        {
            EXPECT_TRUE(playsBuffer(slot, sounds->ballWallBuffer));
            EXPECT_NEAR(gainOf(slot), c.volume, 1e-3f) << c.what;
            ZEVector3 p = positionOf(slot);
            EXPECT_NEAR(p.x, 10.0f - L / 2.0f, 1e-3f);
            EXPECT_NEAR(p.y, 1.8f, 1e-3f);
            EXPECT_NEAR(p.z, -0.1f - W / 2.0f, 1e-3f);
            sound.releaseVoice(sound.voices[slot]);
        }

        // A rod stopped at the end of its travel.
        sim.playRodWallSound(51.0f, W / 2.0f + 33.2f, -c.speed);
        slot = lastOneShot();
        ASSERT_EQ(slot >= 0, c.sounds) << c.what;
        if (c.sounds)
        {
            EXPECT_TRUE(playsBuffer(slot, sounds->rodWallBuffer));
            EXPECT_NEAR(gainOf(slot), c.volume, 1e-3f) << c.what;
            ZEVector3 p = positionOf(slot);
            EXPECT_NEAR(p.x, 51.0f - L / 2.0f, 1e-3f);
            EXPECT_NEAR(p.y, 0.0f, 1e-3f);
            EXPECT_NEAR(p.z, 33.2f, 1e-3f);
            sound.releaseVoice(sound.voices[slot]);
        }

        // A foot swinging squarely into a resting ball: volume = |d| * 0.04.
        scenes::liftAllRods(sim);
        Rod& rod = sim.teams[0].rods[Team::MIDFIELD];
        rod.angle = 0.0f;
        rod.angularVelocity = c.speed / 5.0f;
        sim.placeBall(53.0f, W / 2.0f);
        sim.collideRods();
        slot = lastOneShot();
        ASSERT_EQ(slot >= 0, c.sounds) << c.what;
        if (c.sounds)
        {
            EXPECT_TRUE(playsBuffer(slot, sounds->kickBuffer));
            EXPECT_NEAR(gainOf(slot), c.volume, 1e-3f) << c.what;
            EXPECT_NEAR(positionOf(slot).x, 53.0f - L / 2.0f, 1e-3f);
            sound.releaseVoice(sound.voices[slot]);
        }
        EXPECT_EQ(busyVoices(), 0);
    }
}

TEST_F(SimulationSounds, NoFreeVoiceMeansSilenceAndTheNextKickOffTriesAgain)
{
    fillVoices(0);
    scenes::kickOff(sim, 0);
    EXPECT_EQ(sounds->rollingVoice, nullptr);
    sim.ballPosition = {10.0f, 1.8f, -0.1f};
    sim.ballVelocity = {5.0f, 0.0f, -20.0f};
    sim.collideWalls();
    sim.step(DT);
    EXPECT_EQ(busyVoices(), 16);

    sound.releaseVoice(sound.voices[3]);
    scenes::kickOff(sim, 0);
    ASSERT_NE(sounds->rollingVoice, nullptr);
    EXPECT_EQ(sounds->rollingVoice->slot, 3);
}

TEST_F(SimulationSounds, StoppingTwiceOrUpdatingWithoutALoopDoesNothing)
{
    scenes::kickOff(sim, 0);
    sounds->stopRolling();
    EXPECT_EQ(sounds->rollingVoice, nullptr);
    sounds->stopRolling();
    sounds->updateRolling({10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(busyVoices(), 0);
}

}
