/*
 * Each sub-step turns upright, optionally retargets to the ball's offset from mid-width, shifts,
 * then counts time.
 */
#include "table/control/FState.h"

#include "table/control/FoosballControl.h"
#include "table/simulation/FoosballSimulation.h"

#include <cmath>

void FState::update(float dt)
{
    rotateTowards(dt, 0.0f, rotateSpeed);
    if (follow)
    {
        float dz = owner->ballPositionFromSide().z - owner->simulation->width / 2.0f;
        // Outside the range the last target stays.
        if (std::fabs(dz) < followRange)
            targetShift = dz;
    }
    moveTowards(dt, targetShift, moveSpeed);
    ControlState::update(dt);
}
