// ReferencePlayer: a scripted human of fixed strength for headless matches.
// It plays team 0 the way a person does: it looks at the table (late by its
// reaction time, guessing the ball on along its path), moves the mouse at a
// limited hand speed to put a puppet in the ball's way, shoots with the click
// shot (press to wind back, line up, release) and presses D when a ball it
// cannot play lies still in its reach. Everything it does reaches the game
// only as key bytes and a mouse state for ZEInput, as a person's input would.
// Owned by the headless match that plays it; valid while the simulation and
// the control it was given live.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/DInput8.h"
#include "table/ai/UniformRandom.h"

class AssistedControl;
class FoosballSimulation;

// How well the reference player plays; the defaults are the ladder's player.
struct ReferencePlayerStyle {
    float reactionTime = 0.16f;      // seconds the player sees the ball late
    float handShiftSpeed = 110.0f;   // units/s: fastest sideways rod motion the hand makes
    float handTurnSpeed = 12.0f;     // rad/s: fastest rod turn by moving the mouse sideways
    float aimNoise = 1.6f;           // units: width of the uniform error of where the foot meets the ball
    float goalAimSpread = 7.0f;      // units either side of the goal centre the player picks a target in
    float alignTolerance = 0.6f;     // units: shift error at which the player lets a lined-up shot go
    float returnSpeedLimit = 70.0f;  // units/s: incoming balls slower than this are shot back, faster ones blocked
    float deadBallPatience = 3.0f;   // seconds a resting ball it cannot play lies before it presses D
};

class ReferencePlayer
{
public:
    // control: the human's control of team 0. Its rods and states are read
    // as the player sees them on screen (which rod is highlighted, where the
    // rods stand) and its sensitivities as the player knows the mouse.
    ReferencePlayer(const FoosballSimulation& simulation, const AssistedControl& control, std::uint64_t seed,
                    const ReferencePlayerStyle& style = ReferencePlayerStyle());

    // Decides the input of the coming frame of frameSeconds from what the
    // player has seen so far; writes the full key state and mouse state.
    void think(float frameSeconds, unsigned char keys[256], DIMOUSESTATE& mouse);

    int deadBallKeyPresses;  // times the player asked for a dead ball

private:
    struct Sight {
        float x, z;    // ball position
        float vx, vz;  // ball velocity
        bool inPlay;
    };

    enum ClickPhase { Free, Holding, Cooldown };

    Sight perceive(float frameSeconds) const;
    int controlledRod() const;
    float shiftForLane(int rodIndex, float laneZ) const;
    float laneAtRod(const Sight& ball, float rodX, float& timeToRod) const;
    float aimedFootLane(float ballLane, float contactX) const;
    void startShot(bool incoming);

    const FoosballSimulation& simulation;
    const AssistedControl& control;
    ReferencePlayerStyle style;
    UniformRandom random;

    std::vector<Sight> history;  // one sight per frame, newest last
    ClickPhase clickPhase;
    float clickTime;        // seconds in the present click phase
    bool holdForIncoming;   // the held shot waits for a ball running at the rod
    float shotLaneOffset;   // chosen error of the present shot
    float goalTargetZ;      // where in the goal the present shot goes
    float restingTime;      // seconds the ball has lain still in own reach
    bool deadBallKeyDown;
};
