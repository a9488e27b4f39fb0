// Properties that hold over whole runs: invariants under random rod motion,
// energy that only ever falls, the friction's stopping distances, mirror
// symmetry between the two ends, and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "scenarios/HeadlessMatch.h"
#include "scenarios/TableScenes.h"
#include "table/simulation/FoosballSimulation.h"

namespace
{

const float L = 117.4f;
const float W = 66.4f;
const float DT = 0.001f;
const float LO = 21.2f; // goal mouth, ball centre
const float HI = 45.2f;

bool finite(const ZEVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float speedOf(const ZEVector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Drives every rod at random, as wildly as a player could: each rod picks a
// new angular and shift velocity now and then, stays within its shift limits
// and may spin right round.
class RandomRods
{
public:
    explicit RandomRods(uint32_t seed) : random(seed) {}

    void update(FoosballSimulation& sim, float dt)
    {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (Team& team : sim.teams)
            for (Rod& rod : team.rods)
            {
                if (unit(random) < 0.01f)
                {
                    rod.angularVelocity = (unit(random) * 2.0f - 1.0f) * 60.0f;
                    rod.shiftVelocity = (unit(random) * 2.0f - 1.0f) * 80.0f;
                }
                rod.angle += rod.angularVelocity * dt;
                rod.normalizeAngle();
                float limit = 33.2f - rod.halfLength;
                rod.shift += rod.shiftVelocity * dt;
                if (rod.shift > limit || rod.shift < -limit)
                {
                    rod.shift = std::fmax(-limit, std::fmin(limit, rod.shift));
                    rod.shiftVelocity = -rod.shiftVelocity;
                }
            }
    }

private:
    std::mt19937 random;
};

TEST(SimulationLongRun, InvariantsHoldUnderRandomRodMotion)
{
    FoosballSimulation sim;
    scenes::kickOff(sim, 0);
    RandomRods rods(12345);
    std::mt19937 random(99);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    int goalsCounted = 0, matchesEnded = 0, kicks = 0;
    for (int i = 0; i < 1500000; ++i)
    {
        int stateBefore = sim.ballState;
        int goalsBefore = sim.goals[0] + sim.goals[1];
        float speedBefore = speedOf(sim.ballVelocity);

        rods.update(sim, DT);
        sim.step(DT);

        ASSERT_TRUE(finite(sim.ballPosition) && finite(sim.ballVelocity)) << "step " << i;
        ASSERT_TRUE(std::isfinite(sim.ballSpin) && std::isfinite(sim.ballSpinAngle)) << "step " << i;
        ASSERT_TRUE(std::isfinite(sim.stateTime) && std::isfinite(sim.reachSideTime)) << "step " << i;
        for (const Team& team : sim.teams)
            for (const Rod& rod : team.rods)
                ASSERT_TRUE(std::isfinite(rod.angle) && std::isfinite(rod.angularVelocity)
                            && std::isfinite(rod.shift) && std::isfinite(rod.shiftVelocity)
                            && std::isfinite(rod.stepStartAngle)) << "step " << i;
        ASSERT_LE(speedOf(sim.ballVelocity), 800.0f * (1.0f + 1e-6f)) << "step " << i;
        ASSERT_EQ(sim.ballVelocity.y, 0.0f);
        ASSERT_GE(sim.ballPosition.y, 1.8f) << "step " << i;
        ASSERT_LE(sim.ballPosition.y, 3.2f + 1e-5f) << "step " << i;

        const ZEVector3& p = sim.ballPosition;
        if (sim.ballState == FoosballSimulation::IN_PLAY)
        {
            // Without position correction the ball may overshoot a wall by one
            // step (at most 0.8 at the speed cap) before it turns; beyond that
            // it is outside the table only through a goal mouth.
            bool inBox = p.x > -1.0f && p.x < L + 1.0f && p.z > -1.0f && p.z < W + 1.0f;
            bool inMouth = p.z > LO - 1.0f && p.z < HI + 1.0f && p.z > -1.0f && p.z < W + 1.0f;
            ASSERT_TRUE(inBox || inMouth) << "step " << i << ": ball at " << p.x << ", " << p.z;
        }
        if (stateBefore == FoosballSimulation::IN_PLAY && sim.ballState == FoosballSimulation::IN_GOAL)
        {
            ASSERT_TRUE(p.z > LO - 1.0f && p.z < HI + 1.0f) << "entered a goal outside the mouth at z " << p.z;
        }

        int goalsAfter = sim.goals[0] + sim.goals[1];
        if (stateBefore == FoosballSimulation::IN_GOAL && sim.ballState == FoosballSimulation::GOAL_SCORED)
        {
            ASSERT_EQ(goalsAfter, goalsBefore + 1);
            ++goalsCounted;
        }
        else
        {
            ASSERT_EQ(goalsAfter, goalsBefore) << "goals change only when a goal is counted";
        }
        if (stateBefore == FoosballSimulation::MATCH_OVER)
        {
            ASSERT_EQ(sim.ballState, FoosballSimulation::MATCH_OVER);
        }
        // Only a foot speeds the ball up by more than the rim's push of a step.
        if (sim.ballState == FoosballSimulation::IN_PLAY && speedOf(sim.ballVelocity) > speedBefore + 1.0f)
            ++kicks;

        // The match screen's part: a match over stays over for a while, then
        // a new one starts; dead balls are restarted; now and then a resting
        // ball within reach is handed back as the dead-ball key would.
        if (sim.ballState == FoosballSimulation::MATCH_OVER)
        {
            ++matchesEnded;
            ASSERT_TRUE(sim.goals[0] == 5 || sim.goals[1] == 5);
            for (int k = 0; k < 3000; ++k)
            {
                int g0 = sim.goals[0], g1 = sim.goals[1];
                rods.update(sim, DT);
                sim.step(DT);
                ASSERT_EQ(sim.ballState, FoosballSimulation::MATCH_OVER);
                ASSERT_EQ(sim.goals[0], g0);
                ASSERT_EQ(sim.goals[1], g1);
            }
            scenes::kickOff(sim, 0);
        }
        else if (sim.ballResting && (sim.reachSide == -1 || unit(random) < 0.0005f))
        {
            sim.reportDeadBall(sim.reachSide == -1 ? -1 : sim.reachSide);
        }
    }
    // The run must have been a real game, not a ball lying still.
    EXPECT_GT(goalsCounted, 10);
    EXPECT_GT(matchesEnded, 1);
    EXPECT_GT(kicks, 1000);
    std::printf("goals %d, matches %d, kicks %d\n", goalsCounted, matchesEnded, kicks);
}

float energy(const FoosballSimulation& sim)
{
    const ZEVector3& v = sim.ballVelocity;
    return v.x * v.x + v.z * v.z + 2.025f * sim.ballSpin * sim.ballSpin;
}

// With no foot and no rim to give it anything, the ball's motion and spin
// only ever lose energy: walls, posts and friction take, nothing gives.
TEST(SimulationLongRun, EnergyNeverGrowsWithoutRodsAndRim)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int wallHits = 0;
    for (int shot = 0; shot < 300; ++shot)
    {
        FoosballSimulation sim;
        SimulationListener listener;
        sim.simulationListeners.push_back(&listener);
        scenes::liftAllRods(sim);
        sim.rimEnabled = false;
        sim.placeBall(2.0f + unit(random) * (L - 4.0f), 2.0f + unit(random) * (W - 4.0f));
        sim.ballResting = false;
        float angle = unit(random) * ZE_2PI;
        float speed = 5.0f + unit(random) * 900.0f;
        sim.ballVelocity = {speed * std::cos(angle), 0.0f, speed * std::sin(angle)};
        sim.ballSpin = (unit(random) * 2.0f - 1.0f) * 150.0f;
        float before = energy(sim);
        for (int i = 0; i < 4000 && sim.ballState == FoosballSimulation::IN_PLAY; ++i)
        {
            listener.ballEvent = false;
            sim.step(DT);
            if (sim.ballState != FoosballSimulation::IN_PLAY)
                break;
            float after = energy(sim);
            ASSERT_LE(after, before * (1.0f + 1e-6f) + 1e-9f) << "shot " << shot << ", step " << i;
            before = after;
            if (listener.ballEvent)
                ++wallHits;
        }
    }
    EXPECT_GT(wallHits, 300) << "the shots must meet walls and posts";
}

// A free ball from speed 20 stops after about 43.7 units and 5.7 s, from
// speed 100 after about 320 units and 11.1 s. The ball is kept in the middle
// of the table (moved back after each step) so that no wall interferes.
TEST(SimulationLongRun, FreeBallStoppingDistanceAndTime)
{
    struct Case { float speed; float distance; float seconds; };
    const Case cases[] = {
        {20.0f, 43.7f, 5.69f},
        {100.0f, 320.0f, 11.12f},
    };
    for (const Case& c : cases)
        for (float heading : {0.0f, 0.7f, 2.0f})
        {
            FoosballSimulation sim;
            scenes::liftAllRods(sim);
            sim.placeBall(L / 2.0f, W / 2.0f);
            sim.ballResting = false;
            sim.ballVelocity = {c.speed * std::cos(heading), 0.0f, c.speed * std::sin(heading)};
            double distance = 0.0;
            int steps = 0;
            while (!sim.ballResting && steps < 20000)
            {
                sim.step(DT);
                ++steps;
                float dx = sim.ballPosition.x - L / 2.0f;
                float dz = sim.ballPosition.z - W / 2.0f;
                distance += std::sqrt(dx * dx + dz * dz);
                sim.ballPosition.x = L / 2.0f;
                sim.ballPosition.z = W / 2.0f;
            }
            EXPECT_NEAR(distance, c.distance, c.distance * 0.01) << "from speed " << c.speed;
            EXPECT_NEAR(steps * DT, c.seconds, c.seconds * 0.01) << "from speed " << c.speed;
        }
}

// Team 1's side is team 0's turned half round: the same shot from either
// side runs the same path, turned round.
TEST(SimulationLongRun, TheSameShotFromEitherSideRunsMirroredPaths)
{
    struct Shot { const char* what; int rod; int puppet; float aside; float angularVelocity; float shiftVelocity; float spin; };
    const Shot shots[] = {
        {"straight attack shot", Team::ATTACK, 1, 0.0f, 25.0f, 0.0f, 0.0f},
        {"angled midfield shot off the wall", Team::MIDFIELD, 1, 1.5f, 30.0f, 10.0f, 0.0f},
        {"spinning shot toward a corner", Team::MIDFIELD, 0, -1.0f, 20.0f, -25.0f, 40.0f},
        {"defence pass along the side", Team::DEFENCE, 0, 0.8f, 15.0f, 30.0f, -20.0f},
    };
    for (const Shot& s : shots)
    {
        FoosballSimulation sims[2];
        for (int team = 0; team < 2; ++team)
        {
            FoosballSimulation& sim = sims[team];
            scenes::liftAllRods(sim);
            Rod& rod = sim.teams[team].rods[s.rod];
            rod.angle = 0.0f;
            rod.stepStartAngle = 0.0f;
            rod.angularVelocity = s.angularVelocity;
            rod.shiftVelocity = s.shiftVelocity;
            ZEVector3 foot = scenes::footCentre(sim, team, s.rod, s.puppet);
            float dir = team == 0 ? 1.0f : -1.0f;
            sim.placeBall(foot.x + dir * 3.0f, foot.z + dir * s.aside);
            sim.ballSpin = s.spin;
        }
        for (int i = 0; i < 1500; ++i)
        {
            for (int team = 0; team < 2; ++team)
            {
                FoosballSimulation& sim = sims[team];
                // The kicking rod swings (and shifts) on for a few steps, as a control would move it.
                Rod& rod = sim.teams[team].rods[s.rod];
                if (i < 20)
                {
                    rod.angle += rod.angularVelocity * DT;
                    rod.shift += rod.shiftVelocity * DT;
                }
                sim.step(DT);
                // Lift the kicking rod out of the way once the ball has left it.
                if (i == 20)
                    scenes::liftAllRods(sim);
            }
            const ZEVector3& a = sims[0].ballPosition;
            const ZEVector3& b = sims[1].ballPosition;
            ASSERT_NEAR(a.x, L - b.x, 0.01f) << s.what << ", step " << i;
            ASSERT_NEAR(a.y, b.y, 0.01f) << s.what << ", step " << i;
            ASSERT_NEAR(a.z, W - b.z, 0.01f) << s.what << ", step " << i;
            ASSERT_NEAR(sims[0].ballSpin, sims[1].ballSpin, 0.01f) << s.what << ", step " << i;
            ASSERT_EQ(sims[0].ballState, sims[1].ballState) << s.what << ", step " << i;
        }
        EXPECT_EQ(sims[0].lastTouchTeam, 0);
        EXPECT_EQ(sims[1].lastTouchTeam, 1);
        EXPECT_NE(sims[0].ballPosition.x, sims[0].teams[0].rods[s.rod].x + 3.0f) << s.what << ": the shot was taken";
    }
}

// Pinned: a change that alters the physics alters this hash in every run
// alike. When the change is meant, put the printed hash here.
TEST(SimulationLongRun, SameRodMotionSameGame)
{
    const uint64_t pinned = 0x9ba31d79a8b42436ULL;
    uint64_t hashes[2];
    for (uint64_t& hash : hashes)
    {
        FoosballSimulation sim;
        scenes::kickOff(sim, 0);
        scenes::ScriptedRods rods;
        for (int i = 0; i < 200000; ++i)
        {
            rods.update(sim, DT);
            sim.step(DT);
            scenes::keepMatchGoing(sim);
        }
        hash = hashTableState(TABLE_HASH_START, sim);
    }
    EXPECT_EQ(hashes[0], hashes[1]) << "state hash " << std::hex << hashes[0] << " vs " << hashes[1];
    EXPECT_EQ(hashes[0], pinned) << "state hash 0x" << std::hex << hashes[0];
}

}
