// PadMenuControl: how the game pad finds its way through a menu screen. It
// reads the D-pad and the left stick as four directions, repeating while one
// is held, and finds the widget that lies nearest in a direction. Each menu
// screen (VLScreen) keeps one with its pad focus; the screen moves the focus,
// puts the game's pointer on the focused widget (so that it lights up and
// sounds as under the mouse) and turns A into a click there.
#pragma once

#include <vector>

class GUIComponent;
class VLGUIComponent;
class ZEInput;

class PadMenuControl
{
public:
    static constexpr float stickPoint = 0.5f;      // fraction of the stick's travel that counts as a direction
    static constexpr float repeatDelay = 0.40f;    // seconds a direction is held before it repeats
    static constexpr float repeatInterval = 0.12f; // seconds between two repeats

    // This frame's direction (VLGUIComponent::PadDirection), or -1: a new
    // press of the D-pad or the stick, or a held one that repeats. fromDPad
    // and repeated say where it came from and whether it repeats.
    int direction(const ZEInput& input, float dt, bool& fromDPad, bool& repeated);

    // The widget nearest to `from` in a direction among the candidates that
    // may take the focus (from excluded), or null when none lies that way.
    // A candidate lies that way when it starts beyond from's centre; the
    // nearest has the smallest gap along the direction plus three times its
    // gap across it from the pointer's place on `from` (none when the
    // candidate spans that place), the distance across from that place to
    // its centre breaking ties.
    static VLGUIComponent* nearest(const std::vector<GUIComponent*>& components, const GUIComponent* from,
                                   int direction);
    // The widget nearest to `from` whichever way it lies, among the
    // candidates that may take the focus (from excluded), or null when none
    // may: the smallest gap between the two (across plus along), the
    // distance of the centres breaking ties. Where the focus goes when the
    // widget under it stops taking it (a button disabled under it).
    static VLGUIComponent* closest(const std::vector<GUIComponent*>& components, const GUIComponent* from);

private:
    int held = -1;          // the direction held at the last frame, -1 none
    bool heldFromDPad = false;
    float heldTime = 0.0f;  // seconds it has been held
    float nextRepeat = 0.0f; // held time at which it repeats next
};
