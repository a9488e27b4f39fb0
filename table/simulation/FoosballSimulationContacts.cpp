// The ball's contacts with the walls, the goal posts and the puppets' feet.
// A contact only turns the velocity (and the spin); it never moves the ball,
// which leaves the wall or foot by its own motion in the following steps.
#include "table/simulation/FoosballSimulation.h"

#include <algorithm>
#include <cmath>

namespace
{
const float WALL_RESTITUTION = 0.7f;
// A reflection with restitution 0.7 takes away 1.7 times the normal component.
const float POST_REFLECTION = 1.0f + WALL_RESTITUTION;
// Along a wall, the skid between the ball's surface and the wall is shared
// out: the spin takes 0.4 of it, the along-wall velocity loses 0.45 of it
// (the ball radius times 0.25).
const float WALL_SPIN_SHARE = 0.4f;
const float WALL_VELOCITY_SHARE = 0.25f;
// Wall and rod sounds: volume = impact speed * 0.04, silent up to 0.1.
const float IMPACT_VOLUME_PER_SPEED = 0.04f;
const float QUIETEST_VOLUME = 0.1f;

// Beyond this distance from a rod's line (x) no foot reaches the ball:
// foot distance 5 + foot radius 1.5 + ball radius 1.8, and some room.
const float ROD_REACH_X = 8.6f;
// Beyond this distance (z) a puppet's foot cannot touch the ball.
const float PUPPET_REACH_Z = 3.3f;
// Restitution of a kick: 0.8 times how squarely the foot meets the ball.
const float KICK_RESTITUTION = 0.8f;
// The spin a foot's rub gives: the velocity loses 0.45 of the spin
// difference (times the ball radius), the spin takes 0.7 of it.
const float KICK_VELOCITY_SHARE = 0.45f;
const float KICK_SPIN_SHARE = 0.7f;
// Below this the foot is so far above the ball's equator that it holds it.
const float TRAP_LIMIT = 0.001f;
// A foot and a ball whose centres are closer than this on the table plane
// are one above the other: there is no horizontal contact normal then, and
// the foot presses the ball down, as a foot high above it does.
const float VERTICAL_CONTACT_EPSILON = 1e-4f;
}

bool FoosballSimulation::spheresTouch(const ZEVector3& a, float ra, const ZEVector3& b, float rb)
{
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float dz = a.z - b.z;
    float reach = ra + rb;
    return dx * dx + dy * dy + dz * dz < reach * reach;
}

float FoosballSimulation::wallSpinTransfer(float t)
{
    float skid = t / BALL_RADIUS - ballSpin;
    ballSpin += WALL_SPIN_SHARE * skid;
    return BALL_RADIUS * WALL_VELOCITY_SHARE * skid;
}

void FoosballSimulation::playWallSound(float impactSpeed)
{
    notifyListeners();
    float volume = clampf(std::fabs(impactSpeed) * IMPACT_VOLUME_PER_SPEED, 0.0f, 1.0f);
    if (volume > QUIETEST_VOLUME)
        playBallWallSound(volume);
}

void FoosballSimulation::collidePost(float postX, float postZ)
{
    ZEVector3 n = {ballPosition.x - postX, 0.0f, ballPosition.z - postZ};
    normalize(n);
    float vn = ballVelocity.x * n.x + ballVelocity.z * n.z;
    if (vn < 0.0f)
    {
        playWallSound(vn);
        ballVelocity = {ballVelocity.x - POST_REFLECTION * vn * n.x, 0.0f,
                        ballVelocity.z - POST_REFLECTION * vn * n.z};
    }
}

void FoosballSimulation::collideWalls()
{
    const float lo = (width - GOAL_WIDTH) / 2.0f;
    const float hi = (width + GOAL_WIDTH) / 2.0f;
    const float wallFace = BALL_RADIUS; // wall faces lie this far beyond the ball-centre box

    // Goal end at x = 0.
    if (ballPosition.x < 0.0f)
    {
        float z = ballPosition.z;
        if (z <= lo || z >= hi)
        {
            if (ballVelocity.x < 0.0f)
            {
                playWallSound(ballVelocity.x);
                ballVelocity.x = -WALL_RESTITUTION * ballVelocity.x;
                ballVelocity.z += wallSpinTransfer(-ballVelocity.z);
            }
        }
        else if (z <= lo + BALL_RADIUS)
        {
            if (ballPosition.x >= -wallFace)
                collidePost(-wallFace, lo);
            else if (ballVelocity.z < 0.0f) // the goal's inner side wall
            {
                playWallSound(ballVelocity.z);
                ballVelocity.z = -WALL_RESTITUTION * ballVelocity.z;
            }
        }
        else if (z >= hi - BALL_RADIUS)
        {
            if (ballPosition.x >= -wallFace)
                collidePost(-wallFace, hi);
            else if (ballVelocity.z > 0.0f)
            {
                playWallSound(ballVelocity.z);
                ballVelocity.z = -WALL_RESTITUTION * ballVelocity.z;
            }
        }
    }

    // Goal end at x = length, the same turned round.
    if (ballPosition.x > length)
    {
        float z = ballPosition.z;
        if (z <= lo || z >= hi)
        {
            if (ballVelocity.x > 0.0f)
            {
                playWallSound(ballVelocity.x);
                ballVelocity.x = -WALL_RESTITUTION * ballVelocity.x;
                ballVelocity.z -= wallSpinTransfer(ballVelocity.z);
            }
        }
        else if (z <= lo + BALL_RADIUS)
        {
            if (ballPosition.x <= length + wallFace)
                collidePost(length + wallFace, lo);
            else if (ballVelocity.z < 0.0f)
            {
                playWallSound(ballVelocity.z);
                ballVelocity.z = -WALL_RESTITUTION * ballVelocity.z;
            }
        }
        else if (z >= hi - BALL_RADIUS)
        {
            if (ballPosition.x <= length + wallFace)
                collidePost(length + wallFace, hi);
            else if (ballVelocity.z > 0.0f)
            {
                playWallSound(ballVelocity.z);
                ballVelocity.z = -WALL_RESTITUTION * ballVelocity.z;
            }
        }
    }

    // Side wall at z = 0.
    if (ballPosition.z < 0.0f && ballVelocity.z < 0.0f)
    {
        playWallSound(ballVelocity.z);
        ballVelocity.z = -WALL_RESTITUTION * ballVelocity.z;
        ballVelocity.x -= wallSpinTransfer(ballVelocity.x);
    }

    // Side wall at z = width.
    if (ballPosition.z > width && ballVelocity.z > 0.0f)
    {
        playWallSound(ballVelocity.z);
        ballVelocity.z = -WALL_RESTITUTION * ballVelocity.z;
        ballVelocity.x += wallSpinTransfer(-ballVelocity.x);
    }
}

void FoosballSimulation::collideRods()
{
    for (int t = 0; t < 2; ++t)
        for (int r = 0; r < Team::ROD_COUNT; ++r)
            collideRodPuppets(t, r);
}

void FoosballSimulation::collideRodPuppets(int t, int r)
{
    Team& team = teams[t];
    Rod& rod = team.rods[r];
    const float dir = t == 0 ? 1.0f : -1.0f;

    // Cheap rejections first: the rod's line, then each puppet's band.
    float rodX = t == 0 ? rod.x : length - rod.x;
    if (std::fabs(ballPosition.x - rodX) >= ROD_REACH_X)
        return;

    for (int i = 0; i < rod.puppetCount; ++i)
    {
        float zp = team.puppetOffsets[rod.firstPuppet + i] + width / 2.0f + rod.shift;
        if (t == 1)
            zp = width - zp;
        if (std::fabs(zp - ballPosition.z) >= PUPPET_REACH_Z)
            continue;

        float sinA = std::sin(rod.angle);
        float cosA = std::cos(rod.angle);
        float ownFootX = rod.x + FOOT_DISTANCE * sinA;
        ZEVector3 foot = {t == 0 ? ownFootX : length - ownFootX, ROD_HEIGHT - FOOT_DISTANCE * cosA, zp};
        if (!spheresTouch(ballPosition, BALL_RADIUS, foot, FOOT_RADIUS))
            continue;

        // The foot's velocity on the table and the ball's relative to it.
        float footVx = dir * FOOT_DISTANCE * rod.angularVelocity * cosA;
        float footVz = dir * rod.shiftVelocity;
        float relX = ballVelocity.x - footVx;
        float relZ = ballVelocity.z - footVz;

        float nx = ballPosition.x - foot.x;
        float nz = ballPosition.z - foot.z;
        float horizontal = squareRoot(nx * nx + nz * nz);
        // With the centres one above the other there is no contact normal:
        // the foot is pressing straight down (or the ball sits on it), which
        // is a trapped ball. d = 0 keeps the kick silent.
        bool vertical = !(horizontal >= VERTICAL_CONTACT_EPSILON);
        float d = 0.0f;
        float h = 0.0f;
        if (!vertical)
        {
            nx /= horizontal;
            nz /= horizontal;
            d = relX * nx + relZ * nz;
            if (d > 0.0f)
                continue; // already separating

            // How squarely the foot meets the ball: 1 at the ball's centre
            // height, smaller the higher the foot is above it.
            float ny = ballPosition.y - foot.y;
            h = horizontal / squareRoot(horizontal * horizontal + ny * ny);
        }

        ballResting = false;
        lastTouchTeam = t;
        notifyListeners();

        float k = clampf(h - 0.5f, 0.0f, 1.0f);
        if (!vertical && 2.0f * k >= TRAP_LIMIT)
        {
            // Normal impulse with restitution 0.8 k.
            float ux = relX - (1.0f + KICK_RESTITUTION * k) * d * nx;
            float uz = relZ - (1.0f + KICK_RESTITUTION * k) * d * nz;
            // Spin from the tangential rub.
            float tangX = relX - d * nx;
            float tangZ = relZ - d * nz;
            float w = squareRoot(tangX * tangX + tangZ * tangZ) / BALL_RADIUS;
            if (relZ * nx - relX * nz > 0.0f)
                w = -w;
            float dw = w - ballSpin;
            ux -= BALL_RADIUS * KICK_VELOCITY_SHARE * dw * nz;
            uz -= BALL_RADIUS * KICK_VELOCITY_SHARE * dw * -nx;

            ballSpin += KICK_SPIN_SHARE * dw;
            ballVelocity = {ux + footVx, 0.0f, uz + footVz};
        }
        else
        {
            // The foot holds the ball: the rod cannot turn through it, and
            // the ball goes sideways with the foot.
            ballSpin = 0.0f;
            rod.angle = rod.stepStartAngle;
            rod.angularVelocity = 0.0f;
            ballVelocity = {0.0f, 0.0f, dir * rod.shiftVelocity};
        }

        float volume = clampf(h * std::fabs(d) * IMPACT_VOLUME_PER_SPEED, 0.0f, 1.0f);
        if (volume > QUIETEST_VOLUME)
            playKickSound(volume);
    }
}
