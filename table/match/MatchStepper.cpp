/*
 * Applies the match start, the dead-ball rules and the frame's physics to the simulation, input
 * and two controls that its owner has set. startMatch must run before runSubSteps, since it gives
 * each control its team's rods and the simulation. runSubSteps shares the frame's mouse deltas out
 * over the sub-steps and puts them back afterwards.
 */
#include "table/match/MatchStepper.h"

#include "engine/input/ZEInput.h"
#include "table/control/FoosballControl.h"
#include "table/simulation/FoosballSimulation.h"

namespace {

const int deadBallKey = DIK_D;
const int humanTeam = 0;
const int opponentTeam = 1;

}

MatchStepper::MatchStepper()
    : simulation(nullptr), input(nullptr), userControl(nullptr), opponentControl(nullptr), freePractice(false)
{
}

void MatchStepper::startMatch(FoosballControl* user, FoosballControl* opponent, bool practice)
{
    userControl = user;
    userControl->rods = simulation->teams[humanTeam].rods;
    userControl->simulation = simulation;
    userControl->initStates();

    // Taking the previous opponent off first keeps a repeated start from leaving a stale listener;
    // the human's control is not added as one here.
    if (opponentControl != nullptr)
        simulation->removeSimulationListener(opponentControl);
    opponentControl = opponent;
    opponentControl->rods = simulation->teams[opponentTeam].rods;
    opponentControl->simulation = simulation;
    opponentControl->initStates();
    simulation->simulationListeners.push_back(opponentControl);

    freePractice = practice;
    simulation->freePractice = practice;
    simulation->goalScored = false;
    simulation->goalByTeam0 = false;
    simulation->goals[0] = 0;
    simulation->goals[1] = 0;
    // kickOff reads kickOffTeam, so it is set first.
    simulation->kickOffTeam = humanTeam;
    simulation->kickOff();
}

bool MatchStepper::deadBallKeyApplies() const
{
    return simulation->ballResting && (freePractice || simulation->reachSide == humanTeam);
}

bool MatchStepper::applyDeadBallKey()
{
    if (!input->keyPressed(deadBallKey))
        return false;
    return applyDeadBallRequest();
}

bool MatchStepper::applyDeadBallRequest()
{
    if (!deadBallKeyApplies())
        return false;
    simulation->reportDeadBall(humanTeam);
    return true;
}

bool MatchStepper::applyAutomaticDeadBall()
{
    // reachSide is refreshed only when the ball is placed or stops, so a ball resting out of both
    // teams' reach keeps -1 here.
    if (!simulation->ballResting || simulation->reachSide != -1)
        return false;
    simulation->reportDeadBall(-1);
    return true;
}

long long MatchStepper::runSubSteps(float dt)
{
    float dx = input->mouseDeltaX;
    float dy = input->mouseDeltaY;
    long long steps = forEachSubStep(dt, [&](float h) {
        // Example: dt of 16.5 ms and dx of 33 give sixteen steps with dx 2 and a last 0.5 ms step
        // with dx 1.
        float f = h / dt;
        input->mouseDeltaX = dx * f;
        input->mouseDeltaY = dy * f;
        userControl->update(h);
        opponentControl->update(h);
        simulation->step(h);
    });
    input->mouseDeltaX = dx;
    input->mouseDeltaY = dy;
    return steps;
}
