/*
 * Each sub-step turns the rod toward targetAngle at speed.
 */
#include "table/control/AState.h"

void AState::update(float dt)
{
    rotateTowards(dt, targetAngle, speed);
}
