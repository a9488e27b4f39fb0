// The human player's control: rod selection by keys and by the ball, the
// assisting rods, and the listeners told of a new selection.
#include <gtest/gtest.h>

#include "engine/input/ZEInput.h"
#include "table/control/AssistedControl.h"
#include "table/control/ControlStatesChangedListener.h"
#include "table/control/UserControlledState.h"
#include "table/simulation/FoosballSimulation.h"

#include <array>
#include <initializer_list>

namespace
{

const int N = ControlState::NON_CONTROLLED;
const int U = ControlState::USER_CONTROLLED;
const int F = ControlState::F_STATE;
const int A = ControlState::A_STATE;
typedef std::array<int, 4> Kinds;

struct CountingListener : ControlStatesChangedListener
{
    int calls = 0;
    void controlStatesChanged() override { ++calls; }
};

// The human's control on team 0 of a headless table, at a match start.
class AssistedControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control.input = &input;
        control.rods = sim.teams[0].rods;
        control.simulation = &sim;
        control.initStates();
        sim.placeBall(40.0f, 33.2f);
    }

    // One poll with these keys held and one sub-step of the control.
    void update(std::initializer_list<int> held = {}, float dx = 0.0f, float dy = 0.0f)
    {
        unsigned char keys[256] = {};
        for (int code : held)
            keys[code] = 0x80;
        DIMOUSESTATE mouse = {};
        mouse.lX = (LONG)dx;
        mouse.lY = (LONG)dy;
        input.updateScripted(keys, mouse);
        control.update(0.001f);
    }

    // Runs up to and including the next selection pass.
    void nextPass(std::initializer_list<int> held = {})
    {
        do
            update(held);
        while (control.selectionCounter != 1);
    }

    Kinds kinds() const
    {
        Kinds k;
        for (int r = 0; r < 4; ++r)
            k[r] = control.states[r]->type();
        return k;
    }

    Rod& rod(int index) { return sim.teams[0].rods[index]; }

    FoosballSimulation sim;
    AssistedControl control;
    ZEInput input;
};

TEST_F(AssistedControlTest, StartsWithTheMidfieldUnderTheMouseUntilTheNextPass)
{
    EXPECT_EQ(kinds(), (Kinds{N, N, U, N}));

    // A counter left over from the last match is not reset.
    control.selectionCounter = 3;
    control.rodSelection = AssistedControl::SELECT_ALL;
    control.initStates();
    for (int i = 0; i < 7; ++i)
        update();
    EXPECT_EQ(kinds(), (Kinds{N, N, U, N}));
    update();
    EXPECT_EQ(kinds(), (Kinds{U, U, U, U}));
}

TEST_F(AssistedControlTest, AutoHandsTheBallToTheRodAroundItByPlaceAndCourse)
{
    struct Case
    {
        float x;
        float vx;
        int rod;
    };
    const Case cases[] = {
        {40.0f, 0.0f, 2},    // resting between defence (21) and midfield (51): split 36
        {35.9f, 0.0f, 1},
        {36.0f, 0.0f, 2},    // on the split: the rod ahead
        {40.0f, -30.0f, 1},  // coming back: split about 45.8
        {45.7f, -100.0f, 1}, // faster than 30 counts as 30
        {46.0f, -30.0f, 2},
        {40.0f, 30.0f, 2},   // going forward: split about 26.2
        {26.0f, 30.0f, 1},
        {3.0f, 0.0f, 0},     // behind the goalkeeper
        {6.0f, 0.0f, 0},     // at the goalkeeper's x: no rod behind the ball
        {90.0f, 0.0f, 3},    // beyond the attack rod
        {81.5f, -30.0f, 3},
    };
    for (const Case& c : cases)
    {
        sim.ballPosition.x = c.x;
        sim.ballVelocity.x = c.vx;
        EXPECT_EQ(control.chooseRod(), c.rod) << c.x << " " << c.vx;
    }
}

TEST_F(AssistedControlTest, RodsBehindStandUpAndRodsAheadLift)
{
    struct Case
    {
        bool assisted;
        int selection;
        float ballX;
        Kinds kinds;
    };
    const Case cases[] = {
        {true, AssistedControl::SELECT_AUTO, 40.0f, {F, F, U, A}},
        {true, AssistedControl::SELECT_AUTO, 3.0f, {U, A, A, A}},
        {true, AssistedControl::SELECT_AUTO, 90.0f, {F, F, F, U}},
        {false, AssistedControl::SELECT_AUTO, 40.0f, {N, N, U, N}},
        {true, 1, 90.0f, {F, U, A, A}},
        {false, 3, 40.0f, {N, N, N, U}},
        {true, AssistedControl::SELECT_ALL, 40.0f, {U, U, U, U}},
        {false, AssistedControl::SELECT_ALL, 3.0f, {U, U, U, U}},
        {true, AssistedControl::SELECT_BACK, 40.0f, {U, U, U, A}},
        {false, AssistedControl::SELECT_BACK, 40.0f, {U, U, U, N}},
        {true, AssistedControl::SELECT_BACK, 25.0f, {U, U, A, A}},
    };
    for (const Case& c : cases)
    {
        control.assistedMode = c.assisted;
        control.rodSelection = c.selection;
        sim.ballPosition.x = c.ballX;
        nextPass();
        EXPECT_EQ(kinds(), c.kinds) << c.assisted << " " << c.selection << " " << c.ballX;
    }
}

TEST_F(AssistedControlTest, SelectionKeysTakeTheFirstHeldInTheirOrder)
{
    struct Case
    {
        std::vector<int> held;
        int selection;
    };
    const Case cases[] = {
        {{DIK_1}, 0},
        {{DIK_2}, 1},
        {{DIK_3}, 2},
        {{DIK_4}, 3},
        {{DIK_SPACE}, AssistedControl::SELECT_AUTO},
        {{DIK_C}, AssistedControl::SELECT_ALL},
        {{DIK_V}, AssistedControl::SELECT_BACK},
        {{DIK_3, DIK_1}, 0},
        {{DIK_C, DIK_SPACE}, AssistedControl::SELECT_AUTO},
        {{DIK_V, DIK_4}, 3},
        {{}, 3}, // nothing held: the selection stays
        {{DIK_5, DIK_X}, 3},
    };
    for (const Case& c : cases)
    {
        unsigned char keys[256] = {};
        for (int code : c.held)
            keys[code] = 0x80;
        do
        {
            input.updateScripted(keys, DIMOUSESTATE());
            control.update(0.001f);
        } while (control.selectionCounter != 1);
        EXPECT_EQ(control.rodSelection, c.selection) << c.held.size();
    }
}

TEST_F(AssistedControlTest, KeysActOnlyAtSelectionPasses)
{
    nextPass();
    update({DIK_1});
    EXPECT_EQ(control.rodSelection, AssistedControl::SELECT_AUTO);
    EXPECT_EQ(kinds(), (Kinds{F, F, U, A}));
    nextPass({DIK_1});
    EXPECT_EQ(control.rodSelection, 0);
    EXPECT_EQ(kinds(), (Kinds{U, A, A, A}));
}

TEST_F(AssistedControlTest, HoldingXTogglesAssistedModeOnce)
{
    ASSERT_TRUE(control.assistedMode);
    for (int pass = 0; pass < 4; ++pass)
        nextPass({DIK_X});
    EXPECT_FALSE(control.assistedMode);
    EXPECT_EQ(kinds(), (Kinds{N, N, U, N}));
    nextPass();
    nextPass({DIK_X});
    EXPECT_TRUE(control.assistedMode);

    // A press that starts and ends between two passes is not seen.
    nextPass();
    for (int i = 0; i < 8; ++i)
        update({DIK_X});
    nextPass();
    EXPECT_TRUE(control.assistedMode);
}

TEST_F(AssistedControlTest, ListenersHearOnlyOfPassesThatReplaceAState)
{
    CountingListener first;
    CountingListener second;
    control.controlStatesChangedListeners.push_back(&first);
    control.controlStatesChangedListeners.push_back(&second);
    nextPass(); // midfield stays, the others get assisting states
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    ControlState* mouseState = control.states[2];
    nextPass();
    nextPass();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(control.states[2], mouseState);

    control.removeControlStatesChangedListener(&first);
    control.removeControlStatesChangedListener(&first);
    nextPass({DIK_2});
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 2);
}

TEST_F(AssistedControlTest, ARodBackUnderTheMouseStartsWithoutAClickShot)
{
    control.rodSelection = 2;
    nextPass();
    for (int i = 0; i < 40; ++i)
    {
        unsigned char keys[256] = {};
        DIMOUSESTATE mouse = {};
        mouse.rgbButtons[0] = 0x80;
        input.updateScripted(keys, mouse);
        control.update(0.001f);
    }
    ASSERT_EQ(static_cast<UserControlledState*>(control.states[2])->clickPhase, UserControlledState::CLICK_WOUND);
    nextPass({DIK_2});
    nextPass({DIK_3});
    auto* state = static_cast<UserControlledState*>(control.states[2]);
    EXPECT_EQ(state->clickPhase, UserControlledState::CLICK_FREE);
}

TEST_F(AssistedControlTest, MouseRodGetsTheControlsSettings)
{
    control.rotBoundaries = true;
    control.clickRotVel = 13;
    control.rodRotDir = 1;
    control.horizontalSensitivity = 0.0112f;
    control.verticalSensitivity = 0.018f;
    control.rodSelection = 1;
    nextPass();
    auto* state = static_cast<UserControlledState*>(control.states[1]);
    EXPECT_TRUE(state->rotBoundaries);
    EXPECT_EQ(state->clickRotVel, 13);
    EXPECT_EQ(state->rodRotDir, 1);
    EXPECT_EQ(state->horizontalSensitivity, 0.0112f);
    EXPECT_EQ(state->verticalSensitivity, 0.018f);
    EXPECT_EQ(state->input, &input);
}

TEST_F(AssistedControlTest, AssistingRodsStandCentredBehindTheBallAndLiftAheadOfIt)
{
    rod(0).angle = -1.0f;
    rod(0).shift = 10.0f;
    rod(1).angle = 0.8f;
    rod(1).shift = -12.0f;
    rod(3).shift = 4.0f;
    // One second: the assisting states turn at 5 rad/s and shift at 9 units/s.
    for (int i = 0; i < 2000; ++i)
        update({}, 0.0f, 0.0f);
    EXPECT_EQ(kinds(), (Kinds{F, F, U, A}));
    EXPECT_EQ(rod(0).angle, 0.0f);
    EXPECT_EQ(rod(0).shift, 0.0f);
    EXPECT_EQ(rod(1).angle, 0.0f);
    EXPECT_EQ(rod(1).shift, 0.0f);
    EXPECT_EQ(rod(3).angle, -1.5707964f);
    EXPECT_EQ(rod(3).shift, 4.0f);
}

TEST_F(AssistedControlTest, AutoFollowsABallRollingUpTheTable)
{
    // The ball rolls from behind the goalkeeper to beyond the attack rod at
    // 60 units/s; the mouse rod moves up the team one rod at a time.
    sim.ballVelocity = {60.0f, 0.0f, 0.0f};
    std::vector<int> mouseRods;
    for (int i = 0; i < 1600; ++i)
    {
        sim.ballPosition.x = 2.0f + 0.06f * (float)i;
        update();
        int current = -1;
        for (int r = 0; r < 4; ++r)
            if (control.states[r]->type() == U)
                current = r;
        if (mouseRods.empty() || mouseRods.back() != current)
            mouseRods.push_back(current);
    }
    // The first pass comes at the first update: from the kick-off's midfield to the goalkeeper.
    EXPECT_EQ(mouseRods, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
