// The match sounds reach the speakers: on openal-soft's wave backend the
// data tree's kick and goal sounds, voiced by the simulation through the
// match sound set, are found in the file the device writes, the goal on the
// side of the goal it was scored in.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "support/MatchSoundFixture.h"
#include "support/SoundFiles.h"
#include "table/simulation/FoosballSimulation.h"
#include "table/simulation/MatchSounds.h"
#include "scenarios/TableScenes.h"
#include "support/SourceFolder.h"

namespace
{

// The frames from the first to the last one that is not silent, and the
// energy of each channel.
struct Heard
{
    size_t firstFrame = 0, lastFrame = 0;
    double left = 0, right = 0;
    float seconds(int rate) const { return (float)(lastFrame - firstFrame + 1) / (float)rate; }
};

Heard listen(const PcmData& pcm)
{
    Heard heard;
    bool any = false;
    for (size_t f = 0; f < pcm.frames(); ++f)
    {
        float l = pcm.samples[f * 2], r = pcm.samples[f * 2 + 1];
        heard.left += (double)l * l;
        heard.right += (double)r * r;
        if (std::fabs(l) > 0.002f || std::fabs(r) > 0.002f)
        {
            if (!any)
                heard.firstFrame = f;
            heard.lastFrame = f;
            any = true;
        }
    }
    return heard;
}

float secondsOf(const std::string& name)
{
    PcmData pcm;
    if (!readPcmWav(sourceFolder() + "/resources/sounds/" + name, pcm) || pcm.rate == 0)
        return 0.0f;
    return (float)pcm.frames() / (float)pcm.rate;
}

class MatchSoundsHeard : public MatchSoundFixture
{
protected:
    void SetUp() override
    {
        wavePath = useWaveOutput();
        openOnDataTree();
        if (HasFatalFailure())
            return;
        ASSERT_NE(sounds->kickBuffer, nullptr);
        ASSERT_NE(sounds->score1Buffer, nullptr);
        ASSERT_NE(sounds->score2Buffer, nullptr);
        sim.sounds = sounds;
        // No kick-off: no rolling loop, so that only the sounds under test play.
        scenes::liftAllRods(sim);
    }

    void scoreAndListen(float x, float velocity, bool leftLouder);

    // Lets the one-shot voices play to their end (the wave backend mixes in
    // real time), then closes the device so that the file is complete.
    PcmData playOutAndRecord()
    {
        for (int i = 0; i < 2000 && busyVoices() > 0; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sound.releaseFinishedVoices();
        }
        EXPECT_EQ(busyVoices(), 0) << "the sounds never ended";
        sound.close(); // the device writes the rest of its file
        PcmData pcm;
        EXPECT_TRUE(readPcmWav(wavePath, pcm));
        EXPECT_EQ(pcm.channels, 2);
        return pcm;
    }

    std::string wavePath;
    FoosballSimulation sim;
};

} // namespace

TEST_F(MatchSoundsHeard, AKickIsHeard)
{
    // Team 0's midfield foot, hanging at ball height, swings into a resting
    // ball at 100 units per second.
    Rod& rod = sim.teams[0].rods[Team::MIDFIELD];
    rod.angle = 0.0f;
    rod.stepStartAngle = 0.0f;
    rod.angularVelocity = 20.0f;
    sim.placeBall(rod.x + 3.2f, sim.width / 2.0f);
    sim.step(0.001f);
    ASSERT_FALSE(sim.ballResting) << "the foot did not meet the ball";
    ASSERT_EQ(busyVoices(), 1);

    PcmData pcm = playOutAndRecord();
    Heard heard = listen(pcm);
    float kick = secondsOf("kick.wav");
    EXPECT_GT(pcm.peak(0), 0.05f);
    EXPECT_GT(heard.seconds(pcm.rate), 0.5f * kick);
    EXPECT_LT(heard.seconds(pcm.rate), kick + 0.05f);
}

// The ball rolls from x along the table at velocity into a goal; the goal
// sound must be heard, louder on the side of that goal.
void MatchSoundsHeard::scoreAndListen(float x, float velocity, bool leftLouder)
{
    sim.placeBall(x, sim.width / 2.0f);
    sim.ballVelocity = {velocity, 0.0f, 0.0f};
    for (int i = 0; i < 2000 && sim.ballState != FoosballSimulation::GOAL_SCORED; ++i)
        sim.step(0.001f);
    ASSERT_EQ(sim.ballState, FoosballSimulation::GOAL_SCORED);
    ASSERT_EQ(busyVoices(), 2) << "both parts of the goal sound";

    PcmData pcm = playOutAndRecord();
    Heard heard = listen(pcm);
    float longer = std::max(secondsOf("score1.wav"), secondsOf("score2.wav"));
    EXPECT_GT(pcm.peak(leftLouder ? 0 : 1), 0.05f);
    EXPECT_GT(heard.seconds(pcm.rate), 0.8f * longer);
    EXPECT_LT(heard.seconds(pcm.rate), longer + 0.05f);
    if (leftLouder)
        EXPECT_GT(heard.left, 1.5 * heard.right);
    else
        EXPECT_GT(heard.right, 1.5 * heard.left);
}

// The listener stands at the table's centre facing along -Z, so team 0's
// goal (negative X) is on its left.
TEST_F(MatchSoundsHeard, AGoalInTeam0sGoalIsHeardOnTheLeft)
{
    scoreAndListen(5.0f, -100.0f, true);
}

TEST_F(MatchSoundsHeard, AGoalInTeam1sGoalIsHeardOnTheRight)
{
    scoreAndListen(sim.length - 5.0f, 100.0f, false);
}
