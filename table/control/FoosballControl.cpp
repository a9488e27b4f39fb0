/*
 * Implements the base control: its state lifetime, per-sub-step updates, listener removal and the
 * view of the ball in this team's own frame.
 */
#include "table/control/FoosballControl.h"

#include "engine/util/ZECheck.h"
#include "table/control/ControlState.h"
#include "table/simulation/FoosballSimulation.h"

#include <algorithm>

FoosballControl::FoosballControl() : rods(nullptr), states{nullptr, nullptr, nullptr, nullptr}, simulation(nullptr)
{
    ballEvent = false;
}

FoosballControl::~FoosballControl()
{
    // Pointers are nulled after deletion so no dangling state remains in the array.
    for (ControlState*& state : states)
    {
        delete state;
        state = nullptr;
    }
}

void FoosballControl::update(float dt)
{
    for (ControlState* state : states)
        if (state)
            state->update(dt);
}

bool FoosballControl::drivesTeam0() const
{
    // Which team is driven is told by pointer identity with team 0's rod array, not by any stored
    // team number.
    return rods == simulation->teams[0].rods;
}

TablePoint FoosballControl::ballPositionFromSide() const
{
    const ZEVector3& p = simulation->ballPosition;
    if (drivesTeam0())
        return {p.x, p.z};
    // Team 1 sees the table turned half round; its velocity is simply negated.
    return {simulation->length - p.x, simulation->width - p.z};
}

TablePoint FoosballControl::ballVelocityFromSide() const
{
    const ZEVector3& v = simulation->ballVelocity;
    if (drivesTeam0())
        return {v.x, v.z};
    return {-v.x, -v.z};
}

void FoosballControl::replaceState(int rodIndex, ControlState* state)
{
    if (!ZE_CHECK(rodIndex >= 0 && rodIndex < Team::ROD_COUNT,
                  "replaceState: rodIndex is one of Team's RodIndex values, 0 to ROD_COUNT - 1"))
    {
        delete state; // it was made for this control, which owns it now
        return;
    }
    // Handing a rod the state it already has must not delete it, or the array would keep a freed
    // pointer.
    if (states[rodIndex] != state)
        delete states[rodIndex];
    states[rodIndex] = state;
}

void FoosballControl::removeControlStatesChangedListener(ControlStatesChangedListener* listener)
{
    auto found = std::find(controlStatesChangedListeners.begin(), controlStatesChangedListeners.end(), listener);
    if (found != controlStatesChangedListeners.end())
        controlStatesChangedListeners.erase(found);
}
