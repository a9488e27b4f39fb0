// SimulationListener: something that wants to know when the ball does
// something (a contact, a goal, slowing down, stopping, being placed). The
// simulation only raises ballEvent; the listener polls and clears it. Every
// rod control is one; the simulation does not own its listeners.
#pragma once

class SimulationListener
{
public:
    SimulationListener() : ballEvent(false) {}
    virtual ~SimulationListener() {}

    // Room for a listener that wants a call rather than a flag; the
    // simulation never calls it.
    virtual void onBallEvent() {}

    bool ballEvent; // set by the simulation on every ball event, cleared by the listener
};
