#include "table/ai/FoosballAI.h"

#include <cmath>

#include "engine/util/ZEMath.h"
#include "table/control/AState.h"
#include "table/control/ControlState.h"
#include "table/control/FState.h"
#include "table/control/SState.h"
#include "table/simulation/FoosballSimulation.h"

namespace {

const int decisionInterval = 10;        // calls between two decision steps
const int actionCountdown = 400;        // sub-steps a finished action keeps its state
const float slowBallSpeed = 4.0f;       // units/s: up to this a ball counts as slow (or lying)
const float slowReach = 7.5f;           // units: a rod reaches a slow ball closer than this in x
const float shotFinishDistance = 2.0f;  // units: the ball has left the shooting rod beyond this
// A puppet may be asked for this much more than its rod's travel (units).
const float puppetReach = FoosballSimulation::HALF_WIDTH + 1.0f;
const float fullShotAngle = ZE_HALF_PI; // swing of a shot at a lying ball or one running away
const float shortShotAngle = 0.5f;      // swing that meets a ball coming toward the rod
const float passShotSlowdown = 3.0f;    // a pass of a moving ball strikes this much slower
const float passSideways = 1.2f;        // z part of a pass direction (x part 1)
const float aimOffsetSize = 1.5f;       // units of foot offset for the steepest aimed shot
const float aimOffsetGain = 1.8f;       // angle factor of the aim offset
const float claimTime = 11.0f;          // seconds of unchanged reach before the dead-ball claim
const float stillSpeed = 0.001f;        // units/s: below this the ball counts as lying still
const int opponentTeam = 1;             // this control always drives team 1
const int humanTeam = 0;

}

FoosballAI::FoosballAI()
    : rotateSpeed(0.0f),
      moveSpeed(0.0f),
      shotSpeed(0.0f),
      lowerDistance(0.0f),
      liftDistance(0.0f),
      reactionTime(0.0f),
      planVelocityLimit(0.0f),
      shootVelocityLimit(0.0f),
      aimErrorMoving(0.0f),
      aimErrorSlow(0.0f),
      keeperFollows(false),
      keeperFollowRange(0.0f),
      passChance(0.0f),
      shootingRod(-1),
      ball{0.0f, 0.0f},
      ballVelocity{0.0f, 0.0f},
      previousBall{0.0f, 0.0f},
      decisionCounter(0)
{
}

void FoosballAI::initStates()
{
    for (int r = 0; r < Team::ROD_COUNT; ++r)
        setDefaultState(r);
}

void FoosballAI::update(float dt)
{
    if (decisionCounter == 0)
        decide();
    decisionCounter = (decisionCounter + 1) % decisionInterval;
    for (int r = 0; r < Team::ROD_COUNT; ++r)
        states[r]->update(dt);
}

void FoosballAI::decide()
{
    previousBall = ball;
    ball = ballPositionFromSide();
    ballVelocity = ballVelocityFromSide();

    // Actions whose countdown ran out go back to the default state.
    for (int r = 0; r < Team::ROD_COUNT; ++r) {
        if (states[r]->countdown == 0)
            setDefaultState(r);
    }

    // Anything the ball did (a touch, a wall, a goal, a placement) ends the
    // running action: its state lingers for the countdown, then resets.
    if (ballEvent) {
        ballEvent = false;
        if (shootingRod != -1) {
            states[shootingRod]->countdown = actionCountdown;
            shootingRod = -1;
        }
    }
    if (shotFinished()) {
        states[shootingRod]->countdown = actionCountdown;
        shootingRod = -1;
    }

    // Rods the ball has passed lift their feet so that they do not block
    // their own team's shots; the goalkeeper never does.
    for (int r = Team::DEFENCE; r < Team::ROD_COUNT; ++r) {
        if (rods[r].x - ball.x >= liftDistance && states[r]->type() != ControlState::A_STATE && r != shootingRod) {
            AState* lifted = new AState(&rods[r], this);
            lifted->targetAngle = Rod::LIFTED_ANGLE;
            lifted->speed = rotateSpeed;
            replaceState(r, lifted);
        }
    }

    if (shootingRod == -1 && ballVelocity.x < planVelocityLimit)
        planAction();

    for (int r = 0; r < Team::ROD_COUNT; ++r) {
        if (ball.x - rods[r].x >= lowerDistance && states[r]->type() == ControlState::A_STATE)
            setDefaultState(r);
    }

    // A ball lying where only this team can reach it, for long, is handed
    // back: the human could never get it.
    const ZEVector3& p = simulation->ballPosition;
    ZEVector3 mirrored = {simulation->length - p.x, p.y, simulation->width - p.z};
    if (!simulation->teams[humanTeam].canReach(p) && simulation->teams[opponentTeam].canReach(mirrored)
        && simulation->reachSideTime > claimTime && ballSpeed() < stillSpeed) {
        simulation->reportDeadBall(opponentTeam);
    }
}

bool FoosballAI::shotFinished() const
{
    if (shootingRod == -1)
        return false;
    float rx = rods[shootingRod].x;
    return std::fabs(rx - previousBall.x) < shotFinishDistance && std::fabs(rx - ball.x) >= shotFinishDistance;
}

void FoosballAI::planAction()
{
    for (int r = Team::ROD_COUNT - 1; r >= 0; --r) {
        if (!canRodReach(r))
            continue;
        shootingRod = r;
        if (std::fabs(ballVelocity.x) <= shootVelocityLimit)
            shoot(r);
        else
            block(r);
        return;
    }
}

bool FoosballAI::canRodReach(int rodIndex) const
{
    float rx = rods[rodIndex].x;
    if (ballSpeed() <= slowBallSpeed)
        return std::fabs(rx - ball.x) < slowReach;
    if ((ball.x - rx) * ballVelocity.x >= 0.0f)
        return false;  // the ball stands still in x or moves away from the rod
    float t = (rx - ball.x) / ballVelocity.x;
    return t > reactionTime;
}

void FoosballAI::block(int rodIndex)
{
    float shift = 0.0f;
    TablePoint hit;
    predictIntercept(rodIndex, shift, hit);  // no puppet can meet the ball: stay centred
    // The chosen puppet may want up to 1.0 more than the rod can travel; the
    // rod stops at its end, as it does for a shot.
    shift = clampToTravel(rods[rodIndex], shift);

    FState* blocking = new FState(&rods[rodIndex], this);
    blocking->follow = false;
    blocking->targetShift = shift;
    blocking->rotateSpeed = rotateSpeed;
    blocking->moveSpeed = moveSpeed;
    replaceState(rodIndex, blocking);
}

bool FoosballAI::predictIntercept(int rodIndex, float& shift, TablePoint& hit) const
{
    const Rod& rod = rods[rodIndex];
    float contactX = rod.x + FoosballSimulation::FOOT_REACH;
    float t = (contactX - ball.x) / ballVelocity.x;
    float z = ball.z + ballVelocity.z * t;
    // One bounce off a side wall; a path that needs two is not met.
    float w = simulation->width;
    if (z < 0.0f)
        z = -z;
    else if (z > w)
        z = 2.0f * w - z;
    return choosePuppet(rod, z, shift, hit);
}

bool FoosballAI::choosePuppet(const Rod& rod, float z, float& shift, TablePoint& hit) const
{
    float w = simulation->width;
    if (!(0.0f < z && z < w))
        return false;

    const float* offsets = simulation->teams[opponentTeam].puppetOffsets;
    float halfWidth = w / 2.0f;
    float bestDistance = 999.0f;
    float bestShift = 0.0f;
    bool found = false;
    for (int i = 0; i < rod.puppetCount; ++i) {
        float offset = offsets[rod.firstPuppet + i];
        float s = z - offset - halfWidth;
        // A puppet may be asked for slightly more than the rod's travel: the
        // foot's width still meets the ball then.
        bool feasible = s + rod.halfLength <= puppetReach && s - rod.halfLength >= -puppetReach;
        if (!feasible)
            continue;
        float distance = std::fabs(offset + rod.shift + halfWidth - z);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestShift = s;
            found = true;
        }
    }
    if (!found)
        return false;
    shift = bestShift;
    hit.x = rod.x;
    hit.z = z;
    return true;
}

void FoosballAI::shoot(int rodIndex)
{
    const Rod& rod = rods[rodIndex];
    float w = simulation->width;
    float halfWidth = w / 2.0f;

    bool pass = false;
    TablePoint passDirection = {1.0f, 0.0f};
    if (rodIndex == Team::MIDFIELD && random.next() < passChance) {
        pass = true;
        passDirection.z = ball.z < halfWidth ? passSideways : -passSideways;
    }

    bool slow = ballSpeed() <= slowBallSpeed;
    float shift = 0.0f;
    TablePoint hit;
    bool aimed = true;
    if (slow) {
        // No puppet can get to the lying ball: keep the rod as it is; the
        // action ends with the next ball event.
        if (!choosePuppet(rod, ball.z, shift, hit))
            return;
    } else if (!predictIntercept(rodIndex, shift, hit)) {
        // The path cannot be met; the shot still needs a place to time its
        // strike, so take the ball's present lane at the rod.
        aimed = false;
        hit.x = rod.x;
        hit.z = ball.z;
    }

    float aimOffset = 0.0f;
    if (aimed) {
        TablePoint direction = passDirection;
        if (!pass) {
            direction.x = simulation->length - hit.x;
            direction.z = halfWidth - hit.z;
        }
        float size = squareRoot(direction.x * direction.x + direction.z * direction.z);
        float theta = std::atan2(direction.z / size, direction.x / size);
        // The foot meets the ball off-centre on the side away from the aim.
        aimOffset = -aimOffsetSize * std::sin(aimOffsetGain * theta);
    }

    float aimError = 0.0f;
    if (!pass)
        aimError = (random.next() - 0.5f) * (slow ? aimErrorSlow : aimErrorMoving);

    float target = clampToTravel(rod, shift + aimOffset + aimError);

    SState* shot = new SState(&rods[rodIndex], this);
    shot->targetShift = target;
    shot->hitPoint = hit;
    if (slow || ballVelocity.x >= 0.0f)
        shot->shotAngle = fullShotAngle;
    else
        shot->shotAngle = shortShotAngle;
    shot->windUpSpeed = rotateSpeed;
    shot->moveSpeed = moveSpeed;
    shot->strikeSpeed = (pass && !slow) ? shotSpeed / passShotSlowdown : shotSpeed;
    shot->striking = false;
    replaceState(rodIndex, shot);
}

void FoosballAI::setDefaultState(int rodIndex)
{
    FState* state = new FState(&rods[rodIndex], this);
    state->targetShift = 0.0f;
    state->rotateSpeed = rotateSpeed;
    state->moveSpeed = moveSpeed * 0.8f;
    state->follow = rodIndex == 0 && keeperFollows;
    state->followRange = keeperFollowRange;
    replaceState(rodIndex, state);
}

float FoosballAI::clampToTravel(const Rod& rod, float shift) const
{
    float limit = simulation->width / 2.0f - rod.halfLength;
    if (shift < -limit)
        return -limit;
    if (shift > limit)
        return limit;
    return shift;
}

float FoosballAI::ballSpeed() const
{
    return squareRoot(ballVelocity.x * ballVelocity.x + ballVelocity.z * ballVelocity.z);
}
