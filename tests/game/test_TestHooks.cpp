// The end-to-end tests' switch for conceding opponents: off unless the
// variable is exactly "1"; on, every opponent keeps its strength but a match
// against it, stepped as the match screen steps it with an idle human, ends
// 5-0 for the human within seconds.
#include "engine/input/ZEInput.h"
#include "hooks/TestHooks.h"
#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/control/AssistedControl.h"
#include "table/match/MatchStepper.h"
#include "table/simulation/FoosballSimulation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class TestHooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createOpponents(roster);
        seedOpponents(roster, 7);
    }
    void TearDown() override
    {
        unsetenv(kOpponentsConcedeVariable);
        destroyOpponents(roster);
    }
    std::vector<Opponent*> roster;
};

TEST_F(TestHooksTest, OffUnlessTheVariableIsOne)
{
    std::vector<FoosballAI*> before;
    for (Opponent* opponent : roster)
        before.push_back(opponent->ai);
    for (const char* value : {(const char*)nullptr, "", "0", "yes", "1 "})
    {
        if (value)
            setenv(kOpponentsConcedeVariable, value, 1);
        else
            unsetenv(kOpponentsConcedeVariable);
        EXPECT_FALSE(applyTestHooks(roster)) << (value ? value : "unset");
        for (size_t i = 0; i < roster.size(); ++i)
            EXPECT_EQ(roster[i]->ai, before[i]);
    }
}

TEST_F(TestHooksTest, ConcedingOpponentLosesFiveNilWithinSeconds)
{
    const float rotateSpeed = roster[7]->ai->rotateSpeed;
    const float passChance = roster[7]->ai->passChance;
    setenv(kOpponentsConcedeVariable, "1", 1);
    ASSERT_TRUE(applyTestHooks(roster));
    FoosballAI* opponent = roster[7]->ai;
    EXPECT_FLOAT_EQ(opponent->rotateSpeed, rotateSpeed);
    EXPECT_FLOAT_EQ(opponent->passChance, passChance);

    FoosballSimulation simulation;
    simulation.rimEnabled = true;
    ZEInput input; // nobody touches the mouse
    AssistedControl human;
    human.input = &input;
    MatchStepper stepper;
    stepper.simulation = &simulation;
    stepper.input = &input;
    stepper.startMatch(&human, opponent, false);

    const float frame = 0.016f; // seconds
    float time = 0.0f;
    int goalsSeen = 0;
    while (simulation.ballState != FoosballSimulation::MATCH_OVER && time < 60.0f)
    {
        if (simulation.goalScored)
        {
            EXPECT_TRUE(simulation.goalByTeam0);
            ++goalsSeen;
        }
        simulation.goalScored = false;
        stepper.applyAutomaticDeadBall();
        stepper.runSubSteps(frame);
        time += frame;
    }
    EXPECT_EQ(simulation.ballState, FoosballSimulation::MATCH_OVER);
    EXPECT_EQ(simulation.goals[0], 5);
    EXPECT_EQ(simulation.goals[1], 0);
    EXPECT_EQ(goalsSeen, 5);
    EXPECT_LT(time, 30.0f);
    simulation.removeSimulationListener(opponent);
}
} // namespace
