// The ball against the walls, the goal posts and the puppets' feet.
#include <gtest/gtest.h>

#include <cmath>

#include "scenarios/TableScenes.h"
#include "table/simulation/FoosballSimulation.h"

namespace
{

const float L = 117.4f;
const float W = 66.4f;

bool finite(const ZEVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct WallCase
{
    const char* what;
    ZEVector3 position;
    ZEVector3 velocity;
    ZEVector3 expectedVelocity;
    float expectedSpin;
    bool event;
};

TEST(SimulationWalls, BounceWithRestitutionAndSpinCoupling)
{
    const float lo = 21.2f;
    const WallCase cases[] = {
        {"side wall z = 0", {10.0f, 1.8f, -0.1f}, {5.0f, 0.0f, -20.0f}, {3.75f, 0.0f, 14.0f}, 0.4f * 5.0f / 1.8f, true},
        {"side wall z = W", {10.0f, 1.8f, W + 0.1f}, {5.0f, 0.0f, 20.0f}, {3.75f, 0.0f, -14.0f}, -0.4f * 5.0f / 1.8f, true},
        {"end wall x = 0", {-0.1f, 1.8f, 10.0f}, {-20.0f, 0.0f, 5.0f}, {14.0f, 0.0f, 3.75f}, -0.4f * 5.0f / 1.8f, true},
        {"end wall x = L", {L + 0.1f, 1.8f, 10.0f}, {20.0f, 0.0f, 5.0f}, {-14.0f, 0.0f, 3.75f}, 0.4f * 5.0f / 1.8f, true},
        {"leaving the side wall", {10.0f, 1.8f, -0.1f}, {5.0f, 0.0f, 20.0f}, {5.0f, 0.0f, 20.0f}, 0.0f, false},
        {"exactly on the line", {10.0f, 1.8f, 0.0f}, {5.0f, 0.0f, -20.0f}, {5.0f, 0.0f, -20.0f}, 0.0f, false},
        {"middle of the mouth", {-1.0f, 1.8f, 33.2f}, {-30.0f, 0.0f, 0.0f}, {-30.0f, 0.0f, 0.0f}, 0.0f, false},
        {"goal's inner wall", {-2.5f, 1.8f, 22.0f}, {-3.0f, 0.0f, -5.0f}, {-3.0f, 0.0f, 3.5f}, 0.0f, true},
        {"goal's inner wall, leaving", {-2.5f, 1.8f, 22.0f}, {-3.0f, 0.0f, 5.0f}, {-3.0f, 0.0f, 5.0f}, 0.0f, false},
        {"far goal's upper inner wall", {L + 2.5f, 1.8f, 44.0f}, {3.0f, 0.0f, 5.0f}, {3.0f, 0.0f, -3.5f}, 0.0f, true},
        {"at the post's edge of the wall", {-0.5f, 1.8f, lo}, {-10.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}, 0.0f, true},
    };
    for (const WallCase& c : cases)
    {
        FoosballSimulation sim;
        SimulationListener listener;
        sim.simulationListeners.push_back(&listener);
        sim.ballPosition = c.position;
        sim.ballVelocity = c.velocity;
        sim.collideWalls();
        EXPECT_NEAR(sim.ballVelocity.x, c.expectedVelocity.x, 1e-4f) << c.what;
        EXPECT_EQ(sim.ballVelocity.y, 0.0f) << c.what;
        EXPECT_NEAR(sim.ballVelocity.z, c.expectedVelocity.z, 1e-4f) << c.what;
        EXPECT_NEAR(sim.ballSpin, c.expectedSpin, 1e-4f) << c.what;
        EXPECT_EQ(listener.ballEvent, c.event) << c.what;
        EXPECT_EQ(sim.ballPosition.x, c.position.x) << c.what << ": contacts never move the ball";
    }
}

TEST(SimulationWalls, PostReflectsTheApproachingComponentOnly)
{
    FoosballSimulation sim;
    sim.ballPosition = {-1.0f, 1.8f, 21.5f};
    sim.ballVelocity = {-10.0f, 0.0f, -10.0f};
    sim.collideWalls();
    // Normal from the post (-1.8, 21.2) to the ball.
    float nx = 0.8f / std::sqrt(0.73f);
    float nz = 0.3f / std::sqrt(0.73f);
    float vn = -10.0f * nx - 10.0f * nz;
    EXPECT_NEAR(sim.ballVelocity.x, -10.0f - 1.7f * vn * nx, 1e-3f);
    EXPECT_NEAR(sim.ballVelocity.z, -10.0f - 1.7f * vn * nz, 1e-3f);
    float after = sim.ballVelocity.x * nx + sim.ballVelocity.z * nz;
    EXPECT_NEAR(after, -0.7f * vn, 1e-3f);

    // Moving away from the post: nothing.
    sim.ballVelocity = {5.0f, 0.0f, 1.0f};
    sim.collideWalls();
    EXPECT_EQ(sim.ballVelocity.x, 5.0f);
    EXPECT_EQ(sim.ballVelocity.z, 1.0f);
}

TEST(SimulationWalls, SpinLeavesTheWallDeflectedAndUsedUp)
{
    // A ball spinning the way it would roll along the wall keeps its pace; one
    // spinning against it is slowed along the wall and gives up spin.
    FoosballSimulation sim;
    sim.ballPosition = {50.0f, 1.8f, -0.1f};
    sim.ballVelocity = {18.0f, 0.0f, -10.0f};
    sim.ballSpin = 10.0f; // 18 / 1.8: rolling without skidding
    sim.collideWalls();
    EXPECT_NEAR(sim.ballVelocity.x, 18.0f, 1e-4f);
    EXPECT_NEAR(sim.ballSpin, 10.0f, 1e-4f);

    sim.ballVelocity = {18.0f, 0.0f, -10.0f};
    sim.ballSpin = -10.0f;
    sim.collideWalls();
    EXPECT_NEAR(sim.ballVelocity.x, 18.0f - 0.45f * 20.0f, 1e-4f);
    EXPECT_NEAR(sim.ballSpin, -10.0f + 0.4f * 20.0f, 1e-4f);
}

// A team's midfield foot swinging into a resting ball at the ball's height.
TEST(SimulationFeet, SquareKickGivesTheFootsPaceAndRestitution)
{
    for (int team = 0; team < 2; ++team)
    {
        FoosballSimulation sim;
        SimulationListener listener;
        sim.simulationListeners.push_back(&listener);
        scenes::liftAllRods(sim);
        Rod& rod = sim.teams[team].rods[Team::MIDFIELD];
        rod.angle = 0.0f;
        rod.angularVelocity = 20.0f; // foot moves at 100 units/s
        float ownX = 53.0f;
        sim.placeBall(team == 0 ? ownX : L - ownX, W / 2.0f);
        sim.lastTouchTeam = 1 - team;
        listener.ballEvent = false;

        sim.collideRods();

        float dir = team == 0 ? 1.0f : -1.0f;
        EXPECT_NEAR(sim.ballVelocity.x, dir * 140.0f, 1e-3f) << "team " << team;
        EXPECT_NEAR(sim.ballVelocity.z, 0.0f, 1e-4f);
        EXPECT_NEAR(sim.ballSpin, 0.0f, 1e-4f);
        EXPECT_FALSE(sim.ballResting);
        EXPECT_EQ(sim.lastTouchTeam, team);
        EXPECT_TRUE(listener.ballEvent);
    }
}

TEST(SimulationFeet, GlancingKickSpinsTheBall)
{
    FoosballSimulation sim;
    scenes::liftAllRods(sim);
    Rod& rod = sim.teams[0].rods[Team::MIDFIELD];
    rod.angle = 0.0f;
    rod.shiftVelocity = 30.0f; // the foot rubs past the ball toward +z
    sim.placeBall(53.0f, W / 2.0f);
    sim.collideRods();
    // The foot drags the ball's near side toward +z: the ball spins, and it
    // is carried along partly.
    EXPECT_NE(sim.ballSpin, 0.0f);
    EXPECT_GT(sim.ballVelocity.z, 0.0f);
    EXPECT_LT(sim.ballVelocity.z, 30.0f);
}

TEST(SimulationFeet, SeparatingBallIsNotTouchedAgain)
{
    FoosballSimulation sim;
    SimulationListener listener;
    sim.simulationListeners.push_back(&listener);
    scenes::liftAllRods(sim);
    sim.teams[0].rods[Team::MIDFIELD].angle = 0.0f;
    sim.placeBall(53.0f, W / 2.0f);
    sim.ballResting = false;
    sim.ballVelocity = {50.0f, 0.0f, 0.0f};
    sim.lastTouchTeam = 1;
    listener.ballEvent = false;
    sim.collideRods();
    EXPECT_EQ(sim.ballVelocity.x, 50.0f);
    EXPECT_EQ(sim.lastTouchTeam, 1);
    EXPECT_FALSE(listener.ballEvent);
}

TEST(SimulationFeet, TrappedBallMovesWithTheRodAndStopsItsTurn)
{
    FoosballSimulation sim;
    scenes::ballUnderFoot(sim);
    Rod& rod = sim.teams[0].rods[Team::MIDFIELD];
    // During this step the rod turned on a little and shifts toward +z.
    rod.angle = 0.92f;
    rod.angularVelocity = 20.0f;
    rod.shiftVelocity = 7.0f;
    sim.ballSpin = 3.0f;
    sim.collideRods();
    EXPECT_EQ(rod.angle, 0.9f);
    EXPECT_EQ(rod.angularVelocity, 0.0f);
    EXPECT_EQ(sim.ballVelocity.x, 0.0f);
    EXPECT_EQ(sim.ballVelocity.z, 7.0f);
    EXPECT_EQ(sim.ballSpin, 0.0f);
    EXPECT_FALSE(sim.ballResting);

    // Team 1's foot carries the ball the other way in world z.
    FoosballSimulation mirrored;
    scenes::liftAllRods(mirrored);
    Rod& rod1 = mirrored.teams[1].rods[Team::MIDFIELD];
    rod1.angle = 0.9f;
    rod1.stepStartAngle = 0.9f;
    rod1.shiftVelocity = 7.0f;
    ZEVector3 foot = scenes::footCentre(mirrored, 1, Team::MIDFIELD, 2);
    mirrored.placeBall(foot.x - 0.5f, foot.z);
    mirrored.collideRods();
    EXPECT_EQ(mirrored.ballVelocity.z, -7.0f);
}

// The centres of foot and ball one above the other (or in one point) give
// no horizontal contact normal; whatever the contact does, nothing that is
// not a number may reach the ball or the rod.
TEST(SimulationFeet, FootAboveTheBallsCentreNeverGivesNaN)
{
    struct Case { const char* what; float angle; float ballY; float dx; float dz; };
    const Case cases[] = {
        {"foot straight above", 0.9f, 1.8f, 0.0f, 0.0f},
        {"foot above, a hair aside", 0.9f, 1.8f, 1e-7f, 0.0f},
        {"foot above, a hair ahead", 0.9f, 1.8f, 0.0f, 1e-6f},
        {"centres in one point", 0.0f, 1.8f, 0.0f, 0.0f},
        {"ball on the rim over a hanging foot", 0.0f, 2.6f, 0.0f, 0.0f},
        {"foot nearly level, centres together", 0.3f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        for (float angularVelocity : {0.0f, 25.0f, -25.0f})
        {
            FoosballSimulation sim;
            scenes::liftAllRods(sim);
            Rod& rod = sim.teams[0].rods[Team::MIDFIELD];
            rod.angle = c.angle;
            rod.stepStartAngle = c.angle;
            rod.angularVelocity = angularVelocity;
            rod.shiftVelocity = 3.0f;
            ZEVector3 foot = scenes::footCentre(sim, 0, Team::MIDFIELD, 2);
            sim.placeBall(foot.x + c.dx, foot.z + c.dz);
            sim.ballPosition.y = c.ballY > 0.0f ? c.ballY : foot.y;
            sim.ballVelocity = {4.0f, 0.0f, -2.0f};
            sim.ballSpin = 1.0f;

            sim.collideRods();

            EXPECT_TRUE(finite(sim.ballVelocity)) << c.what;
            EXPECT_TRUE(std::isfinite(sim.ballSpin)) << c.what;
            EXPECT_TRUE(std::isfinite(rod.angle) && std::isfinite(rod.angularVelocity)) << c.what;
            EXPECT_FALSE(sim.ballResting) << c.what << ": the foot touches the ball";
            // Pressed from above, the ball is held and goes sideways with the foot.
            EXPECT_EQ(sim.ballVelocity.x, 0.0f) << c.what;
            EXPECT_EQ(sim.ballVelocity.z, 3.0f) << c.what;

            sim.step(0.001f);
            EXPECT_TRUE(finite(sim.ballPosition) && finite(sim.ballVelocity)) << c.what;
        }
}

TEST(SimulationFeet, FarBallsAreRejectedBeforeAnyFootIsLookedAt)
{
    // 8.6 from the rod's line nothing happens even with a foot swung far forward.
    FoosballSimulation sim;
    scenes::liftAllRods(sim);
    Rod& rod = sim.teams[0].rods[Team::MIDFIELD];
    rod.angle = 1.2f;
    rod.angularVelocity = 30.0f;
    sim.placeBall(51.0f + 8.6f, W / 2.0f);
    sim.collideRods();
    EXPECT_TRUE(sim.ballResting);
    EXPECT_EQ(sim.ballVelocity.x, 0.0f);
}

}
