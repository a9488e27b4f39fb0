/*
 * Gives each of the team's rods a new AState aimed at Rod::LIFTED_ANGLE at LIFT_SPEED, in the slot
 * of that rod's index.
 */
#include "table/control/ReleaseControl.h"

#include "table/control/AState.h"
#include "table/simulation/Rod.h"

namespace
{
const float LIFT_SPEED = 4.0f;          // radians per second
}

void ReleaseControl::initStates()
{
    for (int r = 0; r < Team::ROD_COUNT; ++r)
    {
        AState* state = new AState(&rods[r], this);
        state->targetAngle = Rod::LIFTED_ANGLE;
        state->speed = LIFT_SPEED;
        replaceState(r, state);
    }
}
