// FState: puppets upright, the rod shifting to a target; optionally the
// target follows the ball across the table (the computer's goalkeeper).
// Owned by the control that made it.
#pragma once

#include "table/control/ControlState.h"

class FState : public ControlState
{
public:
    FState(Rod* rod, FoosballControl* owner)
        : ControlState(rod, owner), follow(false), followRange(0.0f), targetShift(0.0f), rotateSpeed(0.0f),
          moveSpeed(0.0f)
    {
    }

    int type() const override { return F_STATE; }
    void update(float dt) override;

    bool follow;       // the target shift follows the ball's z
    float followRange; // follow only while the ball is closer than this to mid-width, table units
    float targetShift; // table units, own z
    float rotateSpeed; // radians per second
    float moveSpeed;   // table units per second
};
