// TableScenes: the table situations that the simulation's tests and the
// benchmark start from (a kick-off, a ball trapped under a foot, every rod
// lifted out of the way) and a scripted rod driver that keeps the rods moving
// without a control. Header only, so that programs outside the test suite
// can use it; allocates nothing.
#pragma once

#include <cmath>

#include "engine/util/ZEMath.h"
#include "table/simulation/FoosballSimulation.h"

namespace scenes
{

// Turns every rod of both teams to -pi/2, feet horizontal at the rod's
// height: no foot can touch a ball on the table.
inline void liftAllRods(FoosballSimulation& sim)
{
    for (Team& team : sim.teams)
        for (Rod& rod : team.rods)
        {
            rod.angle = -ZE_PI / 2.0f;
            rod.stepStartAngle = rod.angle;
            rod.angularVelocity = 0.0f;
            rod.shiftVelocity = 0.0f;
        }
}

// A match start as the match screen makes it: score cleared, the given team
// kicks off, the ball resting before that team's midfield rod.
inline void kickOff(FoosballSimulation& sim, int team)
{
    sim.goals[0] = 0;
    sim.goals[1] = 0;
    sim.goalScored = false;
    sim.goalByTeam0 = false;
    sim.kickOffTeam = team;
    sim.kickOff();
}

// Where the foot of puppet `puppet` of rod `rodIndex` of `team` is now, in
// the world frame.
inline ZEVector3 footCentre(const FoosballSimulation& sim, int team, int rodIndex, int puppet)
{
    const Team& t = sim.teams[team];
    const Rod& rod = t.rods[rodIndex];
    float ownX = rod.x + FoosballSimulation::FOOT_DISTANCE * std::sin(rod.angle);
    float ownZ = t.puppetOffsets[rod.firstPuppet + puppet] + sim.width / 2.0f + rod.shift;
    float y = FoosballSimulation::ROD_HEIGHT - FoosballSimulation::FOOT_DISTANCE * std::cos(rod.angle);
    if (team == 0)
        return {ownX, y, ownZ};
    return {sim.length - ownX, y, sim.width - ownZ};
}

// The ball held under a foot: team 0's midfield rod turned forward to 0.9 rad
// so that its middle puppet's foot stands above the ball's upper half, the
// ball resting `ahead` units in front of the foot's centre (toward team 1's
// goal). With ahead 0 the centres are exactly one above the other.
inline void ballUnderFoot(FoosballSimulation& sim, float ahead = 0.5f)
{
    liftAllRods(sim);
    Rod& rod = sim.teams[0].rods[Team::MIDFIELD];
    rod.angle = 0.9f;
    rod.stepStartAngle = rod.angle;
    ZEVector3 foot = footCentre(sim, 0, Team::MIDFIELD, 2);
    sim.placeBall(foot.x + ahead, foot.z);
}

// Moves the rods of both teams back and forth on fixed triangle paths: every
// rod shifts across its whole travel and swings its feet between -0.9 and
// 1.3 rad, each at its own pace, with the velocities the contacts read. A rod
// held back by a trapped ball swings the other way, as a player would turn
// it. Deterministic and cheap (no trigonometry): the benchmark's rod motion.
class ScriptedRods
{
public:
    ScriptedRods()
    {
        for (int t = 0; t < 2; ++t)
            for (int r = 0; r < Team::ROD_COUNT; ++r)
            {
                int i = t * Team::ROD_COUNT + r;
                shiftSpeed[t][r] = 6.0f + 2.5f * i;      // units per second
                swingSpeed[t][r] = 3.0f + 1.7f * i;      // radians per second
                angleSet[t][r] = 0.0f;
            }
    }

    void update(FoosballSimulation& sim, float dt)
    {
        for (int t = 0; t < 2; ++t)
            for (int r = 0; r < Team::ROD_COUNT; ++r)
            {
                Rod& rod = sim.teams[t].rods[r];
                float limit = FoosballSimulation::HALF_WIDTH - rod.halfLength;
                float v = shiftSpeed[t][r];
                if ((v > 0.0f && rod.shift >= limit) || (v < 0.0f && rod.shift <= -limit))
                    v = shiftSpeed[t][r] = -v;
                rod.shift += v * dt;
                rod.shiftVelocity = v;

                float w = swingSpeed[t][r];
                bool heldBack = rod.angle != angleSet[t][r];
                if (heldBack || (w > 0.0f && rod.angle >= 1.3f) || (w < 0.0f && rod.angle <= -0.9f))
                    w = swingSpeed[t][r] = -w;
                rod.angle += w * dt;
                rod.angularVelocity = w;
                angleSet[t][r] = rod.angle;
            }
    }

private:
    float shiftSpeed[2][Team::ROD_COUNT];
    float swingSpeed[2][Team::ROD_COUNT];
    float angleSet[2][Team::ROD_COUNT]; // the angle given at the last update
};

// What the match screen and the players do when nobody drives the ball any
// more: a resting ball that neither side can reach is a dead ball, one that
// has lain unplayed for 11 s is handed back by the side that could reach it
// (as the opponent's claim or the dead-ball key would), and an ended match
// starts again. Keeps a scripted run going for as long as wanted.
inline void keepMatchGoing(FoosballSimulation& sim)
{
    if (sim.ballState == FoosballSimulation::MATCH_OVER)
        kickOff(sim, 0);
    else if (sim.ballResting && sim.reachSide == -1)
        sim.reportDeadBall(-1);
    else if (sim.ballResting && sim.reachSideTime > 11.0f)
        sim.reportDeadBall(sim.reachSide);
}

}
