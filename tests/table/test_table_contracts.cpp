// The table model's checked contracts: a step longer than a sub-step, and team
// and rod indices out of range. Checked builds stop with the advice; release
// builds take the fallback pinned here.
#include <gtest/gtest.h>

#include "table/control/AState.h"
#include "table/control/FoosballControl.h"
#include "table/simulation/FoosballSimulation.h"
#include "tests/support/BrokenContract.h"

namespace
{

// Gives a simulation a moving, non-resting ball. Two simulations prepared this way start from the
// same state. Returns the same simulation.
FoosballSimulation* rollingBall(FoosballSimulation& sim)
{
    sim.placeBall(40.0f, 20.0f);
    sim.ballVelocity = {90.0f, 0.0f, 35.0f};
    sim.ballResting = false;
    return &sim;
}

TEST(TableContracts, AStepLongerThanASubStepIsPlayedAsSubSteps)
{
    // Both simulations start the same, so any later difference comes only from how 0.0025 seconds
    // is split.
    FoosballSimulation longStep, subSteps;
    rollingBall(longStep);
    rollingBall(subSteps);

    // In a checked build the oversized step stops with the advice and the test ends here. In a
    // release build the step must match three explicit sub-steps of 0.001, 0.001 and 0.0005, which
    // add up to 0.0025.
    EXPECT_BROKEN_CONTRACT(longStep.step(0.0025f), "cut the frame into sub-steps");
    if (ZE_CHECKS_ENABLED)
        return;
    subSteps.step(0.001f);
    subSteps.step(0.001f);
    subSteps.step(0.0005f);
    EXPECT_NEAR(longStep.ballPosition.x, subSteps.ballPosition.x, 1e-4f);
    EXPECT_NEAR(longStep.ballPosition.z, subSteps.ballPosition.z, 1e-4f);
    EXPECT_NEAR(longStep.ballVelocity.x, subSteps.ballVelocity.x, 1e-3f);
}

TEST(TableContracts, PlacingBeforeARodThatDoesNotExistLeavesTheBall)
{
    struct Case { int team; int rod; };
    // Each case has one index out of range. Team 2 and -1 lie on either side of teams 0 and 1; rod
    // 4 and -1 lie on either side of the valid rods.
    for (Case c : {Case{2, 0}, Case{-1, 0}, Case{0, 4}, Case{1, -1}})
    {
        FoosballSimulation sim;
        sim.placeBall(30.0f, 20.0f);
        EXPECT_BROKEN_CONTRACT(sim.placeBallBeforeRod(c.team, c.rod), "team is 0 or 1");
        if (ZE_CHECKS_ENABLED)
            continue;
        // The release fallback leaves the ball where placeBall put it, so the values are compared
        // exactly.
        EXPECT_EQ(sim.ballPosition.x, 30.0f) << c.team << " " << c.rod;
        EXPECT_EQ(sim.ballPosition.z, 20.0f) << c.team << " " << c.rod;
    }
}

TEST(TableContracts, ADeadBallOfAnUnknownTeamGoesToTheLastToTouch)
{
    FoosballSimulation sim;
    // Team 2 is unknown, so in a release build the dead ball goes to lastTouchTeam, set here to 1.
    sim.lastTouchTeam = 1;
    EXPECT_BROKEN_CONTRACT(sim.reportDeadBall(2), "pass 0 or 1 for a team");
    if (ZE_CHECKS_ENABLED)
        return;
    EXPECT_NEAR(sim.ballPosition.x, 107.9f, 1e-4f); // before team 1's goalkeeper
}

// initStates adds nothing, so any state found afterwards could only have come from replaceState.
class NoStates : public FoosballControl
{
public:
    void initStates() override {}
};

TEST(TableContracts, AStateForARodThatDoesNotExistIsDropped)
{
    FoosballSimulation sim;
    NoStates control;
    // The rods and simulation are wired by hand because this initStates does nothing.
    control.rods = sim.teams[0].rods;
    control.simulation = &sim;
    // ROD_COUNT is not a rod index, so the new AState is refused. In a release build it must still
    // be freed.
    EXPECT_BROKEN_CONTRACT(control.replaceState(Team::ROD_COUNT, new AState(&sim.teams[0].rods[0], &control)),
                           "rodIndex is one of Team's RodIndex values");
    if (ZE_CHECKS_ENABLED)
        return;
    for (ControlState* state : control.states)
        EXPECT_EQ(state, nullptr); // and the sanitizer's leak check sees the dropped state freed
}

}
