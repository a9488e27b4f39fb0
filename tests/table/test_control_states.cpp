// The rod control states on the headless table: the movement steps, the
// mouse-driven rod with its click shot, and the assisting and computer states.
#include <gtest/gtest.h>

#include "engine/input/ZEInput.h"
#include "table/control/AState.h"
#include "table/control/FState.h"
#include "table/control/NonControlledState.h"
#include "table/control/ReleaseControl.h"
#include "table/control/SState.h"
#include "table/control/UserControlledState.h"
#include "table/simulation/FoosballSimulation.h"
#include "scenarios/TableScenes.h"

#include <cmath>

namespace
{

const float HALF_PI = ZE_PI / 2.0f;

// A control that drives one rod of team 0 with the state the test gives it
// and leaves the others without a state.
class OneRodControl : public FoosballControl
{
public:
    void initStates() override {}
};

// The headless table with one control on team 0 and an input reader the
// test scripts poll by poll (one poll per 1 ms sub-step).
class ControlStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control.rods = sim.teams[0].rods;
        control.simulation = &sim;
    }

    Rod& rod(int index) { return sim.teams[0].rods[index]; }

    UserControlledState* mouseOn(int rodIndex)
    {
        UserControlledState* state = new UserControlledState(&rod(rodIndex), &control, &input);
        control.replaceState(rodIndex, state);
        return state;
    }

    // One poll with this mouse motion and these buttons, then one sub-step
    // of the control (and of the table when `physics`).
    void step(float dx, float dy, bool left = false, bool right = false, float dt = 0.001f, bool physics = false)
    {
        unsigned char keys[256] = {};
        DIMOUSESTATE mouse = {};
        mouse.lX = (LONG)dx;
        mouse.lY = (LONG)dy;
        mouse.rgbButtons[0] = left ? 0x80 : 0;
        mouse.rgbButtons[1] = right ? 0x80 : 0;
        input.updateScripted(keys, mouse);
        control.update(dt);
        if (physics)
            sim.step(dt);
    }

    FoosballSimulation sim;
    OneRodControl control;
    ZEInput input;
};

TEST(ControlStateMoves, MoveTowardsArrivesExactlyOrStepsAtSpeed)
{
    struct Case
    {
        float target;
        float shift;
        float velocity;
    };
    const Case cases[] = {
        {0.005f, 0.005f, 0.0f}, // within one step (0.009): arrives, stops
        {1.0f, 0.009f, 9.0f},   // one step toward the target
        {-1.0f, -0.009f, -9.0f},
    };
    OneRodControl owner;
    for (const Case& c : cases)
    {
        Rod rod;
        NonControlledState state(&rod, &owner);
        state.moveTowards(0.001f, c.target, 9.0f);
        EXPECT_FLOAT_EQ(rod.shift, c.shift) << c.target;
        EXPECT_EQ(rod.shiftVelocity, c.velocity) << c.target;
    }
}

TEST(ControlStateMoves, RotateTowardsTurnsTheShorterWayThroughPi)
{
    OneRodControl owner;
    Rod rod;
    rod.angle = 3.0f;
    NonControlledState state(&rod, &owner);
    bool arrived = false;
    float highest = rod.angle;
    for (int i = 0; i < 1000 && !arrived; ++i)
    {
        arrived = state.rotateTowards(0.001f, -3.0f, 1.0f);
        highest = std::max(highest, rod.angle);
        if (!arrived)
        {
            EXPECT_EQ(rod.angularVelocity, 1.0f);
        }
    }
    EXPECT_TRUE(arrived);
    EXPECT_GT(highest, ZE_PI);
    EXPECT_EQ(rod.angle, -3.0f);
    EXPECT_EQ(rod.angularVelocity, 0.0f);
}

TEST(ControlStateMoves, SmoothVelocityBlendsOverTwentyMillisecondsAndCaps)
{
    struct Case
    {
        float previous;
        float displacement;
        float dt;
        float cap;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 0.001f, 0.001f, 100.0f, 0.05f},     // the new rate 1.0 weighs 0.001/0.02
        {2.0f, 0.001f, 0.001f, 100.0f, 1.95f},     // 2 x 0.95 + 1 x 0.05
        {7.0f, 0.1f, 0.05f, 100.0f, 2.0f},         // a long step is taken unblended
        {0.0f, 0.00001f, 0.0f, 100.0f, 0.0005f},   // dt 0 counts as 0.00001
        {0.0f, 10.0f, 0.05f, 100.0f, 100.0f},      // capped
        {0.0f, -10.0f, 0.05f, 400.0f, -200.0f},
        {-500.0f, -1.0f, 0.001f, 400.0f, -400.0f}, // capped below too
    };
    for (const Case& c : cases)
        EXPECT_NEAR(smoothVelocity(c.previous, c.displacement, c.dt, c.cap), c.expected, 1e-4f)
            << c.previous << " " << c.displacement << " " << c.dt;
}

TEST(ControlStateMoves, CountdownRunsDownToZeroAndStays)
{
    OneRodControl owner;
    Rod rod;
    NonControlledState counting(&rod, &owner);
    NonControlledState idle(&rod, &owner);
    counting.countdown = 400;
    for (int i = 0; i < 399; ++i)
        counting.update(0.001f);
    EXPECT_EQ(counting.countdown, 1);
    counting.update(0.001f);
    EXPECT_EQ(counting.countdown, 0);
    for (int i = 0; i < 10; ++i)
    {
        counting.update(0.001f);
        idle.update(0.001f);
    }
    EXPECT_EQ(counting.countdown, 0);
    EXPECT_EQ(idle.countdown, -1);
    EXPECT_NEAR(counting.timeInState, 0.41f, 1e-5f);
}

TEST_F(ControlStateTest, NonControlledRodStandsStill)
{
    rod(1).angle = 0.3f;
    rod(1).shift = 2.0f;
    rod(1).angularVelocity = 5.0f;
    rod(1).shiftVelocity = 5.0f;
    control.replaceState(1, new NonControlledState(&rod(1), &control));
    step(40, 40);
    EXPECT_EQ(rod(1).angle, 0.3f);
    EXPECT_EQ(rod(1).shift, 2.0f);
    EXPECT_EQ(rod(1).angularVelocity, 0.0f);
    EXPECT_EQ(rod(1).shiftVelocity, 0.0f);
}

// Scripted mouse motion, one poll per step, and the rod it leaves.
struct MouseCase
{
    const char* what;
    int rodRotDir;
    float horizontal; // radians per count
    float vertical;   // units per count
    float dx;         // counts per step
    float dy;
    int steps;
    float dt;
    float angle;
    float angularVelocity;
    float shift;
    float shiftVelocity;
};

TEST_F(ControlStateTest, MouseTurnsAndShiftsTheRod)
{
    const MouseCase cases[] = {
        // Moving right turns the feet back; the first 1 ms step weighs 1/20.
        {"right", 0, 0.007f, 0.045f, 10, 0, 1, 0.001f, -0.07f, -3.5f, 0.0f, 0.0f},
        {"right, opposite", 1, 0.007f, 0.045f, 10, 0, 1, 0.001f, 0.07f, 3.5f, 0.0f, 0.0f},
        {"left, doubled", 0, 0.014f, 0.045f, -5, 0, 1, 0.001f, 0.07f, 3.5f, 0.0f, 0.0f},
        // Moving away from the player shifts toward +z.
        {"up", 0, 0.007f, 0.045f, 0, -10, 1, 0.001f, 0.0f, 0.0f, 0.45f, 22.5f},
        {"down", 0, 0.007f, 0.09f, 0, 5, 1, 0.001f, 0.0f, 0.0f, -0.45f, -22.5f},
        // Twenty steady steps: the smoothed rate has come 1 - 0.95^20 of the way.
        {"steady", 0, 0.007f, 0.045f, -1, -1, 20, 0.001f, 0.14f, 7.0f * 0.6415141f, 0.9f, 45.0f * 0.6415141f},
        // A long frame is measured unblended, then capped: 100 rad/s, 400 units/s.
        {"fast", 0, 0.007f, 0.045f, -400, 0, 1, 0.02f, 2.8f, 100.0f, 0.0f, 0.0f},
        {"slow long", 0, 0.007f, 0.045f, -10, -10, 1, 0.05f, 0.07f, 1.4f, 0.45f, 9.0f},
    };
    for (const MouseCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rod& r = rod(2);
        r = Rod();
        r.x = 51.0f;
        r.halfLength = 27.0f;
        UserControlledState* state = mouseOn(2);
        state->rodRotDir = c.rodRotDir;
        state->horizontalSensitivity = c.horizontal;
        state->verticalSensitivity = c.vertical;
        for (int i = 0; i < c.steps; ++i)
            step(c.dx, c.dy, false, false, c.dt);
        EXPECT_NEAR(r.angle, c.angle, 1e-5f);
        EXPECT_NEAR(r.angularVelocity, c.angularVelocity, 1e-3f);
        EXPECT_NEAR(r.shift, c.shift, 1e-5f);
        EXPECT_NEAR(r.shiftVelocity, c.shiftVelocity, 1e-3f);
    }
}

TEST_F(ControlStateTest, RotationBoundariesStopTheMouseAtHorizontal)
{
    UserControlledState* state = mouseOn(2);
    state->rotBoundaries = true;
    rod(2).angle = 1.5f;
    rod(2).angularVelocity = 50.0f;
    step(-29, 0); // would turn by +0.203 to 1.703
    EXPECT_NEAR(rod(2).angle, HALF_PI, 1e-6f);
    // The remembered rate was cleared before the smoothing.
    EXPECT_NEAR(rod(2).angularVelocity, (HALF_PI - 1.5f) / 0.02f, 1e-3f);
    step(-100, 0);
    EXPECT_NEAR(rod(2).angle, HALF_PI, 1e-6f);

    rod(2).angle = -1.4f;
    step(1000, 0);
    EXPECT_NEAR(rod(2).angle, -HALF_PI, 1e-6f);
}

TEST_F(ControlStateTest, WithoutBoundariesTheRodWrapsRound)
{
    mouseOn(2);
    rod(2).angle = 3.0f;
    step(-43, 0); // +0.301 to 3.301, past pi
    EXPECT_NEAR(rod(2).angle, 3.301f - ZE_2PI, 1e-5f);
}

TEST_F(ControlStateTest, ShiftStopsAtTheEndOfTheRodsTravel)
{
    struct Case
    {
        int rodIndex;
        float dy;
        float shift;
    };
    // Travel limits: 33.2 - half length.
    const Case cases[] = {{2, -1000, 6.2f}, {2, 1000, -6.2f}, {0, -1000, 18.2f}, {3, 1000, -14.2f}};
    for (const Case& c : cases)
    {
        rod(c.rodIndex).shift = 0.0f;
        rod(c.rodIndex).shiftVelocity = 0.0f;
        mouseOn(c.rodIndex);
        step(0, c.dy);
        EXPECT_NEAR(rod(c.rodIndex).shift, c.shift, 1e-5f) << c.rodIndex;
        // The wall stops the remembered rate; what is left is this step's own motion.
        EXPECT_NEAR(rod(c.rodIndex).shiftVelocity, std::max(-400.0f, std::min(400.0f, c.shift / 0.02f)), 1e-2f);
        step(0, c.dy);
        EXPECT_NEAR(rod(c.rodIndex).shift, c.shift, 1e-5f);
        EXPECT_EQ(rod(c.rodIndex).shiftVelocity, 0.0f);
    }
}

TEST_F(ControlStateTest, LeftButtonWindsBackAndReleaseSwingsThrough)
{
    UserControlledState* state = mouseOn(2);
    state->clickRotVel = 8; // 50 rad/s
    // Held: back to -0.5 in about 10 ms, and held there whatever the mouse does.
    for (int i = 0; i < 9; ++i)
        step(30, 0, true);
    EXPECT_NEAR(rod(2).angle, -0.45f, 1e-5f);
    EXPECT_EQ(rod(2).angularVelocity, -50.0f);
    EXPECT_EQ(state->clickPhase, UserControlledState::CLICK_FREE);
    for (int i = 0; i < 3 && state->clickPhase == UserControlledState::CLICK_FREE; ++i)
        step(30, 0, true);
    EXPECT_EQ(rod(2).angle, -0.5f);
    EXPECT_EQ(state->clickPhase, UserControlledState::CLICK_WOUND);
    for (int i = 0; i < 50; ++i)
        step(30, 0, true);
    EXPECT_EQ(rod(2).angle, -0.5f);

    // Released: the swing to +0.5 at the click speed.
    step(30, 0);
    EXPECT_EQ(state->clickPhase, UserControlledState::CLICK_SWINGING);
    EXPECT_EQ(rod(2).angle, -0.5f);
    for (int i = 0; i < 19; ++i)
        step(30, 0);
    EXPECT_EQ(rod(2).angularVelocity, 50.0f);
    EXPECT_NEAR(rod(2).angle, 0.45f, 1e-5f);
    for (int i = 0; i < 3 && state->clickPhase == UserControlledState::CLICK_SWINGING; ++i)
        step(30, 0);
    EXPECT_EQ(rod(2).angle, 0.5f);
    EXPECT_EQ(state->clickPhase, UserControlledState::CLICK_FREE);

    // The mouse takes over again.
    step(10, 0);
    EXPECT_NEAR(rod(2).angle, 0.43f, 1e-5f);
}

TEST_F(ControlStateTest, RightButtonLiftsTheFeetForwardWhileHeld)
{
    UserControlledState* state = mouseOn(2);
    state->clickRotVel = 1; // 6.25 rad/s
    for (int i = 0; i < 300; ++i)
        step(50, -2, false, true);
    EXPECT_EQ(rod(2).angle, 1.2f);
    EXPECT_EQ(rod(2).angularVelocity, 0.0f);
    EXPECT_NEAR(rod(2).shift, 6.2f, 1e-5f); // the shift goes on meanwhile
    step(-10, 0);
    EXPECT_NEAR(rod(2).angle, 1.27f, 1e-5f);
}

TEST_F(ControlStateTest, ClickShotKicksALyingBallForward)
{
    scenes::liftAllRods(sim);
    scenes::kickOff(sim, 0); // the ball lies 3.5 in front of team 0's midfield rod, at its middle puppet
    rod(2).angle = 0.0f;
    rod(2).stepStartAngle = 0.0f;
    UserControlledState* state = mouseOn(2);
    state->clickRotVel = 8;
    const ZEVector3 before = sim.ballPosition;

    for (int i = 0; i < 100; ++i)
        step(0, 0, true, false, 0.001f, true);
    EXPECT_TRUE(sim.ballResting) << "winding back must not touch the ball";
    for (int i = 0; i < 40; ++i)
        step(0, 0, false, false, 0.001f, true);

    EXPECT_FALSE(sim.ballResting);
    EXPECT_EQ(sim.lastTouchTeam, 0);
    EXPECT_GT(sim.ballVelocity.x, 40.0f);
    EXPECT_NEAR(sim.ballVelocity.z, 0.0f, 1.0f);
    EXPECT_GT(sim.ballPosition.x, before.x);
}

TEST_F(ControlStateTest, AStateTurnsToItsAngleAndHolds)
{
    AState* state = new AState(&rod(3), &control);
    state->targetAngle = -1.5707964f;
    state->speed = 5.0f;
    control.replaceState(3, state);
    for (int i = 0; i < 400; ++i)
        control.update(0.001f);
    EXPECT_EQ(rod(3).angle, -1.5707964f);
    EXPECT_EQ(state->countdown, -1);
    EXPECT_EQ(state->timeInState, 0.0f);
}

TEST_F(ControlStateTest, FStateFollowsTheBallWithinItsRange)
{
    FState* state = new FState(&rod(0), &control);
    state->follow = true;
    state->followRange = 5.5f;
    state->rotateSpeed = 5.0f;
    state->moveSpeed = 9.0f;
    control.replaceState(0, state);
    rod(0).angle = -1.0f;
    sim.placeBall(20.0f, 36.0f);
    for (int i = 0; i < 1000; ++i)
        control.update(0.001f);
    EXPECT_EQ(rod(0).angle, 0.0f);
    EXPECT_NEAR(state->targetShift, 2.8f, 1e-5f);
    EXPECT_NEAR(rod(0).shift, 2.8f, 1e-5f);
    sim.placeBall(20.0f, 40.0f); // 6.8 from mid-width: out of range, the target stays
    control.update(0.001f);
    EXPECT_NEAR(state->targetShift, 2.8f, 1e-5f);
}

TEST_F(ControlStateTest, FStateOfTeamOneReadsTheBallMirrored)
{
    OneRodControl team1;
    team1.rods = sim.teams[1].rods;
    team1.simulation = &sim;
    sim.placeBall(100.0f, 30.0f);
    sim.ballVelocity = {12.0f, 0.0f, -3.0f};
    TablePoint p = team1.ballPositionFromSide();
    TablePoint v = team1.ballVelocityFromSide();
    EXPECT_NEAR(p.x, 17.4f, 1e-4f);
    EXPECT_NEAR(p.z, 36.4f, 1e-4f);
    EXPECT_EQ(v.x, -12.0f);
    EXPECT_EQ(v.z, 3.0f);

    FState* state = new FState(&sim.teams[1].rods[0], &team1);
    state->follow = true;
    state->followRange = 5.5f;
    team1.replaceState(0, state);
    team1.update(0.001f);
    EXPECT_NEAR(state->targetShift, 3.2f, 1e-4f);
}

// The computer's shot, as the opponent sets it up: the foot at the ball's z.
SState* shotOn(OneRodControl& control, Rod& rod, TablePoint hit)
{
    SState* state = new SState(&rod, &control);
    state->hitPoint = hit;
    state->shotAngle = 1.5707964f;
    state->windUpSpeed = 10.0f;
    state->moveSpeed = 20.0f;
    state->strikeSpeed = 30.0f;
    control.replaceState(1, state);
    return state;
}

TEST_F(ControlStateTest, SStateWaitsForTheWindUpBeforeStrikingALyingBall)
{
    sim.placeBall(24.0f, 33.2f);
    SState* state = shotOn(control, rod(1), {21.0f, 33.2f});
    // 3.5 / 10 + 0.3 = 0.65 s
    for (int i = 0; i < 640; ++i)
        control.update(0.001f);
    EXPECT_FALSE(state->striking);
    EXPECT_EQ(rod(1).angle, -1.5707964f);
    for (int i = 0; i < 20; ++i)
        control.update(0.001f);
    EXPECT_TRUE(state->striking);
    EXPECT_GT(rod(1).angle, -1.5707964f);
}

TEST_F(ControlStateTest, SStateStrikesAMovingBallOnlyWhenItsPathMeetsTheFoot)
{
    struct Case
    {
        float z;
        bool strikes;
    };
    // A ball coming down the table at 40 units/s, passing the hit point at
    // z offset 0 or 3.0 (inside the 3.3 contact circle) or 3.5 (outside).
    const Case cases[] = {{33.2f, true}, {36.2f, true}, {36.7f, false}};
    for (const Case& c : cases)
    {
        sim.placeBall(60.0f, c.z);
        sim.ballVelocity = {-40.0f, 0.0f, 0.0f};
        SState* state = shotOn(control, rod(1), {21.0f, 33.2f});
        bool struck = false;
        for (int i = 0; i < 1500 && !struck; ++i)
        {
            control.update(0.001f);
            sim.ballPosition.x -= 40.0f * 0.001f; // the ball rolls on, unhindered
            struck = state->striking;
        }
        EXPECT_EQ(struck, c.strikes) << c.z;
        if (c.strikes)
        {
            EXPECT_LT(sim.ballPosition.x - 21.0f, 3.3f + 40.0f * (1.5707964f / 30.0f) + 0.1f) << c.z;
        }
    }
}

TEST(ReleaseControlTest, LiftsEveryRodAndKeepsTheShifts)
{
    FoosballSimulation sim;
    ReleaseControl release;
    release.rods = sim.teams[1].rods;
    release.simulation = &sim;
    sim.teams[1].rods[2].shift = 3.0f;
    release.initStates();
    for (int i = 0; i < 200; ++i)
        release.update(0.001f);
    EXPECT_NEAR(sim.teams[1].rods[0].angle, -0.8f, 1e-4f); // 4 rad/s for 0.2 s
    EXPECT_EQ(sim.teams[1].rods[0].angularVelocity, -4.0f);
    for (int i = 0; i < 300; ++i)
        release.update(0.001f);
    for (const Rod& rod : sim.teams[1].rods)
    {
        EXPECT_EQ(rod.angle, -1.5707964f);
        EXPECT_EQ(rod.angularVelocity, 0.0f);
    }
    EXPECT_EQ(sim.teams[1].rods[2].shift, 3.0f);
    for (ControlState* state : release.states)
        EXPECT_EQ(state->type(), ControlState::A_STATE);
}

} // namespace
