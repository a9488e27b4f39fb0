// NonControlledState: a rod nobody drives; it stands where it is. Owned by
// the control that made it.
#pragma once

#include "table/control/ControlState.h"

class NonControlledState : public ControlState
{
public:
    NonControlledState(Rod* rod, FoosballControl* owner) : ControlState(rod, owner) {}

    int type() const override { return NON_CONTROLLED; }
    void update(float dt) override;
};
