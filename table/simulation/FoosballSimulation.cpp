#include "table/simulation/FoosballSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/util/ZECheck.h"

namespace
{
const float BALL_REST_HEIGHT = FoosballSimulation::BALL_RADIUS;

// The kick-off and the dead ball put the ball this far in front of a rod.
const float PLACE_IN_FRONT = 3.5f;

// The ball counts as in the goal once its whole body is 0.2 beyond the wall face.
const float GOAL_ENTRY_DEPTH = 3.8f;
// A goal is counted this long after the ball entered the goal ...
const float GOAL_COUNT_TIME = 0.5f;           // seconds
const float GOAL_LINGER_VOLUME = 0.25f;
// ... or earlier, once the ball is this deep in it, with a volume from its pace.
const float GOAL_COUNT_DEPTH = 23.8f;
const float GOAL_VOLUME_PER_SPEED = 0.02f;
const float GOAL_VOLUME_MIN = 0.2f;
const float GOAL_VOLUME_MAX = 1.0f;
// In the goal the ball is kept this far from the side walls' lines.
const float GOAL_SIDE_MARGIN = 1.0f;
// Pause between a counted goal and the next kick-off (or the match's end).
const float KICK_OFF_DELAY = 2.7f;            // seconds

// The rim pushes the ball toward the field with 140 times its slope.
const float RIM_PUSH = 140.0f;                // units per second squared per unit of slope
const float SIDE_RAMP_WIDTH = 4.0f;           // equals bevelPoint2's z'

// Rolling friction: the speed falls by (0.26 * speed + 1.5) per second.
const float FRICTION_PER_SPEED = 0.26f;       // 1 / second
const float FRICTION_CONSTANT = 1.5f;         // units per second squared
const float STOP_SPEED = 0.1f;                // slower than this off the rim: the ball stops
const float SLOW_SPEED = 4.0f;                // slowing to this or below is an event
// Spin decays by (0.18 * |spin| + 0.25) per second and stops below 0.1.
const float SPIN_FRICTION_PER_SPIN = 0.18f;   // 1 / second
const float SPIN_FRICTION_CONSTANT = 0.25f;   // radians per second squared
const float STOP_SPIN = 0.1f;                 // radians per second
}

FoosballSimulation::FoosballSimulation()
    : ballResting(true), reachSide(-1), rimEnabled(true),
      rimHeight(1.4f), length(TABLE_LENGTH), width(TABLE_WIDTH),
      ballSpinAngle(0.0f), ballSpin(0.0f), ballState(IN_PLAY), stateTime(0.0f),
      sounds(nullptr), goalScored(false), goalByTeam0(false), kickOffTeam(0),
      lastReachSide(0), reachSideTime(0.0f), lastTouchTeam(0), freePractice(false), lastSpeed(0.0f)
{
    bevelPoint0 = {0.0f, 0.0f};
    bevelPoint1 = {0.0f, 18.0f};
    bevelPoint2 = {21.0f, 4.0f};
    // Perpendicular to the edge from point 1 to point 2, turned away from the corner.
    ZEVector3 normal = {-(bevelPoint2.second - bevelPoint1.second), 0.0f, bevelPoint2.first - bevelPoint1.first};
    normalize(normal);
    bevelNormal = {normal.x, normal.z};
    bevelDistance = bevelNormal.first * (bevelPoint2.first - bevelPoint0.first)
        + bevelNormal.second * (bevelPoint2.second - bevelPoint0.second);

    ballPosition = {length / 2.0f, BALL_REST_HEIGHT, width / 2.0f};
    ballVelocity = {0.0f, 0.0f, 0.0f};
    goals[0] = 0;
    goals[1] = 0;
}

FoosballSimulation::~FoosballSimulation()
{
}

void FoosballSimulation::step(float dt)
{
    if (!ZE_CHECK(dt <= MAX_STEP, "FoosballSimulation::step: cut the frame into sub-steps of at most MAX_STEP, "
                                  "as MatchStepper::runSubSteps does"))
    {
        for (; dt > MAX_STEP; dt -= MAX_STEP)
            step(MAX_STEP);
    }
    updateBallState(dt);

    if (ballState == IN_PLAY)
    {
        collideWalls();
        collideRods();
        bool onRim = applyRim(dt);
        applyFriction(dt, onRim);
    }

    float speed = squareRoot(ballVelocity.x * ballVelocity.x + ballVelocity.y * ballVelocity.y
                             + ballVelocity.z * ballVelocity.z);
    if (speed > MAX_BALL_SPEED)
        setLength(ballVelocity, MAX_BALL_SPEED);

    if (ballState == IN_PLAY || ballState == IN_GOAL)
    {
        ballPosition.x += ballVelocity.x * dt;
        ballPosition.z += ballVelocity.z * dt;
        if (ballState == IN_GOAL)
            ballPosition.z = clampf(ballPosition.z, GOAL_SIDE_MARGIN, width - GOAL_SIDE_MARGIN);
        ballSpinAngle += ballSpin * dt;
    }

    if (ballState == IN_PLAY)
    {
        int side = reachingSide();
        if (side != -1 && side != lastReachSide)
        {
            lastReachSide = side;
            reachSideTime = 0.0f;
        }
        else
        {
            reachSideTime += dt;
        }
        updateRollingSound();
    }

    for (Team& team : teams)
        for (Rod& rod : team.rods)
            rod.stepStartAngle = rod.angle;
}

void FoosballSimulation::updateBallState(float dt)
{
    switch (ballState)
    {
    case IN_PLAY:
        if (ballPosition.x < -GOAL_ENTRY_DEPTH || ballPosition.x > length + GOAL_ENTRY_DEPTH)
        {
            ballState = IN_GOAL;
            notifyListeners();
            stateTime = 0.0f;
            stopRollingSound();
        }
        break;

    case IN_GOAL:
    {
        stateTime += dt;
        // A ball at the far end went into team 1's goal: team 0 scored.
        bool scoredAtPositiveEnd = ballPosition.x > length / 2.0f;
        if (stateTime > GOAL_COUNT_TIME)
        {
            scoreGoal(scoredAtPositiveEnd, GOAL_LINGER_VOLUME);
        }
        else if (ballPosition.x < -GOAL_COUNT_DEPTH || ballPosition.x > length + GOAL_COUNT_DEPTH)
        {
            float volume = clampf(std::fabs(ballVelocity.x) * GOAL_VOLUME_PER_SPEED, GOAL_VOLUME_MIN, GOAL_VOLUME_MAX);
            scoreGoal(scoredAtPositiveEnd, volume);
        }
        break;
    }

    case GOAL_SCORED:
        stateTime += dt;
        if (stateTime > KICK_OFF_DELAY)
        {
            if (goals[0] >= GOALS_TO_WIN || goals[1] >= GOALS_TO_WIN)
                ballState = MATCH_OVER;
            else
                kickOff();
        }
        break;

    default: // match over: the match screen ends the match
        break;
    }
}

void FoosballSimulation::scoreGoal(bool positiveEnd, float volume)
{
    playGoalSound(positiveEnd, volume);
    notifyListeners();
    stateTime = 0.0f;
    ballState = GOAL_SCORED;
    if (!freePractice)
    {
        goals[positiveEnd ? 0 : 1] += 1;
        goalScored = true;
        goalByTeam0 = positiveEnd;
        kickOffTeam = positiveEnd ? 1 : 0; // the conceding team kicks off
    }
}

void FoosballSimulation::kickOff()
{
    lastTouchTeam = kickOffTeam;
    placeBallBeforeRod(kickOffTeam, Team::MIDFIELD);
    startRollingSound();
}

void FoosballSimulation::placeBallBeforeRod(int team, int rodIndex)
{
    if (!ZE_CHECK((team == 0 || team == 1) && rodIndex >= 0 && rodIndex < Team::ROD_COUNT,
                  "placeBallBeforeRod: team is 0 or 1 and rodIndex one of Team's RodIndex values"))
        return;
    float rodX = teams[team].rods[rodIndex].x;
    float x = team == 0 ? rodX + PLACE_IN_FRONT : length - rodX - PLACE_IN_FRONT;
    placeBall(x, width / 2.0f);
}

void FoosballSimulation::placeBall(float x, float z)
{
    ballPosition = {x, BALL_REST_HEIGHT, z};
    ballVelocity = {0.0f, 0.0f, 0.0f};
    ballResting = true;
    ballSpinAngle = 0.0f;
    ballSpin = 0.0f;
    reachSide = reachingSide();
    stateTime = 0.0f;
    reachSideTime = 0.0f;
    ballState = IN_PLAY;
    lastSpeed = 0.0f;
    lastReachSide = 0;
    notifyListeners();
}

void FoosballSimulation::reportDeadBall(int team)
{
    for (DeadBallListener* listener : deadBallListeners)
        listener->onDeadBall();
    if (!ZE_CHECK(team >= -1 && team <= 1, "reportDeadBall: pass 0 or 1 for a team, -1 for the last to touch"))
        team = -1;
    int restartTeam = team == -1 ? lastTouchTeam : team;
    placeBallBeforeRod(restartTeam, Team::GOALKEEPER);
}

int FoosballSimulation::reachingSide() const
{
    if (teams[0].canReach(ballPosition))
        return 0;
    ZEVector3 mirrored = {length - ballPosition.x, ballPosition.y, width - ballPosition.z};
    if (teams[1].canReach(mirrored))
        return 1;
    return -1;
}

void FoosballSimulation::notifyListeners()
{
    for (SimulationListener* listener : simulationListeners)
        listener->ballEvent = true;
}

void FoosballSimulation::removeSimulationListener(SimulationListener* listener)
{
    auto it = std::find(simulationListeners.begin(), simulationListeners.end(), listener);
    if (it != simulationListeners.end())
        simulationListeners.erase(it);
}

void FoosballSimulation::addDeadBallListener(DeadBallListener* listener)
{
    deadBallListeners.push_back(listener);
}

bool FoosballSimulation::applyRim(float dt)
{
    if (!rimEnabled)
        return false;

    bool farEnd = ballPosition.x > length / 2.0f;
    bool farSide = ballPosition.z > width / 2.0f;
    // Distances of the ball's centre from the nearer end-wall face and the
    // nearer side-wall face.
    ZEPoint2 p = {(farEnd ? length - ballPosition.x : ballPosition.x) + BALL_RADIUS,
                  (farSide ? width - ballPosition.z : ballPosition.z) + BALL_RADIUS};
    float pushX = 0.0f;
    float pushZ = 0.0f;
    bool onRim = false;

    if (p.first <= bevelPoint2.first && isInsideTriangle(p, bevelPoint0, bevelPoint2, bevelPoint1))
    {
        onRim = true;
        float d = bevelNormal.first * p.first + bevelNormal.second * p.second;
        ballPosition.y = BALL_REST_HEIGHT + rimHeight * (bevelDistance - d) / bevelDistance;
        float push = rimHeight / bevelDistance * dt * RIM_PUSH;
        pushX = bevelNormal.first * push;
        pushZ = bevelNormal.second * push;
    }
    else if (p.second < SIDE_RAMP_WIDTH)
    {
        onRim = true;
        ballPosition.y = BALL_REST_HEIGHT + (SIDE_RAMP_WIDTH - p.second) * rimHeight / SIDE_RAMP_WIDTH;
        pushZ = rimHeight / SIDE_RAMP_WIDTH * RIM_PUSH * dt;
    }
    else
    {
        ballPosition.y = BALL_REST_HEIGHT;
    }

    if (farEnd)
        pushX = -pushX;
    if (farSide)
        pushZ = -pushZ;
    ballVelocity.x += pushX;
    ballVelocity.z += pushZ;
    return onRim;
}

void FoosballSimulation::applyFriction(float dt, bool onRim)
{
    float speed = squareRoot(ballVelocity.x * ballVelocity.x + ballVelocity.y * ballVelocity.y
                             + ballVelocity.z * ballVelocity.z);
    if (lastSpeed > SLOW_SPEED && speed <= SLOW_SPEED)
        notifyListeners();
    lastSpeed = speed;

    if (speed < STOP_SPEED && !onRim)
    {
        ballVelocity = {0.0f, 0.0f, 0.0f};
        if (!ballResting)
        {
            ballResting = true;
            reachSide = reachingSide();
            notifyListeners();
        }
    }
    else
    {
        ZEVector3 direction = {ballVelocity.x, 0.0f, ballVelocity.z};
        ballVelocity.y = 0.0f;
        if (direction.x != 0.0f || direction.z != 0.0f)
        {
            normalize(direction);
            float loss = (FRICTION_PER_SPEED * speed + FRICTION_CONSTANT) * dt;
            // Friction slows the ball down to rest, never turns it round (a
            // slow ball held on the rim would otherwise rock to and fro).
            if (loss >= speed)
            {
                ballVelocity.x = 0.0f;
                ballVelocity.z = 0.0f;
            }
            else
            {
                ballVelocity.x -= direction.x * loss;
                ballVelocity.z -= direction.z * loss;
            }
        }
    }

    float spinMagnitude = std::fabs(ballSpin);
    if (spinMagnitude < STOP_SPIN)
    {
        ballSpin = 0.0f;
    }
    else
    {
        float newMagnitude = spinMagnitude - (SPIN_FRICTION_PER_SPIN * spinMagnitude + SPIN_FRICTION_CONSTANT) * dt;
        if (newMagnitude < 0.0f)
            newMagnitude = 0.0f;
        ballSpin = ballSpin < 0.0f ? -newMagnitude : newMagnitude;
    }
}
