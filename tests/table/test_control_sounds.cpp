// A rod under the mouse that runs into the end of its travel knocks on the
// wall: heard when it came fast, at the end it hit. On a sound system whose
// device plays nothing (openal-soft's null backend).
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>

#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "engine/input/ZEInput.h"
#include "support/MatchSoundFixture.h"
#include "table/control/FoosballControl.h"
#include "table/control/UserControlledState.h"
#include "table/simulation/FoosballSimulation.h"
#include "table/simulation/MatchSounds.h"

namespace
{

class OneRodControl : public FoosballControl
{
public:
    void initStates() override {}
};

class RodWallSound : public MatchSoundFixture
{
protected:
    void SetUp() override
    {
        openOnTones(0.5f);
        if (HasFatalFailure())
            return;
        sim.sounds = sounds;
        control.rods = sim.teams[0].rods;
        control.simulation = &sim;
        control.replaceState(2, new UserControlledState(&sim.teams[0].rods[2], &control, &input));
    }

    // One poll moving the mouse dy counts, then one sub-step of dt.
    void step(LONG dy, float dt)
    {
        unsigned char keys[256] = {};
        DIMOUSESTATE mouse = {};
        mouse.lY = dy;
        input.updateScripted(keys, mouse);
        control.update(dt);
    }

    FoosballSimulation sim;
    OneRodControl control;
    ZEInput input;
};

TEST_F(RodWallSound, FastRodKnocksAtTheEndItHits)
{
    struct Case
    {
        LONG dy;     // counts per step; negative shifts toward +z
        float z;     // where the knock stands, table-centred frame
    };
    const Case cases[] = {{-20, 33.2f}, {20, -33.2f}};
    for (const Case& c : cases)
    {
        Rod& rod = sim.teams[0].rods[2];
        rod.shift = 0.0f;
        rod.shiftVelocity = 0.0f;
        int before = busyVoices();
        for (int i = 0; i < 6; ++i)
            step(c.dy, 0.001f); // 0.9 units per ms: the 7th step passes 6.2
        ASSERT_EQ(busyVoices(), before);
        step(c.dy, 0.001f);
        EXPECT_NEAR(rod.shift, c.z > 0 ? 6.2f : -6.2f, 1e-5f);
        ASSERT_EQ(busyVoices(), before + 1) << "the knock comes with the step that hits";
        int slot = -1;
        for (int s = ZESoundSystem::slotCount - 1; s >= 0 && slot < 0; --s)
            if (sound.voices[s] && sound.voices[s]->autoRelease)
                slot = s;
        ASSERT_GE(slot, 0);
        ALint buffer = 0;
        alGetSourcei(sound.sources[slot], AL_BUFFER, &buffer);
        EXPECT_EQ(buffer, static_cast<ALint>(sound.buffers[sounds->rodWallBuffer->buffer]));
        float p[3] = {0.0f, 0.0f, 0.0f};
        alGetSourcefv(sound.sources[slot], AL_POSITION, p);
        EXPECT_NEAR(p[0] * 100.0f, 51.0f - 58.7f, 1e-3f);
        EXPECT_NEAR(p[1] * 100.0f, 0.0f, 1e-3f);
        EXPECT_NEAR(-p[2] * 100.0f, c.z, 1e-3f);
        float gain = 0.0f;
        alGetSourcef(sound.sources[slot], AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, 1.0f); // fast enough for the loudest knock

        // Pressing on against the wall: the rod stands, and once its rate
        // has settled to 0 it knocks no more.
        for (int i = 0; i < 3; ++i)
            step(c.dy, 0.001f);
        int settled = busyVoices();
        for (int i = 0; i < 20; ++i)
            step(c.dy, 0.001f);
        EXPECT_EQ(busyVoices(), settled);
        EXPECT_EQ(rod.shiftVelocity, 0.0f);
    }
}

TEST_F(RodWallSound, SlowRodStopsSilently)
{
    Rod& rod = sim.teams[0].rods[2];
    rod.shift = 6.0f;
    for (int i = 0; i < 10; ++i)
        step(-1, 0.05f); // 0.9 units per second
    EXPECT_NEAR(rod.shift, 6.2f, 1e-5f);
    EXPECT_EQ(busyVoices(), 0);
}

} // namespace
