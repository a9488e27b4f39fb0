/*
 * Reads the selection keys and the assist key on a selection pass, works out which rod the mouse
 * drives, and asks want for the state each rod should have. want replaces only rods whose kind of
 * state differs. After a pass that changed something, the registered listeners are told once.
 * Between passes, and after each one, the base update runs the four states. The rod choice uses
 * the ball's place and course in the team's own frame.
 */
#include "table/control/AssistedControl.h"

#include "engine/input/ZEInput.h"
#include "table/control/AState.h"
#include "table/control/ControlStatesChangedListener.h"
#include "table/control/FState.h"
#include "table/control/NonControlledState.h"
#include "table/control/UserControlledState.h"
#include "table/simulation/Rod.h"

#include <algorithm>

namespace
{
// Key presses are only looked at every tenth sub-step, so a key pressed and released entirely
// between two passes has no effect.
const int SELECTION_PERIOD = 10;         // sub-steps between two selection passes
// In chooseRod, a resting ball is split halfway between two rods. Ball speed up to
// HANDOVER_MAX_SPEED adds to one rod's weight and moves the split toward the other rod.
const float HANDOVER_WEIGHT = 8.0f;      // weight of each rod in the AUTO split for a resting ball
const float HANDOVER_MAX_SPEED = 30.0f;  // units per second of ball course that still moves the split
const float DEFAULT_SENSITIVITY = 8.0f;  // a new profile's mouse sensitivity setting

// The selection keys in the order in which they win over each other, with
// the selection each one makes.
struct SelectionKey
{
    int code;
    int selection;
};
const SelectionKey selectionKeys[] = {
    {DIK_1, 0},
    {DIK_2, 1},
    {DIK_3, 2},
    {DIK_4, 3},
    {DIK_SPACE, AssistedControl::SELECT_AUTO},
    {DIK_C, AssistedControl::SELECT_ALL},
    {DIK_V, AssistedControl::SELECT_BACK},
};
}

// With the default setting 8, both sensitivities are 8/7.5 of UserControlledState's base values.
AssistedControl::AssistedControl()
    : rotBoundaries(false), clickRotVel(8), rodRotDir(0), input(nullptr), assistRotateSpeed(ASSIST_ROTATE_SPEED),
      assistMoveSpeed(ASSIST_MOVE_SPEED), assistedMode(true), rodSelection(SELECT_AUTO),
      horizontalSensitivity(DEFAULT_SENSITIVITY * static_cast<float>(UserControlledState::BASE_HORIZONTAL_SENSITIVITY)
                            / static_cast<float>(SENSITIVITY_SCALE)),
      verticalSensitivity(DEFAULT_SENSITIVITY * static_cast<float>(UserControlledState::BASE_VERTICAL_SENSITIVITY)
                          / static_cast<float>(SENSITIVITY_SCALE)),
      selectionCounter(0),
      assistKeyWasDown(false)
{
}

float AssistedControl::sensitivityFromSetting(int setting, double base)
{
    // The product and quotient are worked in double and only the result is narrowed to float.
    return static_cast<float>(setting * base / SENSITIVITY_SCALE);
}

void AssistedControl::initStates()
{
    setNonControlled(0);
    setNonControlled(1);
    setUserControlled(Team::MIDFIELD);
    setNonControlled(3);
}

void AssistedControl::update(float dt)
{
    if (selectionCounter == 0)
    {
        // X is acted on only when it goes from up to down between two passes, so holding it
        // toggles assisted mode once.
        bool assistKeyDown = input->keyDown(DIK_X);
        if (assistKeyDown && !assistKeyWasDown)
            assistedMode = !assistedMode;
        assistKeyWasDown = assistKeyDown;

        // With no key held, the previous selection stays.
        for (const SelectionKey& key : selectionKeys)
            if (input->keyDown(key.code))
            {
                rodSelection = key.selection;
                break;
            }

        // With assisted mode off, every rod other than the controlled ones simply stands still.
        int behind = assistedMode ? ControlState::F_STATE : ControlState::NON_CONTROLLED;
        int ahead = assistedMode ? ControlState::A_STATE : ControlState::NON_CONTROLLED;
        bool changed = false;
        if (rodSelection == SELECT_ALL)
        {
            for (int r = 0; r < Team::ROD_COUNT; ++r)
                changed |= want(r, ControlState::USER_CONTROLLED);
        }
        else if (rodSelection == SELECT_BACK)
        {
            // Rods 0 to chosen all follow the mouse; only the rods ahead get the assisting or
            // still state.
            int chosen = chooseRod();
            for (int r = 0; r <= chosen; ++r)
                changed |= want(r, ControlState::USER_CONTROLLED);
            for (int r = chosen + 1; r < Team::ROD_COUNT; ++r)
                changed |= want(r, ahead);
        }
        else
        {
            int chosen = chooseRod();
            for (int r = 0; r < chosen; ++r)
                changed |= want(r, behind);
            for (int r = chosen + 1; r < Team::ROD_COUNT; ++r)
                changed |= want(r, ahead);
            changed |= want(chosen, ControlState::USER_CONTROLLED);
        }

        // Listeners hear once per pass however many rods changed, and not at all when every rod
        // already had the wanted kind.
        if (changed)
            for (ControlStatesChangedListener* listener : controlStatesChangedListeners)
                listener->controlStatesChanged();
    }

    // The counter is not reset by initStates, so a new match's first pass comes when the count
    // next wraps to 0.
    selectionCounter = (selectionCounter + 1) % SELECTION_PERIOD;
    FoosballControl::update(dt);
}

int AssistedControl::chooseRod() const
{
    // A fixed rod is returned as is, whatever the ball does.
    if (rodSelection >= 0 && rodSelection < Team::ROD_COUNT)
        return rodSelection;

    TablePoint ball = ballPositionFromSide();
    TablePoint velocity = ballVelocityFromSide();
    int last = -1; // the last rod behind the ball
    // The scan stops at the first rod not behind the ball, so it relies on the rods' x growing
    // with their index.
    while (last + 1 < Team::ROD_COUNT && rods[last + 1].x < ball.x)
        last++;
    // No rod behind the ball means it is behind the goalkeeper, and the goalkeeper takes it.
    if (last < 0)
        return 0;
    if (last == Team::ROD_COUNT - 1)
        return last;

    // Between two rods: a ball going forward is handed to the rod ahead
    // early, one coming back to the rod behind.
    float vx = std::min(std::max(velocity.x, -HANDOVER_MAX_SPEED), HANDOVER_MAX_SPEED);
    float w1 = HANDOVER_WEIGHT + std::max(vx, 0.0f);
    float w2 = HANDOVER_WEIGHT + std::max(-vx, 0.0f);
    float split = (w1 * rods[last].x + w2 * rods[last + 1].x) / (w1 + w2);
    return ball.x < split ? last : last + 1;
}

bool AssistedControl::want(int rodIndex, int type)
{
    // Keeping a state of the right kind avoids rebuilding it every pass, which would throw away
    // its time in state and settings.
    if (states[rodIndex] && states[rodIndex]->type() == type)
        return false;
    switch (type)
    {
    case ControlState::USER_CONTROLLED:
        setUserControlled(rodIndex);
        break;
    case ControlState::F_STATE:
        setFState(rodIndex);
        break;
    case ControlState::A_STATE:
        setAState(rodIndex);
        break;
    // Any other kind, S_STATE included, gives a rod that stands still.
    default:
        setNonControlled(rodIndex);
        break;
    }
    return true;
}

void AssistedControl::setUserControlled(int rodIndex)
{
    // The settings are copied when the state is made, so a later change reaches a rod only when it
    // next gets a new user-controlled state.
    UserControlledState* state = new UserControlledState(&rods[rodIndex], this, input);
    state->rotBoundaries = rotBoundaries;
    state->clickRotVel = clickRotVel;
    state->rodRotDir = rodRotDir;
    state->horizontalSensitivity = horizontalSensitivity;
    state->verticalSensitivity = verticalSensitivity;
    replaceState(rodIndex, state);
}

void AssistedControl::setNonControlled(int rodIndex)
{
    replaceState(rodIndex, new NonControlledState(&rods[rodIndex], this));
}

void AssistedControl::setFState(int rodIndex)
{
    FState* state = new FState(&rods[rodIndex], this);
    // Target 0 with no following keeps the assisting rod upright and at shift 0.
    state->follow = false;
    state->targetShift = 0.0f;
    state->rotateSpeed = assistRotateSpeed;
    state->moveSpeed = assistMoveSpeed;
    replaceState(rodIndex, state);
}

void AssistedControl::setAState(int rodIndex)
{
    AState* state = new AState(&rods[rodIndex], this);
    // The speed here is assistRotateSpeed as it stands at this moment; later changes to it do not
    // reach rods that already hold a state.
    state->targetAngle = Rod::LIFTED_ANGLE;
    state->speed = assistRotateSpeed;
    replaceState(rodIndex, state);
}
