// MatchStepper: the table's side of one match frame, shared by the match
// screen and the headless matches of tests and benchmarks so that both play by
// exactly the same rules: the match start, the dead-ball key, the automatic
// dead ball and the physics cut into sub-steps of at most 1 ms with the
// frame's mouse movement shared out over them. It holds no state of the match
// itself; its owner (the match screen, or a headless runner) sets the four
// pointers and calls the operations in the frame order given below.
//
// A frame, after the input has been polled and the screen's own keys handled:
//   applyDeadBallKey();      // D
//   ...goal announcement (screen only; it clears the goal flags)...
//   applyAutomaticDeadBall();
//   runSubSteps(dt);
#pragma once

#include "table/simulation/FoosballSimulation.h"

#include <cfloat>
#include <cmath>

class FoosballControl;
class ZEInput;

class MatchStepper
{
public:
    MatchStepper();

    // Starts a match: the human's control (settings already written by the
    // caller) and the opponent's control get their teams and first states,
    // only the opponent listens to the ball, the score is cleared and team 0
    // kicks off. A previous opponent control is taken off the listener list
    // (deleting it, when it is the caller's own, is left to the caller).
    void startMatch(FoosballControl* user, FoosballControl* opponent, bool practice);

    // Whether the dead-ball key would take the ball back now: it rests, and
    // the match is free practice or only the human can reach the ball.
    bool deadBallKeyApplies() const;

    // The dead-ball key: a new press of D while the ball rests, in free
    // practice or when only the human can reach the ball, restarts it in front
    // of the human's goalkeeper. Returns whether it did.
    bool applyDeadBallKey();
    // The same rule for a dead ball asked for another way (the game pad's
    // button): restarts the ball where the key would. Returns whether it did.
    bool applyDeadBallRequest();

    // A resting ball that neither side can reach restarts in front of the
    // goalkeeper of the side that touched it last. Returns whether it did.
    bool applyAutomaticDeadBall();

    // The physics of a frame of dt seconds: sub-steps of at most 1 ms, each
    // running the human's control, the opponent's control and the simulation
    // in that order, with the input's mouse deltas shared out over the steps
    // in proportion to their length (restored afterwards). A dt of 0 or less
    // runs nothing. Returns the number of sub-steps.
    long long runSubSteps(float dt);

    static constexpr float maxSubStep = FoosballSimulation::MAX_STEP; // seconds: the physics never steps longer

    // Cuts a frame of dt seconds into whole steps of maxSubStep followed,
    // when time is left, by one shorter step, and calls step(h) for each in
    // that order (16.5 ms: sixteen of 1 ms and one of 0.5 ms). The steps are
    // counted up front, so a frame of any length ends: a remainder kept in
    // single precision would stop shrinking once a frame passes nine hours.
    // What is left below dt's own rounding is not time but the float's
    // error, and gets no step, so n whole milliseconds are n steps.
    // Returns the number of steps; a dt of 0 or less gives none.
    template <class Step>
    static long long forEachSubStep(float dt, Step step)
    {
        if (!(dt > 0.0f))
            return 0;
        const double length = maxSubStep;
        double wholeSteps = std::floor(static_cast<double>(dt) / length);
        // Far beyond anything the millisecond clock delivers; the count
        // saturates rather than overflow.
        const double mostSteps = 4.0e18;
        if (wholeSteps > mostSteps)
            wholeSteps = mostSteps;
        double left = static_cast<double>(dt) - wholeSteps * length;
        const long long whole = static_cast<long long>(wholeSteps);
        for (long long i = 0; i < whole; ++i)
            step(maxSubStep);
        if (left <= static_cast<double>(dt) * FLT_EPSILON)
            return whole;
        step(left < length ? static_cast<float>(left) : maxSubStep);
        return whole + 1;
    }

    FoosballSimulation* simulation;    // not owned
    ZEInput* input;                    // the frame's poll; not owned
    FoosballControl* userControl;      // team 0, not owned
    FoosballControl* opponentControl;  // team 1: an opponent or the free-practice control; not owned
    bool freePractice;                 // no opponent: goals are not counted, D works anywhere
};
