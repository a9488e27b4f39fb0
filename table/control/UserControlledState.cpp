/*
 * Turns and shifts one rod from the mouse on each sub-step. Rotation follows clickPhase: a swing
 * runs to SWING_THROUGH_ANGLE and then frees the rod, and a wound rod waits for the left button's
 * release. Otherwise the right button lifts the feet, the left button winds back, and with no
 * button the horizontal mouse delta turns the rod directly. The vertical delta shifts the rod in
 * every phase and is stopped at the side walls. Both velocities go through smoothVelocity before
 * ControlState::update runs.
 */
#include "table/control/UserControlledState.h"

#include "engine/input/ZEInput.h"
#include "engine/util/ZEMath.h"
#include "table/control/FoosballControl.h"
#include "table/simulation/FoosballSimulation.h"

namespace
{
const float CLICK_SPEED_PER_UNIT = 50.0f * 0.125f; // radians per second per click-speed setting
const float WIND_BACK_ANGLE = -0.5f;               // radians, the click shot's wind-up
const float SWING_THROUGH_ANGLE = 0.5f;            // radians, where the click shot ends
const float LIFT_FORWARD_ANGLE = 1.2f;             // radians, feet forward and up (right button)
const float MAX_ANGULAR_VELOCITY = 100.0f;         // radians per second reported to the contacts
const float MAX_SHIFT_VELOCITY = 400.0f;           // units per second reported to the contacts
}

UserControlledState::UserControlledState(Rod* rod, FoosballControl* owner, ZEInput* input)
    : ControlState(rod, owner), rotBoundaries(false), clickRotVel(8), rodRotDir(0), horizontalSensitivity(static_cast<float>(BASE_HORIZONTAL_SENSITIVITY)),
      verticalSensitivity(static_cast<float>(BASE_VERTICAL_SENSITIVITY)), input(input), clickPhase(CLICK_FREE)
{
}

void UserControlledState::update(float dt)
{
    // With the default clickRotVel of 8 this is 8 * 6.25 = 50 radians per second, used alike for
    // the swing, the wind-up and the lift.
    float clickSpeed = (float)clickRotVel * CLICK_SPEED_PER_UNIT;

    // Rotation.
    if (clickPhase == CLICK_SWINGING)
    {
        if (rotateTowards(dt, SWING_THROUGH_ANGLE, clickSpeed))
            clickPhase = CLICK_FREE;
    }
    else if (clickPhase == CLICK_WOUND)
    {
        // A wound rod is not turned here; the release only switches the phase to swinging, and the
        // swing itself starts on the next sub-step.
        if (!input->leftButtonDown())
            clickPhase = CLICK_SWINGING;
    }
    else if (input->rightButtonDown())
    {
        rotateTowards(dt, LIFT_FORWARD_ANGLE, clickSpeed);
    }
    else if (input->leftButtonDown())
    {
        // Letting go before the wind-up is complete leaves the phase free, so no swing follows.
        if (rotateTowards(dt, WIND_BACK_ANGLE, clickSpeed))
            clickPhase = CLICK_WOUND;
    }
    else
    {
        float m = rodRotDir == 1 ? -input->mouseDeltaX : input->mouseDeltaX;
        float delta = -horizontalSensitivity * m;
        if (rotBoundaries)
        {
            // Example: at angle 1.5 a delta of 0.2 is cut to about 0.071, and the angular velocity
            // is zeroed before it is smoothed.
            const float limit = ZE_PI / 2.0f;
            if (rod->angle + delta > limit)
            {
                delta = limit - rod->angle;
                rod->angularVelocity = 0.0f;
            }
            if (rod->angle + delta < -limit)
            {
                delta = -limit - rod->angle;
                rod->angularVelocity = 0.0f;
            }
        }
        rod->angle += delta;
        rod->normalizeAngle();
        rod->angularVelocity = smoothVelocity(rod->angularVelocity, delta, dt, MAX_ANGULAR_VELOCITY);
    }

    // Shift, in every phase. Moving the mouse away from the player (negative
    // y) shifts the rod toward +z.
    float delta = -verticalSensitivity * input->mouseDeltaY;
    float limit = FoosballSimulation::HALF_WIDTH - rod->halfLength;
    FoosballSimulation* simulation = owner->simulation;
    if (rod->shift + delta > limit)
    {
        // The sound gets the shift velocity before it is zeroed; the z passed is the wall face in
        // the world frame.
        simulation->playRodWallSound(rod->x, simulation->width / 2.0f + FoosballSimulation::HALF_WIDTH, rod->shiftVelocity);
        delta = limit - rod->shift;
        rod->shiftVelocity = 0.0f;
    }
    if (rod->shift + delta < -limit)
    {
        simulation->playRodWallSound(rod->x, simulation->width / 2.0f - FoosballSimulation::HALF_WIDTH, rod->shiftVelocity);
        delta = -limit - rod->shift;
        rod->shiftVelocity = 0.0f;
    }
    rod->shift += delta;
    rod->shiftVelocity = smoothVelocity(rod->shiftVelocity, delta, dt, MAX_SHIFT_VELOCITY);

    ControlState::update(dt);
}
