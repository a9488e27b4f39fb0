// The end-to-end tests' switch for conceding opponents: off unless the
// variable is exactly "1"; on, every opponent keeps its strength but a match
// against it, stepped as the match screen steps it with an idle human, ends
// 5-0 for the human within seconds.
#include "engine/input/ZEInput.h"
#include "hooks/TestHooks.h"
#include "platform/D3D9Test.h"
#include "platform/GamePad.h"
#include "platform/PlatformFrameMarks.h"
#include "support/ScratchDirectory.h"
#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/control/AssistedControl.h"
#include "table/match/MatchStepper.h"
#include "table/simulation/FoosballSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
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
        unsetenv(kOpponentsScoreVariable);
        unsetenv(kBallAtVariable);
        destroyOpponents(roster);
    }
    std::vector<Opponent*> roster;
};

// One match against a scripted opponent with an idle human, stepped as the
// match screen steps it in frames of 16 ms, until it is over or `seconds`
// have passed; `each` sees the simulation after every frame (the goal flag
// is cleared before the next). Returns the seconds played.
float playAgainst(FoosballAI* opponent, float seconds, const std::function<void(FoosballSimulation&)>& each)
{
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
    while (simulation.ballState != FoosballSimulation::MATCH_OVER && time < seconds)
    {
        simulation.goalScored = false;
        stepper.applyAutomaticDeadBall();
        stepper.runSubSteps(frame);
        time += frame;
        each(simulation);
    }
    simulation.removeSimulationListener(opponent);
    return time;
}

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

    int goalsSeen = 0;
    int goals[2] = {0, 0};
    bool over = false;
    float time = playAgainst(opponent, 60.0f, [&](FoosballSimulation& simulation) {
        if (simulation.goalScored)
        {
            EXPECT_TRUE(simulation.goalByTeam0);
            ++goalsSeen;
        }
        goals[0] = simulation.goals[0];
        goals[1] = simulation.goals[1];
        over = simulation.ballState == FoosballSimulation::MATCH_OVER;
    });
    EXPECT_TRUE(over);
    EXPECT_EQ(goals[0], 5);
    EXPECT_EQ(goals[1], 0);
    EXPECT_EQ(goalsSeen, 5);
    EXPECT_LT(time, 30.0f);
}

TEST_F(TestHooksTest, ScoringOpponentWinsFiveNil)
{
    setenv(kOpponentsScoreVariable, "1", 1);
    ASSERT_TRUE(applyTestHooks(roster));
    int goals[2] = {0, 0};
    playAgainst(roster[0]->ai, 30.0f, [&](FoosballSimulation& simulation) {
        goals[0] = simulation.goals[0];
        goals[1] = simulation.goals[1];
    });
    EXPECT_EQ(goals[0], 0);
    EXPECT_EQ(goals[1], 5);
}

TEST_F(TestHooksTest, BallAtRollsTheBallToRestThereOnceAndOnlyForTwoNumbers)
{
    for (const char* value : {"", "26", "26,", ",33", "a,b", "26,33.2x", "26;33.2"})
    {
        setenv(kBallAtVariable, value, 1);
        EXPECT_FALSE(applyTestHooks(roster)) << value;
    }
    setenv(kBallAtVariable, "26,33.2", 1);
    ASSERT_TRUE(applyTestHooks(roster));
    int placings = 0;        // frames on which the ball stood still at the point having moved there
    bool wasThere = false;
    playAgainst(roster[0]->ai, 25.0f, [&](FoosballSimulation& simulation) {
        bool there = std::fabs(simulation.ballPosition.x - 26.0f) < 0.2f &&
                     std::fabs(simulation.ballPosition.z - 33.2f) < 0.01f && simulation.ballResting;
        if (there && !wasThere)
            ++placings;
        wasThere = there;
        if (there)
        {
            EXPECT_EQ(simulation.reachSide, 0) << "only the human reaches it there";
        }
    });
    EXPECT_EQ(placings, 1);
    EXPECT_TRUE(wasThere) << "it stays: nobody plays it";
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

// The two frame switches share the platform's one frame-mark hook: with both
// on (and the count's switched on twice) the count sees every frame once and
// every wait, and frames that read no pointer position write no pointer line.
TEST(FrameHooksTest, PresentCountAndPointerFramesListenTogether)
{
    const std::string presents = ::testing::TempDir() + "presents";
    const std::string pointer = ::testing::TempDir() + "pointer_frames";
    setenv(kPresentCountVariable, presents.c_str(), 1);
    setenv(kPointerFramesVariable, pointer.c_str(), 1);
    ASSERT_TRUE(applyPresentCountHook());
    ASSERT_TRUE(applyPointerFrameHook());
    ASSERT_TRUE(applyPresentCountHook());
    for (int frame = 0; frame < 3; ++frame)
        for (const char* part : {"pace_wait", "scene_pass", "sprite_pass_2", "sprite_pass_3", "resolve", "present"})
            platformMarkFrame(part);
    platformSetFrameMarkHook(nullptr, nullptr);
    unsetenv(kPresentCountVariable);
    unsetenv(kPointerFramesVariable);

    unsigned long presented = 0, heldBack = 0;
    std::ifstream counts(presents);
    counts >> presented >> heldBack;
    EXPECT_EQ(presented, 3u);
    EXPECT_EQ(heldBack, 3u);
    std::ifstream frames(pointer);
    ASSERT_TRUE(frames.is_open());
    EXPECT_EQ(frames.peek(), std::ifstream::traits_type::eof()) << "no pointer was ever seen";
}

// The pad script's lines: SDL's button and axis names, a trigger's half
// range, a positive frame count; anything else is refused whole.
TEST(PadScriptTest, LinesAreReadWithSDLsNamesAndAnythingElseIsRefused)
{
    struct Case
    {
        const char* line;
        PadScriptLine::Kind kind;
        int target;
        int value;
    };
    const Case cases[] = {
        {"press a", PadScriptLine::press, GAMEPAD_A, 0},
        {"release dpright", PadScriptLine::release, GAMEPAD_DPAD_RIGHT, 0},
        {"press  start\r", PadScriptLine::press, GAMEPAD_START, 0},
        {"press rightshoulder", PadScriptLine::press, GAMEPAD_RIGHT_SHOULDER, 0},
        {"axis lefty -32768", PadScriptLine::axis, GAMEPAD_LEFT_Y, -32768},
        {"axis righttrigger 32767", PadScriptLine::axis, GAMEPAD_RIGHT_TRIGGER, 32767},
        {"frames 3", PadScriptLine::frames, -1, 3},
        {"unplug", PadScriptLine::unplug, -1, 0},
        {"plug", PadScriptLine::plug, -1, 0},
        {"", PadScriptLine::invalid, -1, 0},
        {"press A", PadScriptLine::invalid, -1, 0},
        {"press a b", PadScriptLine::invalid, -1, 0},
        {"press", PadScriptLine::invalid, -1, 0},
        {"axis leftx 32768", PadScriptLine::invalid, -1, 0},
        {"axis lefttrigger -1", PadScriptLine::invalid, -1, 0},
        {"axis leftx 12x", PadScriptLine::invalid, -1, 0},
        {"frames 0", PadScriptLine::invalid, -1, 0},
        {"frames -2", PadScriptLine::invalid, -1, 0},
        {"unplug now", PadScriptLine::invalid, -1, 0},
        {"plug 2", PadScriptLine::invalid, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        PadScriptLine line = readPadScriptLine(c.line);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.target, c.target);
        EXPECT_EQ(line.value, c.value);
    }
}

// The switch plugs the virtual pad in at the first shown frame and carries
// out the lines appended to its file between frames, holding a press across
// the frames asked for, so that a polled read sees it.
TEST(PadScriptTest, TheFilesLinesDriveThePadBetweenShownFrames)
{
    ScratchDirectory scratch;
    std::string path = scratch.file("pad");
    scratch.writeText("pad", "");
    setenv(kPadScriptVariable, path.c_str(), 1);
    ASSERT_TRUE(gamePadOpen());
    ASSERT_TRUE(applyPadScriptHook());
    unsetenv(kPadScriptVariable);
    auto append = [&](const char* text) { std::ofstream(path, std::ios::app) << text; };
    auto shown = []() {
        platformMarkFrame("present"); // no frame shown: nothing happens
        platformMarkFrame("resolve");
        GAMEPADSTATE state;
        gamePadRead(&state);
        return state;
    };
    EXPECT_TRUE(shown().connected) << "plugged in at the first frame";
    append("press a\naxis leftx -20000\nframes 2\nrelease a\nbogus\npress b\nfra");
    GAMEPADSTATE first = shown();
    EXPECT_EQ(first.buttons, 1u << GAMEPAD_A);
    EXPECT_EQ(first.axes[GAMEPAD_LEFT_X], -20000);
    EXPECT_EQ(shown().buttons, 1u << GAMEPAD_A) << "held for the second frame";
    EXPECT_EQ(shown().buttons, 1u << GAMEPAD_B) << "released, the bad line skipped, B pressed";
    // A line comes in two pieces: carried out once whole.
    append("mes 1\nunplug\n");
    EXPECT_EQ(shown().buttons, 1u << GAMEPAD_B);
    EXPECT_FALSE(shown().connected) << "pulled out";
    // Out, the pad's lines are dropped; plugged in again, it is a new pad
    // that the game counts the old one's going away against.
    append("press x\nplug\nplug\npress y\n");
    GAMEPADSTATE again = shown();
    EXPECT_TRUE(again.connected) << "plugged in again";
    EXPECT_EQ(again.buttons, 1u << GAMEPAD_Y) << "X dropped while out, Y pressed on the new pad";
    EXPECT_EQ(again.unplugs, 1u);
    EXPECT_NE(again.padId, first.padId);
    append("unplug\n");
    EXPECT_FALSE(shown().connected) << "the second plug did not plug a second pad";
    platformSetFrameMarkHook(nullptr, nullptr);
    gamePadClose();
}
} // namespace
