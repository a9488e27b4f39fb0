#include "scenarios/ReferencePlayer.h"

#include <cmath>
#include <cstring>

#include "engine/util/ZEMath.h"
#include "table/control/AssistedControl.h"
#include "table/control/ControlState.h"
#include "table/simulation/FoosballSimulation.h"

namespace {

const float footReach = 1.8f + 1.5f;     // ball radius plus foot radius: the contact distance
const float slowBall = 8.0f;             // units/s: a ball this slow is lined up and shot
const float shotZoneNear = 0.3f;         // units ahead of the rod where a lying ball can be shot
const float shotZoneFar = 5.3f;
const float incomingWindow = 0.3f;       // seconds before contact at which the player winds back
const float minimumHold = 0.02f;         // seconds the wind-back needs before the release
const float longestHold = 0.8f;          // seconds after which a lined-up shot goes anyway
const float cooldownTime = 0.25f;        // seconds between two clicks

float clampFloat(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Folds a lane across the table's side walls, as the ball's bounces do.
float foldLane(float z, float width)
{
    float period = 2.0f * width;
    z = std::fmod(z, period);
    if (z < 0.0f)
        z += period;
    return z > width ? period - z : z;
}

LONG mouseCounts(float wanted, float limit)
{
    return static_cast<LONG>(std::lround(clampFloat(wanted, -limit, limit)));
}

}

ReferencePlayer::ReferencePlayer(const FoosballSimulation& simulation, const AssistedControl& control, std::uint64_t seed,
                                 const ReferencePlayerStyle& style)
    : deadBallKeyPresses(0),
      simulation(simulation),
      control(control),
      style(style),
      random(seed),
      clickPhase(Free),
      clickTime(0.0f),
      holdForIncoming(false),
      shotLaneOffset(0.0f),
      goalTargetZ(0.0f),
      restingTime(0.0f),
      deadBallKeyDown(false)
{
}

ReferencePlayer::Sight ReferencePlayer::perceive(float frameSeconds) const
{
    int newest = static_cast<int>(history.size()) - 1;
    int lateFrames = static_cast<int>(std::lround(style.reactionTime / frameSeconds));
    int index = newest - lateFrames;
    if (index < 0)
        index = 0;
    Sight seen = history[index];
    // What the player saw a moment ago, carried on along its path: the
    // player is late only for what changed since.
    float late = static_cast<float>(newest - index) * frameSeconds;
    seen.x = clampFloat(seen.x + seen.vx * late, 0.0f, simulation.length);
    seen.z = foldLane(seen.z + seen.vz * late, simulation.width);
    return seen;
}

int ReferencePlayer::controlledRod() const
{
    for (int r = 3; r >= 0; --r) {
        if (control.states[r] != nullptr && control.states[r]->type() == ControlState::USER_CONTROLLED)
            return r;
    }
    return -1;
}

float ReferencePlayer::shiftForLane(int rodIndex, float laneZ) const
{
    const Rod& rod = control.rods[rodIndex];
    const float* offsets = simulation.teams[0].puppetOffsets;
    float halfWidth = simulation.width / 2.0f;
    float limit = halfWidth - rod.halfLength;
    float best = rod.shift;
    float bestMove = 1e9f;
    for (int i = 0; i < rod.puppetCount; ++i) {
        float s = clampFloat(laneZ - offsets[rod.firstPuppet + i] - halfWidth, -limit, limit);
        float miss = std::fabs(s + offsets[rod.firstPuppet + i] + halfWidth - laneZ);
        // The puppet that gets there with the least hand motion, unless it
        // cannot get there at all.
        float cost = std::fabs(s - rod.shift) + 100.0f * miss;
        if (cost < bestMove) {
            bestMove = cost;
            best = s;
        }
    }
    return best;
}

float ReferencePlayer::laneAtRod(const Sight& ball, float rodX, float& timeToRod) const
{
    float contactX = rodX + footReach;
    if (ball.vx >= 0.0f || ball.x <= contactX) {
        timeToRod = 0.0f;
        return ball.z;
    }
    timeToRod = (ball.x - contactX) / -ball.vx;
    return foldLane(ball.z + ball.vz * timeToRod, simulation.width);
}

float ReferencePlayer::aimedFootLane(float ballLane, float contactX) const
{
    // The ball leaves the foot along the line from the foot's centre through
    // the ball's, so the foot meets it on the side away from the target.
    float dx = simulation.length - contactX;
    float dz = goalTargetZ - ballLane;
    float size = std::sqrt(dx * dx + dz * dz);
    return ballLane - footReach * dz / size + shotLaneOffset;
}

void ReferencePlayer::startShot(bool incoming)
{
    clickPhase = Holding;
    clickTime = 0.0f;
    holdForIncoming = incoming;
    goalTargetZ = simulation.width / 2.0f + (random.next() * 2.0f - 1.0f) * style.goalAimSpread;
    shotLaneOffset = (random.next() - 0.5f) * style.aimNoise;
}

void ReferencePlayer::think(float frameSeconds, unsigned char keys[256], DIMOUSESTATE& mouse)
{
    std::memset(keys, 0, 256);
    std::memset(&mouse, 0, sizeof(mouse));

    const ZEVector3& p = simulation.ballPosition;
    const ZEVector3& v = simulation.ballVelocity;
    history.push_back(Sight{p.x, p.z, v.x, v.z, simulation.ballState == FoosballSimulation::IN_PLAY});

    // A ball that lies still in the player's reach but where no shot gets at
    // it: after a while the player gives up on it and presses D.
    if (simulation.ballState == FoosballSimulation::IN_PLAY && simulation.ballResting && simulation.reachSide == 0)
        restingTime += frameSeconds;
    else
        restingTime = 0.0f;
    if (restingTime > style.deadBallPatience && !deadBallKeyDown) {
        keys[DIK_D] = 0x80;
        deadBallKeyDown = true;
        ++deadBallKeyPresses;
        restingTime = 0.0f;
    } else {
        deadBallKeyDown = false;
    }

    int r = controlledRod();
    if (r < 0)
        return;
    const Rod& rod = control.rods[r];
    Sight ball = perceive(frameSeconds);
    float ahead = ball.x - rod.x;
    float speed = std::sqrt(ball.vx * ball.vx + ball.vz * ball.vz);
    float contactX = rod.x + footReach;

    float targetShift = rod.shift;
    bool leftDown = false;
    clickTime += frameSeconds;

    if (clickPhase == Cooldown && clickTime > cooldownTime)
        clickPhase = Free;

    if (clickPhase == Free && ball.inPlay) {
        float timeToRod = 0.0f;
        float lane = laneAtRod(ball, rod.x, timeToRod);
        if (speed < slowBall && ahead > shotZoneNear && ahead < shotZoneFar) {
            startShot(false);
        } else if (ball.vx < -2.0f && ahead > 0.0f) {
            if (-ball.vx < style.returnSpeedLimit && timeToRod < incomingWindow)
                startShot(true);
            else
                targetShift = shiftForLane(r, lane);  // too fast to shoot: block it
        } else {
            targetShift = shiftForLane(r, ball.z);  // stand in its lane
        }
    }

    if (clickPhase == Holding) {
        leftDown = true;
        float timeToRod = 0.0f;
        float lane = holdForIncoming ? laneAtRod(ball, rod.x, timeToRod) : ball.z;
        targetShift = shiftForLane(r, aimedFootLane(lane, contactX));
        bool release = false;
        if (holdForIncoming) {
            // Let go so that the swing meets the ball: the swing needs about a
            // hundredth of a second to come forward.
            release = timeToRod <= frameSeconds * 0.5f + 0.01f || ball.vx >= 0.0f;
        } else {
            bool lined = std::fabs(rod.shift - targetShift) < style.alignTolerance;
            bool stillThere = ahead > shotZoneNear - 0.5f && ahead < shotZoneFar + 1.0f;
            release = (lined && clickTime >= minimumHold) || !stillThere;
        }
        if (clickTime > longestHold || !ball.inPlay)
            release = true;
        if (release) {
            leftDown = false;
            clickPhase = Cooldown;
            clickTime = 0.0f;
        }
    }

    float frameShift = style.handShiftSpeed * frameSeconds;
    float frameTurn = style.handTurnSpeed * frameSeconds;
    // The rod shifts by -verticalSensitivity per count and turns by
    // -horizontalSensitivity per count (normal rotation direction).
    mouse.lY = mouseCounts(-(targetShift - rod.shift) / control.verticalSensitivity, frameShift / control.verticalSensitivity);
    if (clickPhase != Holding) {
        float turn = angleDifference(0.0f, rod.angle);  // upright between shots
        mouse.lX = mouseCounts(-turn / control.horizontalSensitivity, frameTurn / control.horizontalSensitivity);
    }
    mouse.rgbButtons[0] = leftDown ? 0x80 : 0;
}
