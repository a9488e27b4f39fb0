// AState: turns the rod to an angle and holds it there (the assisting and
// the computer's rods lift their feet out of the way with it). Owned by the
// control that made it. Keeps no bookkeeping: its countdown stays -1 and its
// time in state 0.
#pragma once

#include "table/control/ControlState.h"

class AState : public ControlState
{
public:
    AState(Rod* rod, FoosballControl* owner) : ControlState(rod, owner), targetAngle(0.0f), speed(0.0f) {}

    int type() const override { return A_STATE; }
    void update(float dt) override;

    float targetAngle; // radians
    float speed;       // radians per second
};
