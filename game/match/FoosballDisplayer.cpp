#include "game/match/FoosballDisplayer.h"

#include <algorithm>

#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZEMaterial.h"
#include "engine/render/ZERenderer.h"
#include "engine/render/ZESceneObject.h"
#include "table/control/ControlState.h"
#include "table/control/FoosballControl.h"
#include "table/simulation/FoosballSimulation.h"
#include "table/simulation/Team.h"

namespace
{
const D3DXVECTOR4 TEAM_COLOURS[2] = {D3DXVECTOR4(1, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 1)}; // red, blue
const D3DXVECTOR4 STEEL(0.6f, 0.6f, 0.6f, 1);          // rod shafts and bearings
const D3DXVECTOR4 GOLD(0.8f, 0.7f, 0.3f, 1);           // the shafts of the rods the player controls
const D3DXVECTOR4 RIM_GREY(0.8f, 0.8f, 0.8f, 1);

const float ROD_AXIS_HEIGHT = FoosballSimulation::ROD_HEIGHT; // table units above the playfield
const float BALL_RADIUS = FoosballSimulation::BALL_RADIUS;
const float TERMINAL_INSET = 1.5f;     // a terminal's centre lies this far inside the rod's end
const float BEARING_INSET = 0.8f;      // a bearing stands this far inside the side-wall face
const float WALL_OFFSET = FoosballSimulation::BALL_RADIUS; // wall faces beyond the ball-centre box
const float GOAL_FALL = 200.0f;        // half the fall's acceleration, units per second squared
const float BELOW_TABLE = -50.0f;      // where a counted goal's ball waits for the kick-off
const float QUARTER_TURN = ZE_HALF_PI;

// A mesh's material, or null when the object has no mesh by that name (a
// model that failed to load has none).
ZEMaterial* meshMaterial(ZESceneObject* object, const char* mesh)
{
    return object->material(mesh);
}

// A shiny coloured piece: puppets and terminals.
void setLacquer(ZESceneObject* object, const char* mesh, const D3DXVECTOR4& colour)
{
    if (ZEMaterial* m = meshMaterial(object, mesh))
    {
        m->color = colour;
        m->shadingMode = ZEMaterial::SPECULAR;
        m->specPower = 12.0f;
        m->specIntensity = 1.0f;
        m->castsShadow = true;
    }
}

// Brushed steel: rod shafts and bearings.
ZEMaterial* setSteel(ZESceneObject* object, const char* mesh)
{
    ZEMaterial* m = meshMaterial(object, mesh);
    if (m != nullptr)
    {
        m->color = STEEL;
        m->ambience = 0.0f;
        m->shadingMode = ZEMaterial::SPECULAR;
        m->specPower = 2.0f;
        m->specIntensity = 0.45f;
        m->castsShadow = true;
    }
    return m;
}

void setTexture(ZESceneObject* object, const char* mesh, ZETextureHandle* texture, bool receivesShadow)
{
    if (ZEMaterial* m = meshMaterial(object, mesh))
    {
        m->texture = texture;
        m->receivesShadow = receivesShadow;
    }
}

void setShaftColour(ZESceneObject* rod, const D3DXVECTOR4& colour)
{
    for (const char* mesh : {"rodcyltop", "rodcylinder"})
        if (ZEMaterial* m = meshMaterial(rod, mesh))
            m->color = colour;
}

// a · b · c, the first applied first.
D3DXMATRIX product(const D3DXMATRIX& a, const D3DXMATRIX& b, const D3DXMATRIX& c)
{
    D3DXMATRIX ab, abc;
    D3DXMatrixMultiply(&ab, &a, &b);
    D3DXMatrixMultiply(&abc, &ab, &c);
    return abc;
}
}

FoosballDisplayer::FoosballDisplayer(ZERenderer* renderer, FoosballSimulation* simulation,
                                     FoosballControl* userControl)
    : renderer(renderer), simulation(simulation), userControl(userControl), playfield(nullptr), rim(nullptr),
      ball(nullptr)
{
    createTeam(teamModels[0], TEAM_COLOURS[0]);
    createTeam(teamModels[1], TEAM_COLOURS[1]);

    ball = loadModel(L"ball.zemt");
    if (ZEMaterial* m = meshMaterial(ball, "sphere"))
    {
        m->texture = renderer->resources->getTexture(L"balltexture.png");
        m->shadingMode = ZEMaterial::SPECULAR;
        m->specPower = 16.0f;
        m->specIntensity = 1.0f;
        m->castsShadow = true;
        m->receivesShadow = true;
    }

    createBearings();

    ZETextureHandle* wood = renderer->resources->getTexture(L"wood.png");
    playfield = loadModel(L"playfield.zemt");
    setTexture(playfield, "playfield", renderer->resources->getTexture(L"playfield.png"), true);
    setTexture(playfield, "innerwalls", wood, true);
    setTexture(playfield, "top", wood, false);

    if (simulation->rimEnabled)
    {
        rim = loadModel(L"rim.zemt");
        if (ZEMaterial* m = meshMaterial(rim, "default"))
        {
            m->color = RIM_GREY;
            m->receivesShadow = true;
        }
    }
}

FoosballDisplayer::~FoosballDisplayer()
{
    for (TeamModels& models : teamModels)
    {
        for (ZESceneObject* object : models.puppets)
            delete object;
        for (ZESceneObject* object : models.terminals)
            delete object;
        for (ZESceneObject* object : models.rods)
            delete object;
    }
    delete ball;
    for (ZESceneObject* object : bearings)
        delete object;
    delete playfield;
    delete rim;
}

ZESceneObject* FoosballDisplayer::loadModel(const std::wstring& fileName)
{
    ZEModel* model = renderer->resources->getModel(fileName);
    if (model == nullptr)
        modelsLoaded = false;
    return new ZESceneObject(model);
}

void FoosballDisplayer::createTeam(TeamModels& models, const D3DXVECTOR4& colour)
{
    for (ZESceneObject*& puppet : models.puppets)
    {
        puppet = loadModel(L"puppet.zemt");
        setLacquer(puppet, "default", colour);
    }
    ZETextureHandle* wood = renderer->resources->getTexture(L"wood.png");
    for (ZESceneObject*& rod : models.rods)
    {
        rod = loadModel(L"rod.zemt");
        setSteel(rod, "rodcyltop");
        setSteel(rod, "rodcylinder");
        for (const char* handle : {"cyltop", "cylinder", "cylbottom"})
            setTexture(rod, handle, wood, false);
    }
    for (ZESceneObject*& terminal : models.terminals)
    {
        terminal = loadModel(L"terminal.zemt");
        for (const char* mesh : {"cyltop", "cylbottom", "cylinder"})
            setLacquer(terminal, mesh, colour);
    }
}

void FoosballDisplayer::createBearings()
{
    float halfLength = simulation->length / 2.0f;
    for (int side = 0; side < 2; ++side)
    {
        for (int r = 0; r < Team::ROD_COUNT; ++r)
        {
            float rodX = simulation->teams[side].rods[r].x;
            float x = side == 0 ? rodX - halfLength : halfLength - rodX;
            createBearing(x, true, side * Team::ROD_COUNT + r);
            createBearing(x, false, side * Team::ROD_COUNT + r);
        }
    }
}

void FoosballDisplayer::createBearing(float x, bool positiveSide, int rodIndex)
{
    ZESceneObject* bearing = loadModel(L"bearing.zemt");
    for (const char* mesh : {"cyltop", "cylinder"})
        if (ZEMaterial* m = setSteel(bearing, mesh))
            m->receivesShadow = true;
    // The bearing's own +y axis points toward the middle of the table.
    float z = simulation->width / 2.0f + WALL_OFFSET - BEARING_INSET;
    D3DXMATRIX turn, move;
    D3DXMatrixRotationX(&turn, positiveSide ? -QUARTER_TURN : QUARTER_TURN);
    D3DXMatrixTranslation(&move, x, ROD_AXIS_HEIGHT, positiveSide ? z : -z);
    D3DXMatrixMultiply(&bearing->world, &turn, &move);
    bearings[2 * rodIndex + (positiveSide ? 0 : 1)] = bearing;
}

void FoosballDisplayer::controlStatesChanged()
{
    highlightControlledRods(teamModels[0]);
}

void FoosballDisplayer::resetBall()
{
    D3DXQuaternionIdentity(&ballOrientation);
    const ZEVector3& p = simulation->ballPosition;
    previousBallPosition = D3DXVECTOR3(p.x, p.y, p.z);
    previousSpinAngle = simulation->ballSpinAngle;
}

void FoosballDisplayer::highlightControlledRods(TeamModels& models)
{
    for (int r = 0; r < Team::ROD_COUNT; ++r)
    {
        ControlState* state = userControl->states[r];
        bool controlled = state != nullptr && state->type() == ControlState::USER_CONTROLLED;
        setShaftColour(models.rods[r], controlled ? GOLD : STEEL);
    }
}

void FoosballDisplayer::sceneOp(int action)
{
    if (action != 0)
        return;
    std::vector<ZESceneObject*>& scene = renderer->sceneObjects;
    for (TeamModels& models : teamModels)
    {
        scene.insert(scene.end(), std::begin(models.puppets), std::end(models.puppets));
        scene.insert(scene.end(), std::begin(models.terminals), std::end(models.terminals));
        scene.insert(scene.end(), std::begin(models.rods), std::end(models.rods));
    }
    scene.push_back(ball);
    scene.insert(scene.end(), std::begin(bearings), std::end(bearings));
    scene.push_back(playfield);
    // The rim model is shown only in matches whose rim is on.
    if (rim != nullptr && simulation->rimEnabled)
        scene.push_back(rim);
}

void FoosballDisplayer::removeFromScene()
{
    for (TeamModels& models : teamModels)
    {
        for (ZESceneObject* object : models.puppets)
            object->pendingRemoval = true;
        for (ZESceneObject* object : models.terminals)
            object->pendingRemoval = true;
        for (ZESceneObject* object : models.rods)
            object->pendingRemoval = true;
    }
    ball->pendingRemoval = true;
    for (ZESceneObject* object : bearings)
        object->pendingRemoval = true;
    playfield->pendingRemoval = true;
    // Only a rim that is in the scene is flagged: a flag left on an object
    // outside the list would survive the purge and drop it the next time.
    std::vector<ZESceneObject*>& scene = renderer->sceneObjects;
    if (rim != nullptr && std::find(scene.begin(), scene.end(), rim) != scene.end())
        rim->pendingRemoval = true;
    renderer->purgeObjects();
    userControl->removeControlStatesChangedListener(this);
}

void FoosballDisplayer::update()
{
    updateBall();
    updateTeam(teamModels[0], simulation->teams[0], 0);
    updateTeam(teamModels[1], simulation->teams[1], 1);
}

void FoosballDisplayer::updateBall()
{
    const ZEVector3& p = simulation->ballPosition;
    float dx = p.x - previousBallPosition.x;
    float dz = p.z - previousBallPosition.z;

    // A ball rolled a distance d has turned d / radius radians.
    D3DXQUATERNION rolling, spinning, turned;
    D3DXQuaternionRotationYawPitchRoll(&rolling, 0.0f, dz / BALL_RADIUS, -dx / BALL_RADIUS);
    D3DXQuaternionRotationYawPitchRoll(&spinning, simulation->ballSpinAngle - previousSpinAngle, 0.0f, 0.0f);
    D3DXQuaternionMultiply(&turned, &ballOrientation, &rolling);
    D3DXQuaternionMultiply(&turned, &turned, &spinning);
    D3DXQuaternionNormalize(&ballOrientation, &turned);

    previousBallPosition = D3DXVECTOR3(p.x, p.y, p.z);
    previousSpinAngle = simulation->ballSpinAngle;

    float y = p.y;
    if (simulation->ballState == FoosballSimulation::IN_GOAL)
        y = BALL_RADIUS - GOAL_FALL * simulation->stateTime * simulation->stateTime;
    else if (simulation->ballState == FoosballSimulation::GOAL_SCORED)
        y = BELOW_TABLE;

    // Lifted figures and rods hide the ball from the camera; while it is in
    // play its outline shows through them. A ball dropping into a goal or
    // waiting below the table is meant to be out of sight.
    ball->seenThroughCover = simulation->ballState == FoosballSimulation::IN_PLAY;

    D3DXMATRIX rotation, move;
    D3DXMatrixRotationQuaternion(&rotation, &ballOrientation);
    D3DXMatrixTranslation(&move, p.x - simulation->length / 2.0f, y, p.z - simulation->width / 2.0f);
    D3DXMatrixMultiply(&ball->world, &rotation, &move);
}

void FoosballDisplayer::updateTeam(TeamModels& models, const Team& team, int side)
{
    for (int r = 0; r < Team::ROD_COUNT; ++r)
    {
        const Rod& rod = team.rods[r];
        placeRod(models.rods[r], rod.x, rod.shift, rod.angle, side);
        for (int p = 0; p < rod.puppetCount; ++p)
        {
            int i = rod.firstPuppet + p;
            placePuppet(models.puppets[i], rod.x, team.puppetOffsets[i] + rod.shift, rod.angle, side);
        }
        float e = rod.halfLength - TERMINAL_INSET;
        placeRod(models.terminals[2 * r], rod.x, rod.shift + e, rod.angle, side);
        placeRod(models.terminals[2 * r + 1], rod.x, rod.shift - e, rod.angle, side);
    }
}

void FoosballDisplayer::placeRod(ZESceneObject* object, float x, float z, float angle, int side)
{
    // The model's y axis is the rod's axis; it turns about it by the rod angle
    // and lies across the table, its +y end toward the team's +z.
    float halfLength = simulation->length / 2.0f;
    D3DXMATRIX turn, lay, move;
    D3DXMatrixRotationY(&turn, angle);
    D3DXMatrixRotationX(&lay, side == 0 ? QUARTER_TURN : -QUARTER_TURN);
    if (side == 0)
        D3DXMatrixTranslation(&move, x - halfLength, ROD_AXIS_HEIGHT, z);
    else
        D3DXMatrixTranslation(&move, halfLength - x, ROD_AXIS_HEIGHT, -z);
    object->world = product(turn, lay, move);
}

void FoosballDisplayer::placePuppet(ZESceneObject* object, float x, float z, float angle, int side)
{
    // Team 1's puppets are team 0's turned half round the table's centre.
    float halfLength = simulation->length / 2.0f;
    D3DXMATRIX face, swing, move;
    D3DXMatrixRotationY(&face, side == 0 ? -QUARTER_TURN : QUARTER_TURN);
    D3DXMatrixRotationZ(&swing, side == 0 ? angle : -angle);
    if (side == 0)
        D3DXMatrixTranslation(&move, x - halfLength, ROD_AXIS_HEIGHT, z);
    else
        D3DXMatrixTranslation(&move, halfLength - x, ROD_AXIS_HEIGHT, -z);
    object->world = product(face, swing, move);
}
