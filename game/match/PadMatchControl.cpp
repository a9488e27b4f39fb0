/*
 * Turns one frame of game-pad state into mouse and rod-selection input for the player's
 * AssistedControl. apply reads the sticks through shapeStick and adds their shaped deflection to
 * the input's mouse deltas. It then sets the mouse buttons' pressed bit from the triggers, with
 * press and release hysteresis kept in shotHeld and liftHeld, and when allowed it edits the
 * control's rod selection and assisted mode. rumble maps a frame's goal or hard shot to a motor
 * setting, and reset clears the trigger state.
 */
#include "game/match/PadMatchControl.h"

#include "engine/input/ZEInput.h"
#include "table/control/AssistedControl.h"

#include <cmath>

namespace
{
const int firstRod = 0; // the goalkeeper
const int lastRod = 3;  // the attack

float clampUnit(float value)
{
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

// The rod behind (step -1) or ahead of (+1) the one under the player's
// hand now, as a fixed selection.
int neighbourRod(const AssistedControl& control, int step)
{
    // A selection below firstRod is not a fixed rod, so chooseRod resolves it first; the sum is
    // then clamped, so the goalkeeper (0) with step -1 stays 0 and the attack (3) with +1 stays 3.
    int rod = control.rodSelection >= firstRod ? control.rodSelection : control.chooseRod();
    rod += step;
    return rod < firstRod ? firstRod : (rod > lastRod ? lastRod : rod);
}

bool triggerHeld(bool wasHeld, float value)
{
    // Hysteresis: at 0.3 a held trigger stays held (above 0.25) and a free one stays free (below
    // 0.35).
    return wasHeld ? value > PadMatchControl::triggerRelease : value > PadMatchControl::triggerPress;
}
} // namespace

// Ties the header's plain int constants to the GamePadButton values, so the header needs no input
// include and a change to the layout fails to compile.
static_assert(PadMatchControl::deadBallButton == GAMEPAD_Y && PadMatchControl::autoButton == GAMEPAD_A &&
                  PadMatchControl::allButton == GAMEPAD_B && PadMatchControl::backButton == GAMEPAD_X &&
                  PadMatchControl::assistButton == GAMEPAD_DPAD_UP &&
                  PadMatchControl::previousRodButton == GAMEPAD_LEFT_SHOULDER &&
                  PadMatchControl::nextRodButton == GAMEPAD_RIGHT_SHOULDER,
              "the match's buttons are the layout's");

const char* PadMatchControl::buttonName(int button)
{
    static const char* const names[GAMEPAD_BUTTON_COUNT] = {
        "A", "B", "X", "Y", "BACK", "GUIDE", "START", "L3", "R3", "LB", "RB",
        "D-PAD UP", "D-PAD DOWN", "D-PAD LEFT", "D-PAD RIGHT"};
    if (button < 0 || button >= GAMEPAD_BUTTON_COUNT)
        return "";
    return names[button];
}

float PadMatchControl::shapeStick(float raw) const
{
    float magnitude = std::fabs(raw);
    if (magnitude <= deadZone)
        return 0.0f;
    // Rescales the rest of the travel to 0..1 before the curve: raw -0.59 gives (0.59 - 0.18) /
    // 0.82 = 0.5, squared 0.25, returned as -0.25.
    float past = (magnitude - deadZone) / (1.0f - deadZone);
    if (past > 1.0f)
        past = 1.0f;
    float shaped = std::pow(past, curve);
    return raw < 0.0f ? -shaped : shaped;
}

bool PadMatchControl::apply(ZEInput& input, float dt, AssistedControl& control, bool buttonsFree)
{
    // Clearing the trigger state here means a trigger held when the pad was pulled does not count
    // as still held after it comes back.
    if (!input.pad.connected)
    {
        reset();
        return false;
    }

    // Both sticks add before the clamp, so two full pushes the same way give 1, not 2.
    float turn = clampUnit(shapeStick(input.padAxis(GAMEPAD_LEFT_X)) + shapeStick(input.padAxis(GAMEPAD_RIGHT_X)));
    float shift = clampUnit(shapeStick(input.padAxis(GAMEPAD_LEFT_Y)) + shapeStick(input.padAxis(GAMEPAD_RIGHT_Y)));
    if (dt > 0.0f)
    {
        input.mouseDeltaX += turn * turnSpeed * dt;
        input.mouseDeltaY += shift * shiftSpeed * dt;
    }

    shotHeld = triggerHeld(shotHeld, input.padAxis(GAMEPAD_RIGHT_TRIGGER));
    liftHeld = triggerHeld(liftHeld, input.padAxis(GAMEPAD_LEFT_TRIGGER));
    // OR sets the pressed bit without clearing a press that the real mouse already set.
    if (shotHeld)
        input.mouseState.rgbButtons[0] |= 0x80;
    if (liftHeld)
        input.mouseState.rgbButtons[1] |= 0x80;

    // Sticks and triggers still drive the rods when buttonsFree is false; only the buttons are
    // held back.
    if (!buttonsFree)
        return false;
    // Later checks win within one frame: LB and A pressed together end on AUTO.
    if (input.padButtonPressed(previousRodButton))
        control.rodSelection = neighbourRod(control, -1);
    if (input.padButtonPressed(nextRodButton))
        control.rodSelection = neighbourRod(control, +1);
    if (input.padButtonPressed(autoButton))
        control.rodSelection = AssistedControl::SELECT_AUTO;
    if (input.padButtonPressed(allButton))
        control.rodSelection = AssistedControl::SELECT_ALL;
    if (input.padButtonPressed(backButton))
        control.rodSelection = AssistedControl::SELECT_BACK;
    if (input.padButtonPressed(assistButton))
        control.assistedMode = !control.assistedMode;
    return input.padButtonPressed(deadBallButton);
}

void PadMatchControl::rumble(ZEInput& input, bool goal, bool hardShot, bool rumbleOn)
{
    if (!rumbleOn || !input.pad.connected)
        return;
    // A goal takes precedence, so a hard shot that scores gives only the goal rumble.
    if (goal)
        input.rumble(goalRumbleLow, goalRumbleHigh, goalRumbleTime);
    else if (hardShot)
        input.rumble(shotRumbleLow, shotRumbleHigh, shotRumbleTime);
}

void PadMatchControl::reset()
{
    shotHeld = false;
    liftHeld = false;
}
