// Goals, kick-offs and the end of a match, run through whole sub-steps.
#include <gtest/gtest.h>

#include "scenarios/TableScenes.h"
#include "table/simulation/FoosballSimulation.h"

namespace
{

// L and W are the table's length and width; the middle of the table is (58.7, 33.2), half of each,
// and the ball's rest height is 1.8.
const float L = 117.4f;
const float W = 66.4f;
// One sub-step of 1 ms, so a count of steps times DT reads as seconds.
const float DT = 0.001f;

// A table with every rod out of the way and no rim, the ball shot from
// (x, z) with velocity (vx, vz).
void shoot(FoosballSimulation& sim, float x, float z, float vx, float vz)
{
    // Every rod is lifted so that no foot touches the ball, and the rim is switched off so that
    // the side ramps neither lift nor push it; only the goals and friction then act on the shot.
    scenes::liftAllRods(sim);
    sim.rimEnabled = false;
    sim.placeBall(x, z);
    sim.ballResting = false;
    sim.ballVelocity = {vx, 0.0f, vz};
}

// Steps until the ball's state changes or `seconds` have passed; the number of steps taken.
int stepUntilStateChanges(FoosballSimulation& sim, float seconds)
{
    // The state at entry is the one to leave: the loop ends at the first change of any kind or
    // after seconds / DT steps (1000 for one second). Callers assert the new state, since running
    // out of steps also ends the loop.
    int start = sim.ballState;
    int steps = 0;
    while (sim.ballState == start && steps < static_cast<int>(seconds / DT))
    {
        sim.step(DT);
        ++steps;
    }
    return steps;
}

// Each case is played at both ends, so the goal mouth must have the same extent toward x = 0 and
// toward x = L.
TEST(SimulationGoals, OnlyTheMouthLetsTheBallIn)
{
    struct Case { const char* what; float z; float vz; bool goal; };
    const Case cases[] = {
        {"middle of the mouth", 33.2f, 0.0f, true},
        {"just inside the lower post's zone", 23.5f, 0.0f, true},
        {"on the lower post", 22.0f, 0.0f, false},
        {"on the upper post", 44.5f, 0.0f, false},
        {"beside the goal", 10.0f, 0.0f, false},
        {"angled in", 40.0f, -8.0f, true},
    };
    for (const Case& c : cases)
        for (int end = 0; end < 2; ++end)
        {
            FoosballSimulation sim;
            // The same shot at each end: toward x = 0, or mirrored toward x = L.
            if (end == 0)
                shoot(sim, 5.0f, c.z, -60.0f, c.vz);
            else
                shoot(sim, L - 5.0f, W - c.z, 60.0f, -c.vz);
            bool entered = false;
            for (int i = 0; i < 1000 && sim.ballState != FoosballSimulation::GOAL_SCORED; ++i)
            {
                sim.step(DT);
                if (sim.ballState == FoosballSimulation::IN_GOAL && !entered)
                {
                    entered = true;
                    // The mouth spans about 21.2 to 45.2, 12 either side of mid-width; the extra 1
                    // allows for the sub-step in which the ball crosses.
                    EXPECT_GT(sim.ballPosition.z, 21.2f - 1.0f) << c.what;
                    EXPECT_LT(sim.ballPosition.z, 45.2f + 1.0f) << c.what;
                }
            }
            EXPECT_EQ(entered, c.goal) << c.what << " at end " << end;
            EXPECT_EQ(sim.goals[0] + sim.goals[1], c.goal ? 1 : 0) << c.what << " at end " << end;
            if (c.goal)
            {
                // A ball into the goal at x = 0 is a point for team 1, one into the goal at x = L
                // is a point for team 0.
                EXPECT_EQ(sim.goals[end == 0 ? 1 : 0], 1) << c.what << ": the side attacking that goal scores";
            }
        }
}

TEST(SimulationGoals, CountedOnceThenTheConcedingSideKicksOffAfter2_7s)
{
    struct Case { int end; int scorer; float kickOffX; };
    // The kick-off x values lie 4.2 either side of mid-length 58.7: team 0, kicking off after
    // conceding at x = 0, starts at 54.5, team 1 at 62.9.
    for (Case c : {Case{0, 1, 54.5f}, Case{1, 0, 62.9f}})
    {
        FoosballSimulation sim;
        SimulationListener listener;
        sim.simulationListeners.push_back(&listener);
        if (c.end == 0)
            shoot(sim, 5.0f, 33.2f, -60.0f, 0.0f);
        else
            shoot(sim, L - 5.0f, 33.2f, 60.0f, 0.0f);

        // A goal is two changes of state, IN_PLAY to IN_GOAL and then IN_GOAL to GOAL_SCORED; the
        // listener's flag is cleared between them so that each change must raise its own event.
        stepUntilStateChanges(sim, 1.0f);
        ASSERT_EQ(sim.ballState, FoosballSimulation::IN_GOAL);
        EXPECT_TRUE(listener.ballEvent);
        listener.ballEvent = false;

        stepUntilStateChanges(sim, 1.0f);
        ASSERT_EQ(sim.ballState, FoosballSimulation::GOAL_SCORED);
        EXPECT_TRUE(listener.ballEvent);
        EXPECT_TRUE(sim.goalScored);
        EXPECT_EQ(sim.goalByTeam0, c.scorer == 0);
        EXPECT_EQ(sim.goals[c.scorer], 1);
        EXPECT_EQ(sim.goals[1 - c.scorer], 0);
        EXPECT_EQ(sim.kickOffTeam, 1 - c.scorer);

        // Waiting: no more goals, then the kick-off just after 2.7 s.
        int steps = stepUntilStateChanges(sim, 5.0f);
        // The tolerance of 1.5 steps lets the kick-off fall on either sub-step around 2.7 s.
        EXPECT_NEAR(steps * DT, 2.7f, 0.0015f);
        EXPECT_EQ(sim.ballState, FoosballSimulation::IN_PLAY);
        EXPECT_EQ(sim.goals[c.scorer], 1);
        EXPECT_NEAR(sim.ballPosition.x, c.kickOffX, 1e-4f);
        EXPECT_EQ(sim.ballPosition.z, 33.2f);
        EXPECT_EQ(sim.lastTouchTeam, 1 - c.scorer);
    }
}

// A ball that enters slowly is counted after half a second, one that comes
// fast once it is 23.8 beyond the line, whichever comes first. At 30 units/s
// the half second wins: the ball is then only about 19 beyond the line.
TEST(SimulationGoals, CountedAfterHalfASecondOrDeepInTheGoal)
{
    // For the depth cases the time is the run from the start at L + 3.7 to L + 23.8, 20.1 units:
    // at 60 units/s that is 0.335 s, within 3 ms of 20 / 60. At 35 units/s half a second carries
    // the ball only about 21.5 beyond the line, so time still wins.
    struct Case { float speed; float seconds; bool byDepth; };
    const Case cases[] = {
        {30.0f, 0.5f, false},
        {35.0f, 0.5f, false},
        {60.0f, 20.0f / 60.0f, true},
        {200.0f, 20.0f / 200.0f, true},
    };
    for (const Case& c : cases)
    {
        FoosballSimulation sim;
        // Just short of the goal's entry depth, so that friction has no time to act.
        shoot(sim, L + 3.7f, 33.2f, c.speed, 0.0f);
        stepUntilStateChanges(sim, 2.0f);
        ASSERT_EQ(sim.ballState, FoosballSimulation::IN_GOAL);
        int steps = stepUntilStateChanges(sim, 2.0f);
        ASSERT_EQ(sim.ballState, FoosballSimulation::GOAL_SCORED);
        EXPECT_NEAR(steps * DT, c.seconds, 0.003f) << "speed " << c.speed;
        if (c.byDepth)
        {
            // The ball is counted in the step that takes it past the depth, so it may stand up to
            // one step's travel short of L + 23.8, with 1% to spare.
            EXPECT_GT(sim.ballPosition.x, L + 23.8f - c.speed * DT * 1.01f) << "speed " << c.speed;
        }
        else
        {
            EXPECT_LT(sim.ballPosition.x, L + 23.8f) << "speed " << c.speed;
        }
        EXPECT_EQ(sim.goals[0], 1);
    }
}

TEST(SimulationGoals, InTheGoalOnlyIntegrationActs)
{
    FoosballSimulation sim;
    // The ball starts 3.7 inside the goal at x = 0 with a sideways speed of 300: over the 200
    // steps it would travel 60 units from mid-width, so ending at z = 1.0 shows the goal holding
    // it at its side while velocity and spin stay as they entered.
    shoot(sim, -3.7f, 33.2f, -40.0f, -300.0f);
    sim.ballSpin = 5.0f;
    stepUntilStateChanges(sim, 1.0f);
    ASSERT_EQ(sim.ballState, FoosballSimulation::IN_GOAL);
    ZEVector3 v = sim.ballVelocity;
    float spin = sim.ballSpin;
    for (int i = 0; i < 200; ++i)
    {
        sim.step(DT);
        ASSERT_EQ(sim.ballState, FoosballSimulation::IN_GOAL);
        EXPECT_EQ(sim.ballVelocity.x, v.x);
        EXPECT_EQ(sim.ballVelocity.z, v.z);
        EXPECT_GE(sim.ballPosition.z, 1.0f);
        EXPECT_LE(sim.ballPosition.z, W - 1.0f);
    }
    EXPECT_EQ(sim.ballSpin, spin);
    EXPECT_EQ(sim.ballPosition.z, 1.0f);
}

TEST(SimulationGoals, TheFifthGoalEndsTheMatchForGood)
{
    struct Case { int goals0; int goals1; int end; };
    // Cases: team 0 scores its fifth at x = L from 4-0, either team scores from 4-4, and team 1
    // scores its fifth at x = 0 from 0-4.
    for (Case c : {Case{4, 0, 1}, Case{4, 4, 1}, Case{4, 4, 0}, Case{0, 4, 0}})
    {
        FoosballSimulation sim;
        shoot(sim, c.end == 0 ? 5.0f : L - 5.0f, 33.2f, c.end == 0 ? -60.0f : 60.0f, 0.0f);
        sim.goals[0] = c.goals0;
        sim.goals[1] = c.goals1;
        stepUntilStateChanges(sim, 1.0f);
        stepUntilStateChanges(sim, 1.0f);
        ASSERT_EQ(sim.ballState, FoosballSimulation::GOAL_SCORED);
        // The same 2.7 s wait as before a kick-off, but it ends the match instead.
        int steps = stepUntilStateChanges(sim, 5.0f);
        EXPECT_NEAR(steps * DT, 2.7f, 0.0015f);
        EXPECT_EQ(sim.ballState, FoosballSimulation::MATCH_OVER);
        int g0 = sim.goals[0], g1 = sim.goals[1];
        EXPECT_EQ(g0 + g1, c.goals0 + c.goals1 + 1);
        ZEVector3 p = sim.ballPosition;
        // Twenty further seconds change neither the state, the score nor the ball.
        for (int i = 0; i < 20000; ++i)
            sim.step(DT);
        EXPECT_EQ(sim.ballState, FoosballSimulation::MATCH_OVER);
        EXPECT_EQ(sim.goals[0], g0);
        EXPECT_EQ(sim.goals[1], g1);
        EXPECT_EQ(sim.ballPosition.x, p.x);
    }
}

// In free practice a goal still runs through IN_GOAL and GOAL_SCORED, but no point, no goal flags
// and no change of kick-off side; the preset team 1 kicks off from 62.9.
TEST(SimulationGoals, FreePracticeCountsNothingButStillKicksOff)
{
    FoosballSimulation sim;
    sim.freePractice = true;
    sim.kickOffTeam = 1;
    shoot(sim, L - 5.0f, 33.2f, 60.0f, 0.0f);
    stepUntilStateChanges(sim, 1.0f);
    stepUntilStateChanges(sim, 1.0f);
    ASSERT_EQ(sim.ballState, FoosballSimulation::GOAL_SCORED);
    EXPECT_EQ(sim.goals[0], 0);
    EXPECT_FALSE(sim.goalScored);
    EXPECT_FALSE(sim.goalByTeam0);
    EXPECT_EQ(sim.kickOffTeam, 1);
    stepUntilStateChanges(sim, 5.0f);
    EXPECT_EQ(sim.ballState, FoosballSimulation::IN_PLAY);
    EXPECT_NEAR(sim.ballPosition.x, 62.9f, 1e-4f);
}

TEST(SimulationFriction, SlowingAndStoppingAreEventsOnce)
{
    FoosballSimulation sim;
    SimulationListener listener;
    sim.simulationListeners.push_back(&listener);
    // The ball rolls across the table at only 5 units/s, so friction soon slows it and then stops
    // it.
    shoot(sim, 58.7f, 33.2f, 0.0f, 5.0f);
    listener.ballEvent = false;
    int events = 0;
    for (int i = 0; i < 5000 && !sim.ballResting; ++i)
    {
        sim.step(DT);
        if (listener.ballEvent)
        {
            ++events;
            listener.ballEvent = false;
            if (events == 1)
            {
                // The first event is the slow-down, raised once the speed has fallen to 4 or
                // below.
                EXPECT_LE(sim.lastSpeed, 4.0f);
            }
        }
    }
    EXPECT_TRUE(sim.ballResting);
    EXPECT_EQ(events, 2) << "one slow-down, one stop";
    EXPECT_EQ(sim.ballVelocity.z, 0.0f);
    for (int i = 0; i < 100; ++i)
        sim.step(DT);
    EXPECT_FALSE(listener.ballEvent) << "a resting ball raises nothing more";
}

TEST(SimulationFriction, BallOnTheRimNeverComesToRest)
{
    FoosballSimulation sim;
    scenes::liftAllRods(sim);
    // z = 0.5 lies on the ramp along the near side wall, which ends before z = 2.3.
    sim.placeBall(58.7f, 0.5f); // on the side ramp
    sim.ballResting = false;
    for (int i = 0; i < 3000; ++i)
        sim.step(DT);
    EXPECT_FALSE(sim.ballResting);
    EXPECT_GT(sim.ballPosition.z, 0.5f) << "the ramp pushes the ball toward the field";
}

TEST(SimulationFriction, SpinDecaysKeepingItsSign)
{
    struct Case { float spin; float expected; };
    const Case cases[] = {
        {0.05f, 0.0f},
        {-0.05f, 0.0f},
        {-10.0f, -10.0f + (0.18f * 10.0f + 0.25f) * DT},
        {10.0f, 10.0f - (0.18f * 10.0f + 0.25f) * DT},
    };
    for (const Case& c : cases)
    {
        FoosballSimulation sim;
        sim.ballSpin = c.spin;
        sim.applyFriction(DT, false);
        EXPECT_NEAR(sim.ballSpin, c.expected, 1e-6f) << c.spin;
    }
}

TEST(SimulationRim, RaisesAndPushesTheBallAtTheCornersAndSides)
{
    // Corner pushes share this magnitude along a direction whose parts 0.5547 and 0.8321 make a
    // unit vector, signs pointing back into the field.
    const float bevelPush = 1.4f / 14.977f * 140.0f; // 13.09
    struct Case { const char* what; float x, z; bool onRim; float y; float pushX, pushZ; };
    const Case cases[] = {
        {"middle", 58.7f, 33.2f, false, 1.8f, 0.0f, 0.0f},
        {"near side wall", 58.7f, 0.0f, true, 2.57f, 0.0f, 49.0f},
        {"far side wall", 58.7f, W, true, 2.57f, 0.0f, -49.0f},
        {"edge of the ramp", 58.7f, 2.3f, false, 1.8f, 0.0f, 0.0f},
        {"near corner", 0.0f, 0.0f, true, 2.9668f, 0.5547f * bevelPush, 0.8321f * bevelPush},
        {"far corner", L, W, true, 2.9668f, -0.5547f * bevelPush, -0.8321f * bevelPush},
        {"corner at x = L, z = 0", L, 0.0f, true, 2.9668f, -0.5547f * bevelPush, 0.8321f * bevelPush},
        {"end wall beside the corner", 0.0f, 20.0f, false, 1.8f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        FoosballSimulation sim;
        sim.ballPosition = {c.x, 1.8f, c.z};
        sim.ballVelocity = {0.0f, 0.0f, 0.0f};
        // A dt of 1.0 from a still ball makes the expected velocities read directly as the push
        // the rim gives over that time.
        bool onRim = sim.applyRim(1.0f);
        EXPECT_EQ(onRim, c.onRim) << c.what;
        EXPECT_NEAR(sim.ballPosition.y, c.y, 1e-3f) << c.what;
        EXPECT_NEAR(sim.ballVelocity.x, c.pushX, 1e-2f) << c.what;
        EXPECT_NEAR(sim.ballVelocity.z, c.pushZ, 1e-2f) << c.what;
    }

    // With the rim off even a corner neither lifts nor pushes the ball, and applyRim reports it
    // off the rim.
    FoosballSimulation off;
    off.rimEnabled = false;
    off.ballPosition = {0.0f, 2.5f, 0.0f};
    EXPECT_FALSE(off.applyRim(1.0f));
    EXPECT_EQ(off.ballPosition.y, 2.5f);
    EXPECT_EQ(off.ballVelocity.x, 0.0f);
}

}
