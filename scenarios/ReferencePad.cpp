/*
 * Turns the reference player's mouse and key input for one frame into a game-pad state. Stick
 * deflections are chosen so that PadMatchControl's dead zone, curve and speeds map them back to
 * about the same movement, with a seeded thumb error and an offset at rest.
 */
#include "scenarios/ReferencePad.h"

#include "game/match/PadMatchControl.h"

#include <cmath>

ReferencePad::ReferencePad(const PadMatchControl& mapping, std::uint64_t seed, const ReferencePadStyle& style)
    : mapping(mapping), style(style), random(seed)
{
}

std::int16_t ReferencePad::axisFor(float counts, float fullSpeed, float frameSeconds, float restSign)
{
    // At rest the stick sits at restOffset, toward positive on X and toward negative on Y.
    float deflection = restSign * style.restOffset;
    if (counts != 0.0f && frameSeconds > 0.0f)
    {
        // The inverse of the mapping's shape: the deflection past the dead
        // zone whose curve gives the wanted share of full speed.
        float share = std::fabs(counts) / (fullSpeed * frameSeconds);
        if (share > 1.0f)
            share = 1.0f;
        float past = std::pow(share, 1.0f / mapping.curve);
        deflection = mapping.deadZone + (1.0f - mapping.deadZone) * past;
        // The error is added before the sign, so it changes the size of the deflection whichever
        // way the stick points.
        deflection += (random.next() - 0.5f) * style.thumbError;
        if (counts < 0.0f)
            deflection = -deflection;
    }
    if (deflection > 1.0f)
        deflection = 1.0f;
    if (deflection < -1.0f)
        deflection = -1.0f;
    // The deflection is clamped first, so the axis stays within ±32767.
    return static_cast<std::int16_t>(std::lround(deflection * 32767.0f));
}

GAMEPADSTATE ReferencePad::hold(const unsigned char keys[256], const DIMOUSESTATE& mouse, float frameSeconds)
{
    GAMEPADSTATE pad = {};
    pad.connected = TRUE;
    pad.axes[GAMEPAD_LEFT_X] = axisFor((float)mouse.lX, mapping.turnSpeed, frameSeconds, 1.0f);
    pad.axes[GAMEPAD_LEFT_Y] = axisFor((float)mouse.lY, mapping.shiftSpeed, frameSeconds, -1.0f);
    // Mouse button 0 holds the right trigger fully, button 1 the left trigger; the D key presses
    // the dead-ball button.
    pad.axes[GAMEPAD_RIGHT_TRIGGER] = (mouse.rgbButtons[0] & 0x80) ? 32767 : 0;
    pad.axes[GAMEPAD_LEFT_TRIGGER] = (mouse.rgbButtons[1] & 0x80) ? 32767 : 0;
    if (keys[DIK_D] & 0x80)
        pad.buttons |= 1u << PadMatchControl::deadBallButton;
    return pad;
}
