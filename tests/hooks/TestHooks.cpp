#include "hooks/TestHooks.h"

#include "platform/D3D9Test.h"

#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/simulation/FoosballSimulation.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <cstring>

const char* const kOpponentsConcedeVariable = "VORLAN_TEST_OPPONENTS_CONCEDE";
const char* const kDeviceFailureVariable = "VORLAN_TEST_D3D9";
const char* const kPresentCountVariable = "VORLAN_TEST_PRESENTS";

namespace
{
// Seconds the ball stays in play before it is sent into the opponent's goal:
// long enough for the kick-off to be seen.
constexpr float concedeDelay = 0.5f;
// Where the ball is put: just inside team 1's goal mouth, at mid-width,
// rolling on into the goal (units, units per second).
constexpr float goalDepth = 5.0f;
constexpr float goalSpeed = 60.0f;

class ConcedingAI : public FoosballAI
{
public:
    // Takes the original's strength and random source.
    explicit ConcedingAI(const FoosballAI& original)
    {
        rotateSpeed = original.rotateSpeed;
        moveSpeed = original.moveSpeed;
        shotSpeed = original.shotSpeed;
        lowerDistance = original.lowerDistance;
        liftDistance = original.liftDistance;
        reactionTime = original.reactionTime;
        planVelocityLimit = original.planVelocityLimit;
        shootVelocityLimit = original.shootVelocityLimit;
        aimErrorMoving = original.aimErrorMoving;
        aimErrorSlow = original.aimErrorSlow;
        keeperFollows = original.keeperFollows;
        keeperFollowRange = original.keeperFollowRange;
        passChance = original.passChance;
        random = original.random;
    }

    void update(float dt) override
    {
        FoosballAI::update(dt);
        if (!simulation || simulation->ballState != FoosballSimulation::IN_PLAY)
        {
            inPlay = 0.0f;
            return;
        }
        inPlay += dt;
        if (inPlay < concedeDelay)
            return;
        inPlay = 0.0f;
        simulation->ballPosition = {FoosballSimulation::TABLE_LENGTH + goalDepth, FoosballSimulation::BALL_RADIUS,
                                    FoosballSimulation::TABLE_WIDTH / 2.0f};
        simulation->ballVelocity = {goalSpeed, 0.0f, 0.0f};
        simulation->ballResting = false;
    }

private:
    float inPlay = 0.0f; // seconds the ball has been in play without a pause
};
} // namespace

bool applyTestHooks(std::vector<Opponent*>& roster)
{
    const char* concede = std::getenv(kOpponentsConcedeVariable);
    if (!concede || std::strcmp(concede, "1") != 0)
        return false;
    for (Opponent* opponent : roster)
    {
        FoosballAI* conceding = new ConcedingAI(*opponent->ai);
        delete opponent->ai;
        opponent->ai = conceding;
    }
    return true;
}

bool applyDeviceFailureHook()
{
    const char* failure = std::getenv(kDeviceFailureVariable);
    if (!failure)
        return false;
    D3D9TestSettings& settings = d3d9TestSettings();
    if (std::strcmp(failure, "noruntime") == 0)
        settings.noRuntime = true;
    else if (std::strcmp(failure, "shadermodel1") == 0)
    {
        settings.overrideShaderVersions = true;
        settings.vertexShaderMajor = 1;
        settings.vertexShaderMinor = 1;
        settings.pixelShaderMajor = 1;
        settings.pixelShaderMinor = 4;
    }
    else if (std::strcmp(failure, "nomode") == 0)
    {
        settings.overrideModes = true;
        settings.modes = {{800, 600, 60, D3DFMT_X8R8G8B8}, {1280, 1024, 60, D3DFMT_X8R8G8B8}};
        settings.currentMode = {1280, 1024, 60, D3DFMT_X8R8G8B8};
    }
    else if (std::strcmp(failure, "nodevice") == 0)
        settings.createDeviceResult = D3DERR_OUTOFVIDEOMEMORY;
    else
        return false;
    return true;
}

bool applyPresentCountHook()
{
    const char* path = std::getenv(kPresentCountVariable);
    if (!path || !*path)
        return false;
    static int file = -1;
    static unsigned long presented = 0;
    file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    d3d9TestSettings().presentResolved = [](void*) {
        // The count only grows, so each line covers the one before.
        char line[32];
        int length = std::snprintf(line, sizeof line, "%lu\n", ++presented);
        if (pwrite(file, line, static_cast<size_t>(length), 0) != length)
            return;
    };
    return true;
}
