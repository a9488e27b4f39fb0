// The table presentation on the data tree's models, read into a memory-only
// device: where the pieces are placed for the simulation's state, how the
// ball turns and drops into a goal, which rods are gold, what goes into the
// scene and comes out again, and models that failed to load.
#include <gtest/gtest.h>

#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZERenderer.h"
#include "engine/render/ZESceneObject.h"
#include "game/match/FoosballDisplayer.h"
#include "support/MemoryDevice.h"
#include "support/ScratchDirectory.h"
#include "table/control/AssistedControl.h"
#include "table/simulation/FoosballSimulation.h"
#include "scenarios/TableScenes.h"
#include "support/SourceFolder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
// The table's length and width in simulation units; display coordinates subtract half of each, so
// the table's centre is the origin, and team 1's x runs mirrored as L/2 - x.
const float L = 117.4f;
const float W = 66.4f;
// Every model the displayer asks the cache for; make checks that each one loaded, and the last
// test marks all of them as failed.
const char* const modelFiles[] = {"ball.zemt",      "bearing.zemt", "playfield.zemt", "puppet.zemt",
                                  "rim.zemt",       "rod.zemt",     "terminal.zemt"};

D3DXVECTOR3 transformed(const D3DXMATRIX& world, const D3DXVECTOR3& p)
{
    D3DXVECTOR3 out;
    // D3DXVec3TransformCoord divides by w, so projective world matrices are also handled.
    D3DXVec3TransformCoord(&out, &p, &world);
    return out;
}

::testing::AssertionResult near(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float tolerance = 1e-3f)
{
    // Each component is checked on its own against the tolerance, and a failure prints both
    // vectors.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// A displayer over a cache that reads the source tree's models into the memory device; the control
// drives team 0's rods of the same simulation.
class DisplayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string root = sourceFolder() + "/resources/";
        cache = new ZEResourceCache(widen(root), &device, nullptr);
        // Textures need a real device; these cells stay empty, as after a failed load.
        for (const wchar_t* name : {L"wood.png", L"playfield.png", L"balltexture.png"})
            cache->textures[name] = new ZETextureHandle;
        renderer.resources = cache;
        // initStates runs only after rods and simulation are set, and it leaves the midfield as
        // the one rod the gold test expects.
        control.rods = sim.teams[0].rods;
        control.simulation = &sim;
        control.initStates();
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a test that never calls make still tears down;
        // the displayer goes before the cache releases its models.
        delete displayer;
        cache->releaseAll();
        delete cache;
    }
    FoosballDisplayer* make()
    {
        // A model either failed and is null, or has at least one mesh; the second getModel call
        // finds the first one's cached result.
        for (const char* file : modelFiles)
            EXPECT_TRUE(cache->getModel(widen(file)) == nullptr || !cache->getModel(widen(file))->empty())
                << file << " is missing from the data tree";
        displayer = new FoosballDisplayer(&renderer, &sim, &control);
        // resetBall takes the ball's rolling from the simulation's current placement.
        displayer->resetBall();
        return displayer;
    }
    // Every owned object, in the order the scene takes them.
    std::vector<ZESceneObject*> owned(bool withRim)
    {
        // Per team come its puppets, terminals and rods, then the ball, the bearings, the
        // playfield and, last and only if asked, the rim, which is the order sceneOp is expected
        // to add them in.
        std::vector<ZESceneObject*> all;
        for (TeamModels& m : displayer->teamModels)
        {
            all.insert(all.end(), std::begin(m.puppets), std::end(m.puppets));
            all.insert(all.end(), std::begin(m.terminals), std::end(m.terminals));
            all.insert(all.end(), std::begin(m.rods), std::end(m.rods));
        }
        all.push_back(displayer->ball);
        all.insert(all.end(), std::begin(displayer->bearings), std::end(displayer->bearings));
        all.push_back(displayer->playfield);
        if (withRim)
            all.push_back(displayer->rim);
        return all;
    }

    // Declared first, so it is made before the cache logs anything and removed after everything
    // else.
    ScratchDirectory scratch; // the error log
    MemoryDevice device;
    ZEResourceCache* cache = nullptr;
    ZERenderer renderer;
    FoosballSimulation sim;
    AssistedControl control;
    FoosballDisplayer* displayer = nullptr;
};
} // namespace

// The puppet model's point (0, -5, 0) is its foot, and it must sit where scenes::footCentre puts
// the simulation's foot, offset by half the table; cases cover both teams, a quarter turn and
// negative shifts.
TEST_F(DisplayerTest, EachFootLandsWhereTheSimulationKicksFrom)
{
    make();
    struct Case
    {
        int team, rod, puppet;
        float angle, shift;
    } cases[] = {
        {0, Team::MIDFIELD, 2, 0.0f, 0.0f},  {0, Team::ATTACK, 0, 0.7f, -5.0f}, {0, Team::GOALKEEPER, 0, -1.2f, 9.0f},
        {1, Team::MIDFIELD, 2, 0.0f, 0.0f},  {1, Team::ATTACK, 0, 0.7f, -5.0f}, {1, Team::DEFENCE, 1, -1.5708f, 3.0f},
        {1, Team::GOALKEEPER, 0, 2.5f, -18.2f},
    };
    for (const Case& c : cases)
    {
        Rod& rod = sim.teams[c.team].rods[c.rod];
        rod.angle = c.angle;
        rod.shift = c.shift;
        displayer->update();
        ZEVector3 foot = scenes::footCentre(sim, c.team, c.rod, c.puppet);
        // A team's puppets sit in one array across all its rods, so a rod's puppet is found from
        // the rod's firstPuppet.
        int index = rod.firstPuppet + c.puppet;
        D3DXVECTOR3 shown = transformed(displayer->teamModels[c.team].puppets[index]->world, D3DXVECTOR3(0, -5, 0));
        EXPECT_TRUE(near(shown, D3DXVECTOR3(foot.x - L / 2, foot.y, foot.z - W / 2)))
            << "team " << c.team << " rod " << c.rod << " puppet " << c.puppet;
    }
}

// The midfield rods are at m.rods[2], and terminals 4 and 5 are its pair; for team 1 the axis is
// mirrored in x and its own +z runs toward display -z.
TEST_F(DisplayerTest, RodsAndTerminalsLieAlongTheirAxisAtTheirShift)
{
    make();
    sim.teams[0].rods[Team::MIDFIELD].shift = 4.0f;
    sim.teams[1].rods[Team::MIDFIELD].shift = 4.0f;
    displayer->update();
    struct Case
    {
        int team;
        float axisX;  // display X of the midfield rod
        float toward; // display Z direction of the team's own +z
    } cases[] = {{0, 51.0f - L / 2, 1.0f}, {1, L / 2 - 51.0f, -1.0f}};
    for (const Case& c : cases)
    {
        TeamModels& m = displayer->teamModels[c.team];
        // The rod model's +y runs along the rod toward the team's own +z.
        EXPECT_TRUE(near(transformed(m.rods[2]->world, D3DXVECTOR3(0, 10, 0)),
                         D3DXVECTOR3(c.axisX, 6.8f, c.toward * (4.0f + 10.0f))))
            << "team " << c.team;
        // The terminals sit 25.5 either side of the shift (half length 27 less 1.5).
        EXPECT_TRUE(near(transformed(m.terminals[4]->world, D3DXVECTOR3(0, 0, 0)),
                         D3DXVECTOR3(c.axisX, 6.8f, c.toward * (4.0f + 25.5f))));
        EXPECT_TRUE(near(transformed(m.terminals[5]->world, D3DXVECTOR3(0, 0, 0)),
                         D3DXVECTOR3(c.axisX, 6.8f, c.toward * (4.0f - 25.5f))));
    }
    // Bearings: fixed in the walls at every rod, the model's +y toward the middle.
    for (int r = 0; r < 8; ++r)
    {
        // There are 16 bearings, two per rod, with rods 0 to 3 for team 0 and 4 to 7 for team 1
        // mirrored; the model's (0, 1, 0) lands one unit inside the wall at z = ±34.2.
        float x = r < 4 ? sim.teams[0].rods[r].x - L / 2 : L / 2 - sim.teams[1].rods[r - 4].x;
        EXPECT_TRUE(near(transformed(displayer->bearings[2 * r]->world, D3DXVECTOR3(0, 1, 0)),
                         D3DXVECTOR3(x, 6.8f, 34.2f - 1.0f)));
        EXPECT_TRUE(near(transformed(displayer->bearings[2 * r + 1]->world, D3DXVECTOR3(0, 1, 0)),
                         D3DXVECTOR3(x, 6.8f, -34.2f + 1.0f)));
    }
}

TEST_F(DisplayerTest, TheBallRollsOneRadianPerRadiusOfTravelAndSpinsWithTheSimulation)
{
    make();
    sim.placeBall(50.0f, 30.0f);
    displayer->resetBall();
    displayer->update();
    D3DXMATRIX still = displayer->ball->world;
    EXPECT_TRUE(near(transformed(still, D3DXVECTOR3(0, 1.8f, 0)), D3DXVECTOR3(50 - L / 2, 3.6f, 30 - W / 2)))
        << "no movement, no rotation";

    struct Case
    {
        const char* what;
        float dx, dz, dSpin;
        D3DXVECTOR3 axis; // of the expected turn
        float angle;
    } cases[] = {
        {"+1.8 along x", 1.8f, 0.0f, 0.0f, D3DXVECTOR3(0, 0, 1), -1.0f},
        {"+0.9 across", 0.0f, 0.9f, 0.0f, D3DXVECTOR3(1, 0, 0), 0.5f},
        {"spin only", 0.0f, 0.0f, 0.3f, D3DXVECTOR3(0, 1, 0), 0.3f},
    };
    for (const Case& c : cases)
    {
        // Re-placing the ball and resetting it before each case keeps the turns from adding up
        // across cases.
        sim.placeBall(50.0f, 30.0f);
        displayer->resetBall();
        sim.ballPosition.x += c.dx;
        sim.ballPosition.z += c.dz;
        sim.ballSpinAngle += c.dSpin;
        displayer->update();
        D3DXMATRIX turn, move, expected;
        D3DXMatrixRotationAxis(&turn, &c.axis, c.angle);
        D3DXMatrixTranslation(&move, sim.ballPosition.x - L / 2, 1.8f, sim.ballPosition.z - W / 2);
        D3DXMatrixMultiply(&expected, &turn, &move);
        // Three axis points pin the whole rotation, not just one direction.
        for (D3DXVECTOR3 p : {D3DXVECTOR3(1.8f, 0, 0), D3DXVECTOR3(0, 1.8f, 0), D3DXVECTOR3(0, 0, 1.8f)})
            EXPECT_TRUE(near(transformed(displayer->ball->world, p), transformed(expected, p))) << c.what;
    }
}

// The ball is placed beyond the x = 0 end, halfway across (W/2 = 33.2). In IN_GOAL it is still at
// 1.8 at time 0, 2.0 lower at 0.1 s and 50 lower at 0.5 s; it waits at -50 after a goal and is
// back on the table when the match is over.
TEST_F(DisplayerTest, AGoalsBallSinksThenWaitsBelowTheTable)
{
    make();
    sim.placeBall(-2.0f, 33.2f);
    displayer->resetBall();
    struct Case
    {
        int state;
        float stateTime, height;
    } cases[] = {
        {FoosballSimulation::IN_GOAL, 0.0f, 1.8f},
        {FoosballSimulation::IN_GOAL, 0.1f, -0.2f},
        {FoosballSimulation::IN_GOAL, 0.5f, -48.2f},
        {FoosballSimulation::GOAL_SCORED, 1.0f, -50.0f},
        {FoosballSimulation::MATCH_OVER, 3.0f, 1.8f},
    };
    for (const Case& c : cases)
    {
        sim.ballState = c.state;
        sim.stateTime = c.stateTime;
        displayer->update();
        // _42 is the world matrix's y translation, which is the ball's height.
        EXPECT_NEAR(displayer->ball->world._42, c.height, 1e-4f) << "state " << c.state << " at " << c.stateTime;
    }
}

TEST_F(DisplayerTest, OnlyTheRodsThatFollowTheMouseAreGold)
{
    make();
    for (ZESceneObject* rod : displayer->teamModels[0].rods)
        ASSERT_NE(rod->material("rodcylinder"), nullptr);
    const D3DXVECTOR4 gold(0.8f, 0.7f, 0.3f, 1), steel(0.6f, 0.6f, 0.6f, 1);
    // shaft reads the colour of a rod's "rodcylinder" material.
    auto shaft = [&](int team, int rod) { return displayer->teamModels[team].rods[rod]->material("rodcylinder")->color; };

    displayer->highlightControlledRods(displayer->teamModels[0]);
    EXPECT_EQ(shaft(0, Team::MIDFIELD), gold);
    for (int r : {0, 1, 3})
        EXPECT_EQ(shaft(0, r), steel) << r;

    control.controlStatesChangedListeners.push_back(displayer);
    control.setUserControlled(Team::DEFENCE);
    control.setNonControlled(Team::MIDFIELD);
    // controlStatesChanged is called directly here, after the control has changed which rods the
    // user holds.
    displayer->controlStatesChanged();
    EXPECT_EQ(shaft(0, Team::DEFENCE), gold);
    EXPECT_EQ(displayer->teamModels[0].rods[Team::DEFENCE]->material("rodcyltop")->color, gold);
    EXPECT_EQ(shaft(0, Team::MIDFIELD), steel);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(shaft(1, r), steel) << "team 1's shafts never change";
}

TEST_F(DisplayerTest, TheTableGoesIntoTheSceneAndComesOutAgainWholly)
{
    // A foreign object must stay first in the scene and survive the displayer's removal.
    ZESceneObject other(nullptr); // somebody else's object
    for (bool rim : {true, false})
    {
        SCOPED_TRACE(rim ? "rim on" : "rim off");
        renderer.sceneObjects = {&other};
        // The rim exists only if it is on at construction; it is switched afterwards so that
        // sceneOp alone decides whether the rim goes in.
        sim.rimEnabled = true; // the match screen builds the displayer with the rim on
        delete displayer;
        make();
        ASSERT_NE(displayer->rim, nullptr);
        sim.rimEnabled = rim;
        displayer->sceneOp(0);
        std::vector<ZESceneObject*> expected = owned(rim);
        expected.insert(expected.begin(), &other);
        EXPECT_TRUE(renderer.sceneObjects == expected);

        // removeFromScene must take the displayer back off the listener list that it was just put
        // on, and must leave no object marked for removal.
        control.controlStatesChangedListeners.push_back(displayer);
        displayer->removeFromScene();
        EXPECT_TRUE(renderer.sceneObjects == std::vector<ZESceneObject*>{&other});
        for (ZESceneObject* object : owned(true))
            EXPECT_FALSE(object->pendingRemoval);
        EXPECT_TRUE(control.controlStatesChangedListeners.empty());
    }
    // The renderer must not keep a pointer to the local object once the test ends.
    renderer.sceneObjects.clear();
}

TEST_F(DisplayerTest, ModelsThatFailedToLoadDrawNothingAndBreakNothing)
{
    // The cache remembers each failed model as null.
    for (const char* file : modelFiles)
        cache->models[widen(file)] = nullptr;
    make();
    for (ZESceneObject* object : owned(true))
    {
        EXPECT_EQ(object->model, nullptr);
        EXPECT_TRUE(object->materials.empty());
    }
    displayer->highlightControlledRods(displayer->teamModels[0]);
    displayer->update();
    displayer->sceneOp(0);
    EXPECT_EQ(renderer.sceneObjects.size(), owned(true).size());
    control.controlStatesChangedListeners.push_back(displayer);
    displayer->removeFromScene();
    EXPECT_TRUE(renderer.sceneObjects.empty());
}
