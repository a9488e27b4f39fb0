// ReleaseControl: the free-practice opponent. It turns every rod of its team
// to feet-horizontal-backward and leaves them there, so the ball runs free.
// Made by the match screen for each free practice and owned by it.
#pragma once

#include "table/control/FoosballControl.h"

class ReleaseControl : public FoosballControl
{
public:
    void initStates() override;
};
