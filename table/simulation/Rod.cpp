/*
 * Starts a rod with every field zero, and wraps its angle by whole turns back into [-pi, pi].
 */
#include "table/simulation/Rod.h"

#include "engine/util/ZEMath.h"

Rod::Rod()
    : x(0.0f), firstPuppet(0), puppetCount(0), halfLength(0.0f),
      angle(0.0f), shift(0.0f), angularVelocity(0.0f), shiftVelocity(0.0f), stepStartAngle(0.0f)
{
}

void Rod::normalizeAngle()
{
    while (angle < -ZE_PI)
        angle += ZE_2PI;
    while (angle > ZE_PI)
        angle -= ZE_2PI;
}
