// ControlState: what one rod does, run once per physics sub-step by the
// control that owns it. Created with new by a control for one of its rods
// and deleted by that control when it gives the rod another state. The kinds
// are told apart by `type`.
#pragma once

class FoosballControl;
struct Rod;

class ControlState
{
public:
    // The kinds, as `type` reports them.
    enum Type
    {
        NON_CONTROLLED = 0,  // NonControlledState: stands still
        USER_CONTROLLED = 1, // UserControlledState: follows the mouse
        F_STATE = 2,         // FState: upright, shifts to a target
        A_STATE = 3,         // AState: turns to an angle and holds it
        S_STATE = 4          // SState: the computer's shot
    };

    ControlState(Rod* rod, FoosballControl* owner);
    virtual ~ControlState() {}

    virtual int type() const = 0;

    // The base bookkeeping: the countdown runs down to 0 and the time in
    // state grows.
    virtual void update(float dt);

    // Shifts the rod toward target at speed (units per second): arrives
    // exactly, with shift velocity 0, when one step reaches it.
    void moveTowards(float dt, float target, float speed);

    // Turns the rod the shorter way toward target at speed (radians per
    // second). True on arrival (angle exactly target, angular velocity 0).
    // The angle is not brought back into [-pi, pi].
    bool rotateTowards(float dt, float target, float speed);

    Rod* rod;               // the driven rod; not owned
    FoosballControl* owner; // the control that owns this state
    int countdown;          // -1 none; a positive value counts down per update and stops at 0
    float timeInState;      // seconds in this state
};

// A velocity measured from one step's displacement, smoothed over about 20 ms
// so that a mouse reported in uneven bursts still gives the puppet contact a
// steady rate: the new measurement weighs dt/0.02 against the previous
// value. dt is taken as at least 0.00001 s; the result is clamped to
// [-cap, cap].
float smoothVelocity(float previous, float displacement, float dt, float cap);
