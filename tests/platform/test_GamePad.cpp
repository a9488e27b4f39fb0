// The game pad layer on SDL's own virtual game controllers: a pad plugged in
// is found by the next read with its buttons, sticks and triggers; a press
// let go before a read shows in it; pulling it out counts one unplug; with
// two pads the one used last drives; rumble reaches the driving pad.
#include "platform/GamePad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GamePadTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(gamePadOpen()); }
    void TearDown() override
    {
        for (int handle : plugged)
            gamePadTestUnplug(handle);
        gamePadClose();
    }
    int plug()
    {
        int handle = gamePadTestPlug();
        EXPECT_GE(handle, 0);
        plugged.push_back(handle);
        return handle;
    }
    GAMEPADSTATE read()
    {
        GAMEPADSTATE state;
        gamePadRead(&state);
        return state;
    }
    std::vector<int> plugged;
};

TEST_F(GamePadTest, NoPadReadsAllZero)
{
    GAMEPADSTATE state = read();
    EXPECT_FALSE(state.connected);
    EXPECT_EQ(state.buttons, 0u);
    EXPECT_EQ(state.axes[GAMEPAD_LEFT_X], 0);
}

TEST_F(GamePadTest, ButtonsSticksAndTriggersOfAPluggedPad)
{
    int pad = plug();
    read();
    gamePadTestSetButton(pad, GAMEPAD_A, true);
    gamePadTestSetButton(pad, GAMEPAD_DPAD_LEFT, true);
    gamePadTestSetAxis(pad, GAMEPAD_LEFT_X, -32768);
    gamePadTestSetAxis(pad, GAMEPAD_RIGHT_Y, 16000);
    gamePadTestSetAxis(pad, GAMEPAD_RIGHT_TRIGGER, 32767);
    GAMEPADSTATE state = read();
    ASSERT_TRUE(state.connected);
    EXPECT_EQ(state.buttons, (1u << GAMEPAD_A) | (1u << GAMEPAD_DPAD_LEFT));
    EXPECT_EQ(state.axes[GAMEPAD_LEFT_X], -32768);
    EXPECT_EQ(state.axes[GAMEPAD_RIGHT_Y], 16000);
    EXPECT_GE(state.axes[GAMEPAD_RIGHT_TRIGGER], 32766);
    EXPECT_EQ(state.axes[GAMEPAD_LEFT_TRIGGER], 0) << "a trigger at rest reads 0";

    gamePadTestSetButton(pad, GAMEPAD_A, false);
    gamePadTestSetAxis(pad, GAMEPAD_RIGHT_TRIGGER, 0);
    state = read();
    EXPECT_EQ(state.buttons, 1u << GAMEPAD_DPAD_LEFT);
    EXPECT_EQ(state.axes[GAMEPAD_RIGHT_TRIGGER], 0);
}

TEST_F(GamePadTest, PullingTheDrivingPadOutCountsOneUnplug)
{
    int pad = plug();
    GAMEPADSTATE state = read();
    ASSERT_TRUE(state.connected);
    DWORD before = state.unplugs;
    gamePadTestUnplug(pad);
    plugged.clear();
    state = read();
    EXPECT_FALSE(state.connected);
    EXPECT_EQ(state.unplugs, before + 1);
    EXPECT_EQ(read().unplugs, before + 1) << "counted once";

    int again = plug();
    gamePadTestSetButton(again, GAMEPAD_START, true);
    state = read();
    EXPECT_TRUE(state.connected);
    EXPECT_EQ(state.buttons, 1u << GAMEPAD_START);
}

// Buttons are latched as the keyboard's keys: a press let go before the read
// shows as held in that read and as up in the next, each press its own edge.
TEST_F(GamePadTest, APressLetGoBeforeTheReadShowsOnce)
{
    const struct
    {
        const char* steps; // p press, r release, | a read
        const char* reads; // what each read shows: 1 held, 0 up
    } cases[] = {
        {"pr|||", "100"},        // one tap between two reads
        {"prpr|||||", "10100"},  // two taps: held, up, held
        {"p|||r||", "11100"},    // held across reads stays held
        {"pr|pr|||", "1010"},    // taps before two reads in a row
        {"p|rp|||r|", "10110"},  // let go and pressed again between two reads
        {"|r|", "00"},           // a release alone is no press
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.steps);
        int pad = plug();
        read();
        std::string seen;
        for (const char* step = c.steps; *step; ++step)
        {
            if (*step == '|')
            {
                DWORD buttons = read().buttons;
                seen += buttons == (1u << GAMEPAD_START) ? '1' : (buttons == 0 ? '0' : '?');
            }
            else
                gamePadTestSetButton(pad, GAMEPAD_START, *step == 'p');
        }
        EXPECT_EQ(seen, c.reads);
        gamePadTestUnplug(pad);
        plugged.clear();
        read();
    }
}

TEST_F(GamePadTest, ThePadUsedLastDrives)
{
    int first = plug();
    int second = plug();
    GAMEPADSTATE state = read();
    ASSERT_TRUE(state.connected);
    DWORD firstId = state.padId;

    gamePadTestSetButton(second, GAMEPAD_B, true);
    state = read();
    EXPECT_NE(state.padId, firstId);
    EXPECT_EQ(state.buttons, 1u << GAMEPAD_B);
    DWORD secondId = state.padId;

    // A stick pushed past half way takes over; one resting a little off
    // centre does not.
    gamePadTestSetAxis(first, GAMEPAD_LEFT_Y, 9000);
    EXPECT_EQ(read().padId, secondId);
    gamePadTestSetAxis(first, GAMEPAD_LEFT_Y, 30000);
    state = read();
    EXPECT_EQ(state.padId, firstId);
    EXPECT_EQ(state.buttons, 0u) << "the first pad's own buttons";

    // The second pad still plugged in drives when the first goes, and the
    // going counts as an unplug of the driving pad.
    DWORD unplugs = state.unplugs;
    gamePadTestUnplug(first);
    plugged = {second};
    state = read();
    EXPECT_TRUE(state.connected);
    EXPECT_EQ(state.padId, secondId);
    EXPECT_EQ(state.unplugs, unplugs + 1);
}

TEST_F(GamePadTest, RumbleReachesTheDrivingPad)
{
    int pad = plug();
    read();
    gamePadRumble(0x1234, 0x5678, 100);
    WORD low = 0;
    WORD high = 0;
    gamePadTestLastRumble(pad, &low, &high);
    EXPECT_EQ(low, 0x1234);
    EXPECT_EQ(high, 0x5678);
}
} // namespace
