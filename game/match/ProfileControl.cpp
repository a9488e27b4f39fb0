#include "game/match/ProfileControl.h"

#include "game/state/Profile.h"
#include "table/control/AssistedControl.h"
#include "table/control/UserControlledState.h"

namespace
{
// The assisting rods' speeds, the same for every profile.
const float assistRotateSpeed = 5.0f; // radians per second
const float assistMoveSpeed = 9.0f;   // table units per second
// A manual selection starts at the midfield rod; keys 1-4 change it.
const int manualStartRod = 2;
} // namespace

void applyProfileToControl(AssistedControl& control, const Profile& profile, ZEInput* input)
{
    control.rotBoundaries = profile.rotBoundaries;
    control.clickRotVel = profile.clickRotVel;
    control.rodRotDir = profile.rodRotDir;
    control.assistRotateSpeed = assistRotateSpeed;
    control.assistMoveSpeed = assistMoveSpeed;
    control.input = input;
    control.assistedMode = profile.assistedMode;
    switch (profile.rodSelection)
    {
    case 0: // MANUAL
        control.rodSelection = manualStartRod;
        break;
    case 1:
        control.rodSelection = AssistedControl::SELECT_AUTO;
        break;
    case 2:
        control.rodSelection = AssistedControl::SELECT_ALL;
        break;
    case 3:
        control.rodSelection = AssistedControl::SELECT_BACK;
        break;
    default:
        break;
    }
    // Worked in double precision, stored as floats.
    control.horizontalSensitivity = AssistedControl::sensitivityFromSetting(
        profile.horizontalMouseSens, UserControlledState::BASE_HORIZONTAL_SENSITIVITY);
    control.verticalSensitivity = AssistedControl::sensitivityFromSetting(
        profile.verticalMouseSens, UserControlledState::BASE_VERTICAL_SENSITIVITY);
}
