// UserControlledState: a rod under the mouse. The horizontal motion turns it,
// the vertical motion shifts it; holding the left button winds it back and
// releasing it swings it through (the click shot); holding the right button
// turns the feet forward and up. Reads the input reader's last poll (the
// match screen shares a frame's mouse motion out over its sub-steps). Owned
// by the human player's control; a fresh one starts with no click shot under
// way.
#pragma once

#include "table/control/ControlState.h"

class ZEInput;

class UserControlledState : public ControlState
{
public:
    // The click shot's phases.
    enum ClickPhase
    {
        CLICK_FREE = 0,     // mouse rotation or a button action
        CLICK_WOUND = 1,    // wound back, held while the left button is down
        CLICK_SWINGING = 2  // swinging through after the release
    };

    // The sensitivities a fresh state starts with, and that a profile's
    // sensitivity setting scales (see AssistedControl::SENSITIVITY_SCALE).
    static constexpr double BASE_HORIZONTAL_SENSITIVITY = 0.007; // radians per mouse count
    static constexpr double BASE_VERTICAL_SENSITIVITY = 0.045;   // table units per mouse count

    UserControlledState(Rod* rod, FoosballControl* owner, ZEInput* input);

    int type() const override { return USER_CONTROLLED; }
    void update(float dt) override;

    bool rotBoundaries;          // the mouse keeps the angle in [-pi/2, pi/2]
    int clickRotVel;             // click-shot speed setting 1..15, 6.25 rad/s per unit
    int rodRotDir;               // 0 NORMAL, 1 OPPOSITE
    float horizontalSensitivity; // radians per mouse count
    float verticalSensitivity;   // table units per mouse count
    ZEInput* input;              // not owned
    int clickPhase;              // ClickPhase
};
