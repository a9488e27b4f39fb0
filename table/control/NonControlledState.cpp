/*
 * Each sub-step zeroes the rod's velocities, leaving angle and shift unchanged.
 */
#include "table/control/NonControlledState.h"

#include "table/simulation/Rod.h"

void NonControlledState::update(float dt)
{
    rod->angularVelocity = 0.0f;
    rod->shiftVelocity = 0.0f;
    ControlState::update(dt);
}
