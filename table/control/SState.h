// SState: the computer's shot. The rod shifts to a target while it winds its
// feet back to minus the shot angle, and strikes through to plus the shot
// angle once the ball is due at the hit point. Owned by the control that
// made it.
#pragma once

#include "table/control/ControlState.h"
#include "table/control/FoosballControl.h"

class SState : public ControlState
{
public:
    SState(Rod* rod, FoosballControl* owner)
        : ControlState(rod, owner), targetShift(0.0f), hitPoint{0.0f, 0.0f}, shotAngle(0.0f), windUpSpeed(0.0f),
          moveSpeed(0.0f), strikeSpeed(0.0f), striking(false)
    {
    }

    int type() const override { return S_STATE; }
    void update(float dt) override;

    float targetShift;   // table units, own z
    TablePoint hitPoint; // where the foot is to meet the ball, own frame
    float shotAngle;     // radians; wind up to -shotAngle, strike to +shotAngle
    float windUpSpeed;   // radians per second
    float moveSpeed;     // table units per second
    float strikeSpeed;   // radians per second
    bool striking;       // set once the strike has begun, for the rest of the state's life
};
