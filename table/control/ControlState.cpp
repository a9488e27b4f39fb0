/*
 * Holds the shared rod motion helpers the concrete states use. moveTowards and rotateTowards step
 * the rod's shift or angle at a fixed speed and set the matching velocity. smoothVelocity blends a
 * measured rate with the previous one.
 */
#include "table/control/ControlState.h"

#include "engine/util/ZEMath.h"
#include "table/simulation/Rod.h"

#include <algorithm>
#include <cmath>

namespace
{
const float SMOOTHING_WINDOW = 0.02f; // seconds over which a measured velocity is blended
const float SHORTEST_STEP = 0.00001f; // seconds; a zero step must not divide by zero
}

ControlState::ControlState(Rod* rod, FoosballControl* owner) : rod(rod), owner(owner), countdown(-1), timeInState(0.0f)
{
}

void ControlState::update(float dt)
{
    if (countdown > 0)
        countdown--;
    timeInState += dt;
}

void ControlState::moveTowards(float dt, float target, float speed)
{
    float step = speed * dt;
    float distance = target - rod->shift;
    // The comparison is >=, so a step that exactly covers the distance, or a zero distance, counts
    // as arrival.
    if (step >= std::fabs(distance))
    {
        rod->shift = target;
        rod->shiftVelocity = 0.0f;
    }
    else if (distance > 0.0f)
    {
        rod->shift += step;
        rod->shiftVelocity = speed;
    }
    else
    {
        rod->shift -= step;
        rod->shiftVelocity = -speed;
    }
}

bool ControlState::rotateTowards(float dt, float target, float speed)
{
    float diff = angleDifference(target, rod->angle);
    float step = speed * dt;
    if (step >= std::fabs(diff))
    {
        rod->angle = target;
        rod->angularVelocity = 0.0f;
        return true;
    }
    if (diff < 0.0f)
    {
        rod->angle -= step;
        rod->angularVelocity = -speed;
    }
    else
    {
        rod->angle += step;
        rod->angularVelocity = speed;
    }
    return false;
}

float smoothVelocity(float previous, float displacement, float dt, float cap)
{
    float step = std::max(dt, SHORTEST_STEP);
    float v = displacement / step;
    // Example: previous 0, displacement 0.05 over dt 0.005 measures 10; blended, (0*0.015 +
    // 10*0.005)/0.02 gives 2.5. Steps of 0.02 s or more take the raw measurement unblended.
    if (step < SMOOTHING_WINDOW)
        v = (previous * (SMOOTHING_WINDOW - step) + v * step) / SMOOTHING_WINDOW;
    return std::min(std::max(v, -cap), cap);
}
