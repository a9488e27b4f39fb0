#include "table/control/SState.h"

#include <cmath>

namespace
{
const float SLOW_BALL_SPEED = 4.0f;   // units per second; up to this a ball counts as lying
const float SLOW_STRIKE_REACH = 7.5f; // table units from the hit point within which a lying ball is struck
const float SETTLE_TIME = 0.3f;       // seconds after the full wind-up before striking a lying ball
const float WIND_UP_ANGLE = 3.5f;     // radians of wind-up allowed for before striking a lying ball
const float CONTACT_RADIUS = 3.3f;    // ball radius plus foot radius
}

void SState::update(float dt)
{
    TablePoint ball = owner->ballPositionFromSide();
    TablePoint velocity = owner->ballVelocityFromSide();

    if (!striking)
    {
        float dx = ball.x - hitPoint.x;
        float dz = ball.z - hitPoint.z;
        float distance = std::sqrt(dx * dx + dz * dz);
        float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
        if (speed <= SLOW_BALL_SPEED)
        {
            if (timeInState > WIND_UP_ANGLE / windUpSpeed + SETTLE_TIME && distance < SLOW_STRIKE_REACH)
                striking = true;
        }
        else
        {
            // When does the ball's path enter the contact circle around the hit point?
            float a = velocity.x * velocity.x + velocity.z * velocity.z;
            float b = 2.0f * (dx * velocity.x + dz * velocity.z);
            float c = distance * distance - CONTACT_RADIUS * CONTACT_RADIUS;
            float disc = b * b - 4.0f * a * c;
            if (disc >= 0.0f)
            {
                float root = velocity.x > 0.0f ? std::sqrt(disc) : -std::sqrt(disc);
                float t = (root - b) / (2.0f * a);
                if (t <= shotAngle / strikeSpeed)
                    striking = true;
            }
        }
    }

    if (striking)
        rotateTowards(dt, shotAngle, strikeSpeed);
    else
        rotateTowards(dt, -shotAngle, windUpSpeed);
    moveTowards(dt, targetShift, moveSpeed);
    ControlState::update(dt);
}
