// FoosballControl: the base of every rod control (the human player's, the
// computer opponent, free practice). A control drives the four rods of one
// team by giving each rod a ControlState and updating the states once per
// physics sub-step. It owns its four states: every state it replaces is
// deleted, and so are the last four when the control goes. Created once and
// reused across matches; `rods` and `simulation` are set by the match screen
// before each `initStates`.
//
// A control reasons in its team's own frame: team 0's is the world frame,
// team 1's is turned half round (x -> length - x, z -> width - z), so a
// positive own x velocity always moves the ball toward the opponent's goal.
#pragma once

#include <vector>

#include "table/simulation/SimulationListener.h"
#include "table/simulation/Team.h"

class ControlState;
class ControlStatesChangedListener;
class FoosballSimulation;

// A point or velocity on the table plane, in a team's own frame.
struct TablePoint
{
    float x;
    float z;
};

class FoosballControl : public SimulationListener
{
public:
    FoosballControl();
    ~FoosballControl() override;

    // Gives each rod its first state, replacing (and deleting) what it had.
    virtual void initStates() = 0;

    // One sub-step: the four states' update in rod order.
    virtual void update(float dt);

    // The ball's position and velocity on the table in this control's own frame.
    TablePoint ballPositionFromSide() const;
    TablePoint ballVelocityFromSide() const;

    // Hands rod rodIndex the given state (made with new for this control)
    // and deletes the one it replaces. rodIndex is checked; a release build
    // deletes the state of a rod that does not exist.
    void replaceState(int rodIndex, ControlState* state);

    // Erases the first entry equal to listener; nothing when it is absent.
    void removeControlStatesChangedListener(ControlStatesChangedListener* listener);

    Rod* rods;                      // the driven team's four rods (goalkeeper first); not owned
    ControlState* states[Team::ROD_COUNT]; // one per rod, owned; null until initStates
    FoosballSimulation* simulation; // not owned
    std::vector<ControlStatesChangedListener*> controlStatesChangedListeners; // not owned

protected:
    // True when rods are the simulation's team 0 (the world frame).
    bool drivesTeam0() const;

private:
    FoosballControl(const FoosballControl&) = delete;
    FoosballControl& operator=(const FoosballControl&) = delete;
};
