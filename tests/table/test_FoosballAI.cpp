// The computer opponent's timing and limits, each on a table where only the
// opponent moves: team 0's rods are lifted out of the way and stay so.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenarios/TableScenes.h"
#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/control/ControlState.h"
#include "table/control/FState.h"
#include "table/control/SState.h"
#include "table/simulation/FoosballSimulation.h"

namespace {

const float subStep = 0.001f;

class DeadBallRecorder : public DeadBallListener
{
public:
    std::vector<long> steps;  // the sub-step at which each dead ball was reported
    long now = 0;
    void onDeadBall() override { steps.push_back(now); }
};

// One opponent of the roster driving team 1 of a simulation of its own.
class OpponentOnTable
{
public:
    explicit OpponentOnTable(int level)
    {
        createOpponents(roster);
        seedOpponents(roster, 99);
        simulation.addDeadBallListener(&deadBalls);
        ai = roster[level]->ai;
        ai->rods = simulation.teams[1].rods;
        ai->simulation = &simulation;
        ai->initStates();
        simulation.simulationListeners.push_back(ai);
        scenes::liftAllRods(simulation);
        for (Rod& rod : simulation.teams[1].rods) {
            rod.angle = 0.0f;
            rod.stepStartAngle = 0.0f;
        }
    }

    ~OpponentOnTable() { destroyOpponents(roster); }

    // Places a resting ball at (x, z) of team 1's own frame.
    void placeBallOwn(float x, float z) { simulation.placeBall(simulation.length - x, simulation.width - z); }

    // One sub-step as the match screen runs it (the human's rods stay lifted).
    void step()
    {
        ai->update(subStep);
        simulation.step(subStep);
        ++steps;
        deadBalls.now = steps;
    }

    std::vector<Opponent*> roster;
    FoosballSimulation simulation;
    FoosballAI* ai = nullptr;
    DeadBallRecorder deadBalls;
    long steps = 0;
};

TEST(ComputerOpponent, LyingBallIsStruckNoSoonerThanTheWindUpAllows)
{
    for (int level = 0; level < 8; ++level) {
        SCOPED_TRACE(level);
        OpponentOnTable table(level);
        FoosballAI& opponent = *table.ai;
        // A lying ball 3.5 in front of the opponent's midfield rod, a little
        // off mid-width: only the midfield rod can reach it.
        table.placeBallOwn(54.5f, 30.0f);

        long planned = -1;
        long struck = -1;
        for (int i = 0; i < 5000 && struck < 0; ++i) {
            long before = table.steps;
            table.step();
            if (planned < 0 && opponent.shootingRod == 2)
                planned = before;
            const Rod& midfield = table.simulation.teams[1].rods[2];
            if (planned >= 0 && midfield.angularVelocity > 0.0f)
                struck = before;
        }
        ASSERT_GE(planned, 0) << "the midfield rod never took the shot";
        ASSERT_GE(struck, 0) << "the shot never came";
        ASSERT_EQ(opponent.states[2]->type(), ControlState::S_STATE);
        double waited = (struck - planned) * static_cast<double>(subStep);
        double windUp = 3.5 / opponent.rotateSpeed + 0.3;
        // Half a sub-step of slack for the state's clock, a sum of float steps.
        EXPECT_GE(waited, windUp - 0.0005);
        // It strikes at the first chance after that: the ball is well within
        // reach of the hit point.
        EXPECT_LE(waited, windUp + 0.005);
    }
}

TEST(ComputerOpponent, GoalkeeperFollowsFromLevelTwoOn)
{
    const struct {
        int level;
        float expectedShift;  // own z of the ball 3 from mid-width
    } cases[] = {
        {0, 0.0f}, {1, 0.0f}, {2, 3.0f}, {3, 3.0f}, {4, 3.0f}, {5, 3.0f}, {6, 3.0f}, {7, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        OpponentOnTable table(c.level);
        // Far from every rod of both teams: nobody plays it, so it lies still.
        table.placeBallOwn(30.0f, table.simulation.width / 2.0f + 3.0f);
        for (int i = 0; i < 2000; ++i)
            table.step();
        EXPECT_NEAR(table.simulation.teams[1].rods[0].shift, c.expectedShift, 1e-4f);
    }
}

TEST(ComputerOpponent, GoalkeeperFollowsOnlyWithinItsRange)
{
    OpponentOnTable table(7);
    table.placeBallOwn(30.0f, table.simulation.width / 2.0f + 6.0f);  // beyond the range of 5.5
    for (int i = 0; i < 2000; ++i)
        table.step();
    EXPECT_EQ(table.simulation.teams[1].rods[0].shift, 0.0f);
}

TEST(ComputerOpponent, BallOnlyTheOpponentReachesIsClaimedAfterElevenSeconds)
{
    for (int level : {0, 4, 7}) {
        SCOPED_TRACE(level);
        OpponentOnTable table(level);
        // Beside the opponent's goalkeeper, nearer the side than its foot can
        // go: within the goalkeeper's reach band, but no puppet can play it.
        table.placeBallOwn(6.0f, 13.0f);
        ASSERT_EQ(table.simulation.reachingSide(), 1);

        while (table.steps < 12000 && table.deadBalls.steps.empty())
            table.step();
        ASSERT_EQ(table.deadBalls.steps.size(), 1u) << "no claim within 12 s";
        double claimedAt = table.deadBalls.steps[0] * static_cast<double>(subStep);
        EXPECT_GT(claimedAt, 11.0);
        EXPECT_LT(claimedAt, 11.02);  // at the first decision step after 11 s
        // The ball goes back in front of the opponent's goalkeeper.
        EXPECT_NEAR(table.simulation.ballPosition.x, table.simulation.length - 9.5f, 1e-4f);
        EXPECT_NEAR(table.simulation.ballPosition.z, table.simulation.width / 2.0f, 1e-4f);
    }
}

TEST(ComputerOpponent, MovingBallIsNotClaimed)
{
    OpponentOnTable table(7);
    table.placeBallOwn(6.0f, 13.0f);
    for (int i = 0; i < 10500; ++i)
        table.step();
    // A nudge along the end wall keeps the ball rolling past 11 s of unchanged reach.
    table.simulation.ballVelocity = {0.0f, 0.0f, 0.05f};
    table.simulation.ballResting = false;
    for (int i = 0; i < 600; ++i) {
        table.simulation.ballVelocity = {0.0f, 0.0f, 0.05f};
        table.step();
    }
    EXPECT_TRUE(table.deadBalls.steps.empty());
}

TEST(ComputerOpponent, RodsTheBallHasPassedLiftButNeverTheGoalkeeper)
{
    OpponentOnTable table(3);
    FoosballAI& opponent = *table.ai;
    // A lying ball behind the defence rod, near the side where the
    // goalkeeper's one puppet cannot get at it: nobody shoots.
    table.placeBallOwn(12.0f, 10.0f);
    table.step();
    EXPECT_EQ(opponent.states[0]->type(), ControlState::F_STATE);
    EXPECT_EQ(opponent.states[1]->type(), ControlState::A_STATE);
    EXPECT_EQ(opponent.states[2]->type(), ControlState::A_STATE);
    EXPECT_EQ(opponent.states[3]->type(), ControlState::A_STATE);

    // Once the ball is back ahead of them by the lowering distance they stand again.
    table.placeBallOwn(90.0f, 10.0f);
    for (int i = 0; i < 10; ++i)
        table.step();
    for (int r = 0; r < 4; ++r)
        EXPECT_NE(opponent.states[r]->type(), ControlState::A_STATE) << r;
}

TEST(ComputerOpponent, DecisionsFallOnEveryTenthCall)
{
    OpponentOnTable table(7);
    FoosballAI& opponent = *table.ai;
    table.placeBallOwn(54.5f, 30.0f);
    table.step();  // call 0 decides: the midfield rod shoots
    EXPECT_EQ(opponent.shootingRod, 2);
    ControlState* shot = opponent.states[2];

    // A placement between decisions is seen only at the next decision step
    // (ahead of the midfield rod, out of every rod's reach).
    table.placeBallOwn(60.0f, 30.0f);
    for (int i = 1; i < 10; ++i) {
        table.step();
        EXPECT_EQ(opponent.states[2], shot) << i;
    }
    table.step();  // call 10 decides: the ball event ends the shot
    EXPECT_EQ(opponent.shootingRod, -1);
    EXPECT_EQ(shot->countdown, 399);
}

TEST(ComputerOpponent, ShotTargetsStayWithinTheRodsTravel)
{
    // Balls lying near the sides: the aim offset and error push the target
    // past the end of the rod's travel, which must cut it off there.
    for (float z : {4.5f, 8.0f, 58.4f, 61.9f}) {
        for (int level : {0, 7}) {
            SCOPED_TRACE(z);
            SCOPED_TRACE(level);
            OpponentOnTable table(level);
            FoosballAI& opponent = *table.ai;
            table.placeBallOwn(84.5f, z);  // in front of the attack rod
            table.step();
            ASSERT_EQ(opponent.shootingRod, 3);
            ASSERT_EQ(opponent.states[3]->type(), ControlState::S_STATE);
            const SState* shot = static_cast<const SState*>(opponent.states[3]);
            float limit = 33.2f - table.simulation.teams[1].rods[3].halfLength;
            EXPECT_LE(std::fabs(shot->targetShift), limit);
        }
    }
}


TEST(ComputerOpponent, BlockingRodStopsAtTheEndOfItsTravel)
{
    // A fast ball running along the side toward the opponent's defence: the
    // defence puppet nearest the side would need 16.7 of shift, the rod
    // travels 16.2.
    OpponentOnTable table(7);
    FoosballAI& opponent = *table.ai;
    table.placeBallOwn(60.0f, 4.5f);
    table.simulation.ballResting = false;
    table.simulation.ballVelocity = {100.0f, 0.0f, 0.0f};  // own x velocity -100
    table.step();
    ASSERT_EQ(opponent.shootingRod, 1);
    ASSERT_EQ(opponent.states[1]->type(), ControlState::F_STATE);
    const FState* block = static_cast<const FState*>(opponent.states[1]);
    float limit = 33.2f - table.simulation.teams[1].rods[1].halfLength;
    EXPECT_FLOAT_EQ(block->targetShift, -limit);
}


// The midfield rod's first decision on a ball rolling at it, for one seed.
const SState* midfieldShot(OpponentOnTable& table)
{
    table.placeBallOwn(70.0f, 30.0f);
    table.simulation.ballResting = false;
    table.simulation.ballVelocity = {20.0f, 0.0f, 0.0f};  // own x velocity -20: toward the midfield rod
    table.step();
    if (table.ai->shootingRod != 2 || table.ai->states[2]->type() != ControlState::S_STATE)
        return nullptr;
    return static_cast<const SState*>(table.ai->states[2]);
}

TEST(ComputerOpponent, MidfieldPassesAtItsChance)
{
    const struct {
        int level;
        int lowest, highest;  // passes out of 200 seeds (chance 0.4: 80 expected)
    } cases[] = {{4, 0, 0}, {5, 60, 100}, {7, 60, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        int passes = 0;
        for (int seed = 0; seed < 200; ++seed) {
            OpponentOnTable table(c.level);
            table.ai->random.seed(seed);
            const SState* shot = midfieldShot(table);
            ASSERT_NE(shot, nullptr);
            // A pass of a moving ball strikes at a third of the shot speed.
            if (shot->strikeSpeed < table.ai->shotSpeed)
                ++passes;
        }
        EXPECT_GE(passes, c.lowest);
        EXPECT_LE(passes, c.highest);
    }
}

TEST(ComputerOpponent, AimErrorsSpreadOverTheirWholeWidthAndNoFurther)
{
    // No passes at this level: every shot carries an error of up to half of
    // aimErrorMoving either way around the same aimed shift.
    float lowest = 1e9f, highest = -1e9f;
    float width = 0.0f;
    for (int seed = 0; seed < 300; ++seed) {
        OpponentOnTable table(4);
        table.ai->random.seed(seed);
        width = table.ai->aimErrorMoving;
        const SState* shot = midfieldShot(table);
        ASSERT_NE(shot, nullptr);
        lowest = std::fmin(lowest, shot->targetShift);
        highest = std::fmax(highest, shot->targetShift);
    }
    EXPECT_LE(highest - lowest, width + 1e-4f);
    EXPECT_GE(highest - lowest, 0.95f * width);
}

}
