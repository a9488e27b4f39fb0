// AssistedControl: the human player's control of team 0. It decides which
// rods follow the mouse (UserControlledState) and what the others do: with
// assisted mode on, the rods behind the controlled one stand upright and
// centred (FState) and the rods ahead of it lift their feet out of the way
// (AState); with it off they stand still. Keys 1 to 4 fix a rod, Space lets
// the control pick one of the two rods around the ball (AUTO), C takes all
// rods (ALL), V the chosen rod and all behind it (BACK), X switches assisted
// mode. Created once by the match screen, which writes its settings and
// calls initStates at every match start and update once per sub-step.
#pragma once

#include "table/control/UserControl.h"

class ZEInput;

class AssistedControl : public UserControl
{
public:
    // Rod selections other than a fixed rod 0..3.
    enum RodSelection
    {
        SELECT_AUTO = -1,
        SELECT_ALL = -2,
        SELECT_BACK = -3
    };

    // A profile's mouse-sensitivity setting at which a rod turns and shifts
    // by exactly the UserControlledState base sensitivities.
    static constexpr double SENSITIVITY_SCALE = 7.5;

    // How fast the assisting rods turn and shift; the same for every profile.
    static constexpr float ASSIST_ROTATE_SPEED = 5.0f; // radians per second
    static constexpr float ASSIST_MOVE_SPEED = 9.0f;   // table units per second

    // A profile's sensitivity setting as the control's sensitivity: setting x
    // base / SENSITIVITY_SCALE, worked in double precision. base is
    // UserControlledState::BASE_HORIZONTAL_SENSITIVITY or _VERTICAL_.
    static float sensitivityFromSetting(int setting, double base);

    AssistedControl();

    // Goalkeeper, defence and attack stand still, the midfield rod follows
    // the mouse; the selection takes effect at the next selection pass.
    void initStates() override;

    // One sub-step: a selection pass on every tenth call (the first one
    // included), then the four states.
    void update(float dt) override;

    // The rod that follows the mouse: the fixed selection, or for the other
    // selections the rod behind or ahead of the ball by its place and course.
    int chooseRod() const;

    // Replace rod rodIndex's state by a new one of that kind.
    void setUserControlled(int rodIndex);
    void setNonControlled(int rodIndex);
    void setFState(int rodIndex);
    void setAState(int rodIndex);

    bool rotBoundaries;          // rod angle kept in [-pi/2, pi/2] under the mouse
    int clickRotVel;             // click-shot speed setting 1..15
    int rodRotDir;               // 0 NORMAL, 1 OPPOSITE
    ZEInput* input;              // the application's input reader; not owned
    float assistRotateSpeed;     // radians per second of the assisting FState and AState
    float assistMoveSpeed;       // table units per second of the assisting FState
    bool assistedMode;           // the other rods assist
    int rodSelection;            // 0..3 a fixed rod, or a RodSelection
    float horizontalSensitivity; // radians per mouse count
    float verticalSensitivity;   // table units per mouse count
    int selectionCounter;        // calls modulo 10; a selection pass runs at 0
    bool assistKeyWasDown;       // X was down at the previous selection pass

private:
    // Gives rod rodIndex a new state of kind `type` unless it has one; true
    // when it replaced the state.
    bool want(int rodIndex, int type);
};
