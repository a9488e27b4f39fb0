// ControlStatesChangedListener: told by the human player's control when a
// selection pass gave at least one rod a different kind of state (the table
// presentation re-colours the controlled rods). Not owned by the control.
#pragma once

class ControlStatesChangedListener
{
public:
    virtual ~ControlStatesChangedListener() {}
    virtual void controlStatesChanged() = 0;
};
