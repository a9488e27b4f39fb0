// The table's data model, placements and reach rules.
#include <gtest/gtest.h>

#include "scenarios/TableScenes.h"
#include "table/simulation/FoosballSimulation.h"

namespace
{

// Counts its calls and records where the ball was at the moment of the call, so a test can check
// that listeners run before the ball is moved. `sim` must be set before the simulation calls it,
// because the callback reads through it.
struct CountingDeadBallListener : DeadBallListener
{
    FoosballSimulation* sim = nullptr;
    int calls = 0;
    ZEVector3 ballSeen = {0.0f, 0.0f, 0.0f};
    void onDeadBall() override
    {
        ++calls;
        // Compared later against the dead-ball spot (30, 20); a restart position here would mean
        // the listener was called too late.
        ballSeen = sim->ballPosition;
    }
};

TEST(SimulationGeometry, TeamsHoldTheRodsOfTheTable)
{
    FoosballSimulation sim;
    const float x[] = {6.0f, 21.0f, 51.0f, 81.0f};
    // Each rod's first puppet follows on from the previous rod: 0+1=1, 1+2=3, 3+5=8, so the 11
    // puppets sit in one array in rod order.
    const int first[] = {0, 1, 3, 8};
    const int count[] = {1, 2, 5, 3};
    const float half[] = {15.0f, 17.0f, 27.0f, 19.0f};
    // Both teams must match the same table, so these values are independent of the team.
    for (const Team& team : sim.teams)
        for (int r = 0; r < 4; ++r)
        {
            EXPECT_EQ(team.rods[r].x, x[r]);
            EXPECT_EQ(team.rods[r].firstPuppet, first[r]);
            EXPECT_EQ(team.rods[r].puppetCount, count[r]);
            EXPECT_EQ(team.rods[r].halfLength, half[r]);
            EXPECT_EQ(team.rods[r].angle, 0.0f);
            EXPECT_EQ(team.rods[r].shift, 0.0f);
        }
    EXPECT_EQ(sim.teams[1].puppetOffsets[7], 22.0f);
    EXPECT_EQ(sim.teams[1].puppetOffsets[8], -14.0f);
    // A unit vector, since 0.5547² + 0.8321² ≈ 1; it is the direction (2, 3) scaled by 1/√13.
    EXPECT_NEAR(sim.bevelNormal.first, 0.5547f, 1e-4f);
    EXPECT_NEAR(sim.bevelNormal.second, 0.8321f, 1e-4f);
    EXPECT_NEAR(sim.bevelDistance, 14.977f, 1e-3f);
}

TEST(SimulationPlacement, KickOffLiesBeforeTheKickingMidfieldRod)
{
    struct Case { int team; float x; };
    // 54.5 + 62.9 = 117.4, the table length used by the contact tests, so the two kick-off spots
    // mirror each other.
    for (Case c : {Case{0, 54.5f}, Case{1, 62.9f}})
    {
        FoosballSimulation sim;
        SimulationListener listener;
        sim.simulationListeners.push_back(&listener);
        // Velocity, spin, state and reach side are dirtied first, so the checks below prove that
        // kickOff resets each of them.
        sim.ballVelocity = {3.0f, 0.0f, 1.0f};
        sim.ballSpin = 7.0f;
        sim.ballState = FoosballSimulation::GOAL_SCORED;
        sim.lastReachSide = 1;
        scenes::kickOff(sim, c.team);
        EXPECT_NEAR(sim.ballPosition.x, c.x, 1e-4f) << "team " << c.team;
        EXPECT_EQ(sim.ballPosition.y, 1.8f);
        EXPECT_EQ(sim.ballPosition.z, 33.2f);
        EXPECT_EQ(sim.ballVelocity.x, 0.0f);
        EXPECT_EQ(sim.ballSpin, 0.0f);
        EXPECT_TRUE(sim.ballResting);
        EXPECT_EQ(sim.ballState, FoosballSimulation::IN_PLAY);
        EXPECT_EQ(sim.lastTouchTeam, c.team);
        EXPECT_EQ(sim.lastReachSide, 0); // placing always starts the reach count at side 0
        EXPECT_TRUE(listener.ballEvent);
    }
}

TEST(SimulationPlacement, ReachingSideFollowsTheRodBands)
{
    struct Case { float x, z; int side; };
    const Case cases[] = {
        {58.7f, 33.2f, -1}, // between both midfield bands
        {20.0f, 5.0f, 0},   // team 0's defence
        {6.0f, 10.0f, -1},  // the goalkeeper's band starts above z = 12
        {6.0f, 12.5f, 0},
        {20.0f, 2.2f, -1},  // on the margin itself
        {111.4f, 33.2f, 1}, // team 1's goalkeeper
        {96.4f, 60.0f, 1},  // team 1's defence
        {45.0f, 33.2f, 0},  // team 0's midfield, 6 from its line
        {44.6f, 33.2f, -1}, // 6.4 from team 0's midfield, 8.2 from team 1's attack
        {40.0f, 33.2f, 1},  // team 1's attack (own x 77.4)
    };
    // A side of -1 means no team's rod band reaches the ball.
    for (const Case& c : cases)
    {
        FoosballSimulation sim;
        sim.ballPosition = {c.x, 1.8f, c.z};
        EXPECT_EQ(sim.reachingSide(), c.side) << "ball at " << c.x << ", " << c.z;
    }
}

TEST(SimulationPlacement, DeadBallTellsTheListenersBeforeTheBallMoves)
{
    struct Case { int reported; int lastTouch; float x; };
    // With a reported side of -1 the restart follows `lastTouch` (0 gives 9.5, 1 gives 107.9). A
    // reported side of 0 or 1 wins over `lastTouch`.
    for (Case c : {Case{-1, 1, 107.9f}, Case{-1, 0, 9.5f}, Case{0, 1, 9.5f}, Case{1, 0, 107.9f}})
    {
        FoosballSimulation sim;
        CountingDeadBallListener first, second;
        first.sim = second.sim = &sim;
        sim.addDeadBallListener(&first);
        sim.addDeadBallListener(&second);
        // Both of these must come out unchanged, which shows that a dead-ball restart sets neither
        // the kick-off team nor the last toucher.
        sim.kickOffTeam = 1;
        sim.lastTouchTeam = c.lastTouch;
        sim.ballPosition = {30.0f, 1.8f, 20.0f};
        sim.ballResting = true;

        sim.reportDeadBall(c.reported);

        EXPECT_EQ(first.calls, 1);
        EXPECT_EQ(second.calls, 1);
        EXPECT_EQ(first.ballSeen.x, 30.0f) << "listeners must see the ball where it died";
        EXPECT_EQ(second.ballSeen.z, 20.0f);
        EXPECT_NEAR(sim.ballPosition.x, c.x, 1e-4f);
        EXPECT_EQ(sim.ballPosition.z, 33.2f);
        EXPECT_EQ(sim.kickOffTeam, 1);
        EXPECT_EQ(sim.lastTouchTeam, c.lastTouch);
    }
}

TEST(SimulationListeners, RemovingTakesTheFirstEqualEntryOnly)
{
    FoosballSimulation sim;
    SimulationListener a, b;
    // `a` appears twice, so the test can check which of the two copies is removed.
    sim.simulationListeners = {&a, &b, &a};
    sim.removeSimulationListener(&a);
    ASSERT_EQ(sim.simulationListeners.size(), 2u);
    EXPECT_EQ(sim.simulationListeners[0], &b);
    EXPECT_EQ(sim.simulationListeners[1], &a);
    SimulationListener absent;
    // Removing a listener that was never added leaves the list as it was.
    sim.removeSimulationListener(&absent);
    EXPECT_EQ(sim.simulationListeners.size(), 2u);
}

TEST(SimulationRod, NormalizeAngleBringsItIntoOneTurn)
{
    struct Case { float in, out; };
    // Angles end in [-π, π], with both ends kept as given. For example, 20 loses three turns: 20 −
    // 18.850 ≈ 1.150.
    const Case cases[] = {
        {7.0f, 7.0f - ZE_2PI},
        {-3.2f, -3.2f + ZE_2PI},
        {ZE_PI, ZE_PI},
        {-ZE_PI, -ZE_PI},
        {0.5f, 0.5f},
        {20.0f, 20.0f - 3.0f * ZE_2PI},
    };
    for (const Case& c : cases)
    {
        Rod rod;
        rod.angle = c.in;
        rod.normalizeAngle();
        EXPECT_NEAR(rod.angle, c.out, 1e-5f) << c.in;
    }
}

}
