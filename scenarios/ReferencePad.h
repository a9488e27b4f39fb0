// ReferencePad: the reference player's hand on a game pad instead of the
// mouse. Each frame it takes the mouse motion and buttons the reference
// player decided on and holds the pad so that the game's pad mapping
// (PadMatchControl) gives that motion back as nearly as a thumb can: the
// stick deflection that moves the wanted counts in the frame (capped at full
// deflection, so a long move takes longer than with the mouse), with the
// thumb's error and the stick's resting offset on top, quantised to the
// pad's 16-bit axes; the left button becomes the right trigger, D the Y
// button. Used by the headless pad matches; not part of the game.
#pragma once

#include <cstdint>

#include "platform/DInput8.h"
#include "platform/GamePad.h"
#include "table/ai/UniformRandom.h"

class PadMatchControl;

struct ReferencePadStyle {
    float thumbError = 0.03f;   // width of the uniform error of a held deflection, fraction of the travel
    float restOffset = 0.10f;   // where a released stick rests off centre, fraction of the travel (worn pads: 0.05 to 0.15)
};

class ReferencePad
{
public:
    // mapping: the match's pad mapping, whose shape the hand inverts.
    ReferencePad(const PadMatchControl& mapping, std::uint64_t seed, const ReferencePadStyle& style = ReferencePadStyle());

    // The pad's state for the coming frame of frameSeconds from the
    // reference player's keys and mouse.
    GAMEPADSTATE hold(const unsigned char keys[256], const DIMOUSESTATE& mouse, float frameSeconds);

private:
    // The axis value that moves counts in frameSeconds at fullSpeed counts
    // per second, with the thumb's error; the resting offset when none.
    std::int16_t axisFor(float counts, float fullSpeed, float frameSeconds, float restSign);

    const PadMatchControl& mapping;
    ReferencePadStyle style;
    UniformRandom random;
};
