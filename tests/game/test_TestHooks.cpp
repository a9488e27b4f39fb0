// The end-to-end tests' switch for conceding opponents: off unless the
// variable is exactly "1"; on, every opponent keeps its strength but a match
// against it, stepped as the match screen steps it with an idle human, ends
// 5-0 for the human within seconds.
#include "engine/input/ZEInput.h"
#include "hooks/TestHooks.h"
#include "platform/D3D9Test.h"
#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/control/AssistedControl.h"
#include "table/match/MatchStepper.h"
#include "table/simulation/FoosballSimulation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
class TestHooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createOpponents(roster);
        seedOpponents(roster, 7);
    }
    void TearDown() override
    {
        unsetenv(kOpponentsConcedeVariable);
        destroyOpponents(roster);
    }
    std::vector<Opponent*> roster;
};

TEST_F(TestHooksTest, OffUnlessTheVariableIsOne)
{
    std::vector<FoosballAI*> before;
    for (Opponent* opponent : roster)
        before.push_back(opponent->ai);
    for (const char* value : {(const char*)nullptr, "", "0", "yes", "1 "})
    {
        if (value)
            setenv(kOpponentsConcedeVariable, value, 1);
        else
            unsetenv(kOpponentsConcedeVariable);
        EXPECT_FALSE(applyTestHooks(roster)) << (value ? value : "unset");
        for (size_t i = 0; i < roster.size(); ++i)
            EXPECT_EQ(roster[i]->ai, before[i]);
    }
}

TEST_F(TestHooksTest, ConcedingOpponentLosesFiveNilWithinSeconds)
{
    const float rotateSpeed = roster[7]->ai->rotateSpeed;
    const float passChance = roster[7]->ai->passChance;
    setenv(kOpponentsConcedeVariable, "1", 1);
    ASSERT_TRUE(applyTestHooks(roster));
    FoosballAI* opponent = roster[7]->ai;
    EXPECT_FLOAT_EQ(opponent->rotateSpeed, rotateSpeed);
    EXPECT_FLOAT_EQ(opponent->passChance, passChance);

    FoosballSimulation simulation;
    simulation.rimEnabled = true;
    ZEInput input; // nobody touches the mouse
    AssistedControl human;
    human.input = &input;
    MatchStepper stepper;
    stepper.simulation = &simulation;
    stepper.input = &input;
    stepper.startMatch(&human, opponent, false);

    const float frame = 0.016f; // seconds
    float time = 0.0f;
    int goalsSeen = 0;
    while (simulation.ballState != FoosballSimulation::MATCH_OVER && time < 60.0f)
    {
        if (simulation.goalScored)
        {
            EXPECT_TRUE(simulation.goalByTeam0);
            ++goalsSeen;
        }
        simulation.goalScored = false;
        stepper.applyAutomaticDeadBall();
        stepper.runSubSteps(frame);
        time += frame;
    }
    EXPECT_EQ(simulation.ballState, FoosballSimulation::MATCH_OVER);
    EXPECT_EQ(simulation.goals[0], 5);
    EXPECT_EQ(simulation.goals[1], 0);
    EXPECT_EQ(goalsSeen, 5);
    EXPECT_LT(time, 30.0f);
    simulation.removeSimulationListener(opponent);
}
// The device-failure switch: each name sets its failure in the layer's test
// settings (which the layer reads when the game makes the call); no variable,
// or a name it does not know, leaves them as they were.
TEST(DeviceFailureHookTest, EachNameSetsItsFailureAndNothingElseDoes)
{
    struct Case
    {
        const char* value;
        bool applied;
        std::function<bool(const D3D9TestSettings&)> holds;
    };
    const D3D9TestSettings defaults;
    auto untouched = [&](const D3D9TestSettings& s) {
        return !s.noRuntime && !s.overrideShaderVersions && !s.overrideModes &&
               s.createDeviceResult == defaults.createDeviceResult;
    };
    const std::vector<Case> cases = {
        {nullptr, false, untouched},
        {"", false, untouched},
        {"NOMODE", false, untouched},
        {"nomode ", false, untouched},
        {"noruntime", true, [](const D3D9TestSettings& s) { return s.noRuntime; }},
        {"shadermodel1", true,
         [](const D3D9TestSettings& s) {
             return s.overrideShaderVersions && s.vertexShaderMajor == 1 && s.vertexShaderMinor == 1 &&
                    s.pixelShaderMajor == 1 && s.pixelShaderMinor == 4;
         }},
        {"nomode", true,
         [](const D3D9TestSettings& s) {
             return s.overrideModes && s.modes.size() == 2 && s.modes[0].Width == 800 && s.modes[1].Width == 1280 &&
                    s.currentMode.Width == 1280 && s.currentMode.Height == 1024;
         }},
        {"nodevice", true, [](const D3D9TestSettings& s) { return s.createDeviceResult == D3DERR_OUTOFVIDEOMEMORY; }},
    };
    for (const Case& c : cases)
    {
        d3d9ResetTestSettings();
        if (c.value)
            setenv(kDeviceFailureVariable, c.value, 1);
        else
            unsetenv(kDeviceFailureVariable);
        const char* shown = c.value ? c.value : "unset";
        EXPECT_EQ(applyDeviceFailureHook(), c.applied) << shown;
        EXPECT_TRUE(c.holds(d3d9TestSettings())) << shown;
    }
    d3d9ResetTestSettings();
    setenv(kDeviceFailureVariable, "noruntime", 1);
    ASSERT_TRUE(applyDeviceFailureHook());
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr) << "the game's first call sees no runtime";
    unsetenv(kDeviceFailureVariable);
    d3d9ResetTestSettings();
}
} // namespace
