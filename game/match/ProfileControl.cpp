/*
 * Copies a profile's control settings into an AssistedControl at match start. The stored
 * rod-selection number becomes a selection value, and each mouse-sensitivity setting becomes a
 * sensitivity through sensitivityFromSetting with its base constant.
 */
#include "game/match/ProfileControl.h"

#include "game/state/Profile.h"
#include "table/control/AssistedControl.h"
#include "table/control/UserControlledState.h"
#include "table/simulation/Team.h"

void applyProfileToControl(AssistedControl& control, const Profile& profile, ZEInput* input)
{
    control.rotBoundaries = profile.rotBoundaries;
    control.clickRotVel = profile.clickRotVel;
    control.rodRotDir = profile.rodRotDir;
    // The assist speeds come from fixed constants, not the profile, so every profile assists at
    // the same speed.
    control.assistRotateSpeed = AssistedControl::ASSIST_ROTATE_SPEED;
    control.assistMoveSpeed = AssistedControl::ASSIST_MOVE_SPEED;
    control.input = input;
    control.assistedMode = profile.assistedMode;
    switch (profile.rodSelection)
    {
    case 0: // MANUAL: starts at the midfield rod; keys 1-4 change it
        control.rodSelection = Team::MIDFIELD;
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
    // Any other number leaves the selection the control already had.
    default:
        break;
    }
    // Worked in double precision, stored as floats.
    control.horizontalSensitivity = AssistedControl::sensitivityFromSetting(
        profile.horizontalMouseSens, UserControlledState::BASE_HORIZONTAL_SENSITIVITY);
    control.verticalSensitivity = AssistedControl::sensitivityFromSetting(
        profile.verticalMouseSens, UserControlledState::BASE_VERTICAL_SENSITIVITY);
}
