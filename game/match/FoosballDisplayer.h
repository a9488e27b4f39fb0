// FoosballDisplayer: the 3D picture of the table. It owns a scene object for
// every visible piece (playfield, rim, ball, sixteen bearings and each team's
// rods, puppets and terminals) with its materials, places the ball, rods,
// puppets and terminals from the simulation once per frame, colours the
// human player's controlled rods gold, and adds its objects to the renderer's
// scene or takes them out. It reads the simulation and never writes it.
// Created once by the match screen, which keeps it for the whole run; its
// destructor deletes every object it made (take them out of the scene first).
//
// Display frame: table units with the origin at the middle of the table,
// X = x - length/2, Y = y, Z = z - width/2 for the simulation's (x, y, z).
#pragma once

#include "game/match/TeamModels.h"
#include "platform/D3DX9Math.h"
#include "table/control/ControlStatesChangedListener.h"

#include <string>

class FoosballControl;
class FoosballSimulation;
class ZERenderer;
class ZESceneObject;
struct Team;

class FoosballDisplayer : public ControlStatesChangedListener
{
public:
    ZERenderer* renderer;               // scene list and resource cache; not owned
    FoosballSimulation* simulation;     // what is drawn; not owned, read only
    FoosballControl* userControl;       // the human player's control, whose rod states decide the gold rods
    ZESceneObject* playfield;           // owned
    ZESceneObject* rim;                 // owned; null when the simulation's rim was off at construction
    ZESceneObject* ball;                // owned
    ZESceneObject* bearings[2 * 2 * Team::ROD_COUNT]; // owned; 2r at +Z and 2r + 1 at -Z of rod r (r 4..7: team 1's rods)
    TeamModels teamModels[2];           // owned objects of team 0 and team 1
    D3DXQUATERNION ballOrientation;     // the ball's accumulated rotation
    D3DXVECTOR3 previousBallPosition;   // the simulation's ball position at the last update
    float previousSpinAngle;            // the simulation's spin angle at the last update
    bool modelsLoaded = true;           // false when a model of the table did not load (the cache logged it)

    // Builds every scene object with its materials; none is in the scene yet.
    // The ball's fields are set by resetBall.
    FoosballDisplayer(ZERenderer* renderer, FoosballSimulation* simulation, FoosballControl* userControl);
    ~FoosballDisplayer() override;
    FoosballDisplayer(const FoosballDisplayer&) = delete;
    FoosballDisplayer& operator=(const FoosballDisplayer&) = delete;

    // The human player's rod selection changed: colours team 0's rods again.
    void controlStatesChanged() override;

    // Before the first update of a match: no rotation yet, and the ball's
    // movement counted from where it is now.
    virtual void resetBall();

    // Gold shafts for the rods whose state follows the mouse, grey for the rest.
    void highlightControlledRods(TeamModels& models);

    // Action 0 adds every object to the renderer's scene list, the rim only
    // while the simulation's rim is on. Other actions do nothing.
    void sceneOp(int action);

    // Takes every object out of the scene (they are kept for the next match)
    // and stops listening to the user control.
    void removeFromScene();

    // Once per frame after the physics: the ball, then both teams.
    void update();

    // Internal steps, open for the tests.
    void createTeam(TeamModels& models, const D3DXVECTOR4& colour);
    void createBearings();
    void createBearing(float x, bool positiveSide, int rodIndex);
    ZESceneObject* loadModel(const std::wstring& fileName);
    void updateBall();
    void updateTeam(TeamModels& models, const Team& team, int side);
    void placeRod(ZESceneObject* object, float x, float z, float angle, int side);
    void placePuppet(ZESceneObject* object, float x, float z, float angle, int side);
};
