#include "game/screens/PadMenuControl.h"

#include "engine/input/ZEInput.h"
#include "game/widgets/VLGUIComponent.h"

#include <cstdlib>

namespace
{
const int noDirection = -1;
const float acrossWeight = 3.0f;      // a gap across the direction counts three times a gap along it
const float tieWeight = 0.5f;         // the centres' distance across, against ties

// The direction held on the D-pad, else on the left stick, else none.
int heldDirection(const ZEInput& input, bool& fromDPad)
{
    static const int dpad[4][2] = {{GAMEPAD_DPAD_UP, VLGUIComponent::padUp},
                                   {GAMEPAD_DPAD_DOWN, VLGUIComponent::padDown},
                                   {GAMEPAD_DPAD_LEFT, VLGUIComponent::padLeft},
                                   {GAMEPAD_DPAD_RIGHT, VLGUIComponent::padRight}};
    for (const auto& button : dpad)
        if (input.padButtonDown(button[0]))
        {
            fromDPad = true;
            return button[1];
        }
    fromDPad = false;
    float sx = input.padAxis(GAMEPAD_LEFT_X);
    float sy = input.padAxis(GAMEPAD_LEFT_Y);
    float ax = sx < 0.0f ? -sx : sx;
    float ay = sy < 0.0f ? -sy : sy;
    if (ax < PadMenuControl::stickPoint && ay < PadMenuControl::stickPoint)
        return noDirection;
    if (ay >= ax)
        return sy < 0.0f ? VLGUIComponent::padUp : VLGUIComponent::padDown;
    return sx < 0.0f ? VLGUIComponent::padLeft : VLGUIComponent::padRight;
}

// A widget seen along a direction: its extent along the direction (growing
// the way the direction points) and across it, its centre along it, and a
// point's place across it.
struct Oriented
{
    int alongStart, alongEnd;
    int acrossStart, acrossEnd;
    int centre;
    int point;
};

Oriented orient(const GUIComponent& c, int pointX, int pointY, int direction)
{
    bool horizontal = direction == VLGUIComponent::padLeft || direction == VLGUIComponent::padRight;
    bool backward = direction == VLGUIComponent::padLeft || direction == VLGUIComponent::padUp;
    int start = horizontal ? c.x : c.y;
    int end = start + (horizontal ? c.width : c.height);
    Oriented o;
    o.alongStart = backward ? -end : start;
    o.alongEnd = backward ? -start : end;
    o.centre = (o.alongStart + o.alongEnd) / 2;
    o.acrossStart = horizontal ? c.y : c.x;
    o.acrossEnd = o.acrossStart + (horizontal ? c.height : c.width);
    o.point = horizontal ? pointY : pointX;
    return o;
}

// The gap between [a0, a1) and [b0, b1), 0 when they overlap.
int gapBetween(int a0, int a1, int b0, int b1)
{
    if (b0 >= a1)
        return b0 - a1;
    if (a0 >= b1)
        return a0 - b1;
    return 0;
}

// The widget other than from that may take the focus with the lowest score,
// the first of equals, or null. score(candidate, out) says whether the
// candidate counts and, when it does, sets its score.
template <typename Score>
VLGUIComponent* lowestScoring(const std::vector<GUIComponent*>& components, const GUIComponent* from, Score score)
{
    VLGUIComponent* best = nullptr;
    float bestScore = 0.0f;
    for (GUIComponent* component : components)
    {
        VLGUIComponent* candidate = dynamic_cast<VLGUIComponent*>(component);
        if (candidate == nullptr || candidate == from || !candidate->padFocusable())
            continue;
        float candidateScore = 0.0f;
        if (!score(*candidate, candidateScore))
            continue;
        if (best == nullptr || candidateScore < bestScore)
        {
            best = candidate;
            bestScore = candidateScore;
        }
    }
    return best;
}
} // namespace

int PadMenuControl::direction(const ZEInput& input, float dt, bool& fromDPad, bool& repeated)
{
    repeated = false;
    bool dpad = false;
    int now = input.pad.connected ? heldDirection(input, dpad) : noDirection;
    fromDPad = dpad;
    if (now == noDirection)
    {
        held = noDirection;
        return noDirection;
    }
    if (now != held || dpad != heldFromDPad)
    {
        held = now;
        heldFromDPad = dpad;
        heldTime = 0.0f;
        nextRepeat = repeatDelay;
        return now;
    }
    heldTime += dt;
    if (heldTime < nextRepeat)
        return noDirection;
    nextRepeat += repeatInterval;
    if (nextRepeat < heldTime)
        nextRepeat = heldTime + repeatInterval;
    repeated = true;
    return now;
}

VLGUIComponent* PadMenuControl::nearest(const std::vector<GUIComponent*>& components, const GUIComponent* from,
                                        int direction)
{
    // Across the direction the pointer's place counts (a list's selected
    // row, not the whole list); along it, the widget's edges.
    int pointX = from->x + from->width / 2;
    int pointY = from->y + from->height / 2;
    if (const VLGUIComponent* widget = dynamic_cast<const VLGUIComponent*>(from))
        widget->padPoint(pointX, pointY);
    Oriented source = orient(*from, pointX, pointY, direction);
    return lowestScoring(components, from, [&](const VLGUIComponent& candidate, float& score) {
        Oriented c = orient(candidate, 0, 0, direction);
        if (c.alongStart < source.centre)
            return false;
        int along = c.alongStart - source.alongEnd;
        if (along < 0)
            along = 0;
        int across = gapBetween(source.point, source.point + 1, c.acrossStart, c.acrossEnd);
        int centresAcross = std::abs((c.acrossStart + c.acrossEnd) / 2 - source.point);
        score = (float)along + acrossWeight * (float)across + tieWeight * (float)centresAcross;
        return true;
    });
}

VLGUIComponent* PadMenuControl::closest(const std::vector<GUIComponent*>& components, const GUIComponent* from)
{
    int fromCentreX = from->x + from->width / 2;
    int fromCentreY = from->y + from->height / 2;
    return lowestScoring(components, from, [&](const VLGUIComponent& candidate, float& score) {
        int gapX = gapBetween(from->x, from->x + from->width, candidate.x, candidate.x + candidate.width);
        int gapY = gapBetween(from->y, from->y + from->height, candidate.y, candidate.y + candidate.height);
        int centresApart = std::abs(candidate.x + candidate.width / 2 - fromCentreX) +
                           std::abs(candidate.y + candidate.height / 2 - fromCentreY);
        score = (float)(gapX + gapY) + tieWeight * (float)centresApart;
        return true;
    });
}
