// The table rules of a match frame: sub-steps of at most 1 ms with the mouse
// movement shared out over them, the dead-ball key and the automatic dead ball.

#include <gtest/gtest.h>

#include <vector>

#include "scenarios/TableScenes.h"
#include "engine/input/ZEInput.h"
#include "table/control/FoosballControl.h"
#include "table/match/MatchStepper.h"
#include "table/simulation/FoosballSimulation.h"

namespace {

// A control that only writes down what each sub-step handed it.
class RecordingControl : public FoosballControl
{
public:
    explicit RecordingControl(const ZEInput* input) : input(input) {}
    void initStates() override { ++starts; }
    void update(float dt) override
    {
        steps.push_back(dt);
        deltasX.push_back(input->mouseDeltaX);
        deltasY.push_back(input->mouseDeltaY);
    }

    const ZEInput* input;
    int starts = 0;
    std::vector<float> steps, deltasX, deltasY;
};

class DeadBallCounter : public DeadBallListener
{
public:
    int count = 0;
    void onDeadBall() override { ++count; }
};

class FrameRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stepper.simulation = &simulation;
        stepper.input = &input;
        simulation.addDeadBallListener(&deadBalls);
        stepper.startMatch(&human, &opponent, false);
        scenes::liftAllRods(simulation);
        human.steps.clear();
        human.deltasX.clear();
        human.deltasY.clear();
    }

    void pressKey(int code)
    {
        unsigned char keys[256] = {};
        DIMOUSESTATE mouse = {};
        input.updateScripted(keys, mouse);
        keys[code] = 0x80;
        input.updateScripted(keys, mouse);
    }

    FoosballSimulation simulation;
    ZEInput input;
    RecordingControl human{&input};
    RecordingControl opponent{&input};
    MatchStepper stepper;
    DeadBallCounter deadBalls;
};

TEST_F(FrameRules, MatchStartKicksOffWithOnlyTheOpponentListening)
{
    EXPECT_EQ(human.starts, 1);
    EXPECT_EQ(opponent.starts, 1);
    EXPECT_EQ(human.rods, simulation.teams[0].rods);
    EXPECT_EQ(opponent.rods, simulation.teams[1].rods);
    ASSERT_EQ(simulation.simulationListeners.size(), 1u);
    EXPECT_EQ(simulation.simulationListeners[0], &opponent);
    EXPECT_EQ(simulation.ballPosition.x, 54.5f);
    EXPECT_EQ(simulation.goals[0] + simulation.goals[1], 0);

    // The next match replaces the opponent on the listener list.
    RecordingControl next(&input);
    stepper.startMatch(&human, &next, false);
    ASSERT_EQ(simulation.simulationListeners.size(), 1u);
    EXPECT_EQ(simulation.simulationListeners[0], &next);
}

TEST_F(FrameRules, FramesAreCutIntoSubStepsOfAtMostOneMillisecond)
{
    const struct {
        float dt;
        std::vector<float> steps;
    } cases[] = {
        {0.001f, {0.001f}},
        {0.0025f, {0.001f, 0.001f, 0.0005f}},
        {0.0165f, {0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f,
                   0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.0005f}},
        {0.016f, std::vector<float>(16, 0.001f)},
        {0.0f, {}},
        {-0.004f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        human.steps.clear();
        opponent.steps.clear();
        EXPECT_EQ(stepper.runSubSteps(c.dt), static_cast<int>(c.steps.size()));
        ASSERT_EQ(human.steps.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_NEAR(human.steps[i], c.steps[i], 1e-7f) << i;
        EXPECT_EQ(opponent.steps.size(), c.steps.size());
    }
    EXPECT_EQ(stepper.runSubSteps(0.020f), 20);
}

// Whole millisecond counts, as the frame clock gives them (every one up to
// five seconds, then a minute and an hour): as many steps as milliseconds,
// none longer than 1 ms, together the frame.
TEST(FrameCut, WholeMillisecondFramesGiveOneStepPerMillisecond)
{
    std::vector<int> frames;
    for (int ms = 1; ms <= 5000; ++ms)
        frames.push_back(ms);
    frames.push_back(60000);
    frames.push_back(3600000);
    for (int ms : frames) {
        float dt = static_cast<float>(ms / 1000.0);
        double sum = 0.0;
        float longest = 0.0f;
        long long steps = MatchStepper::forEachSubStep(dt, [&](float h) {
            sum += h;
            longest = h > longest ? h : longest;
        });
        ASSERT_EQ(steps, ms) << ms << " ms";
        ASSERT_LE(longest, MatchStepper::maxSubStep) << ms << " ms";
        ASSERT_NEAR(sum, dt, 1e-6 * dt) << ms << " ms";
    }
}

// A single-precision remainder stops shrinking past about nine hours
// (rem - 0.001f == rem); a frame that long must still end, with the steps it
// is owed.
TEST(FrameCut, TenHourFrameEnds)
{
    const float dt = 36000.0f;  // seconds
    ASSERT_EQ(dt - 0.001f, dt);
    long long calls = 0;
    double sum = 0.0;
    long long steps = MatchStepper::forEachSubStep(dt, [&](float h) {
        ++calls;
        sum += h;
    });
    EXPECT_EQ(steps, calls);
    EXPECT_NEAR(static_cast<double>(steps), 36000000.0, 2.0);
    EXPECT_NEAR(sum, 36000.0, 0.01);
}

TEST_F(FrameRules, MouseMovementIsSharedOutAndRestored)
{
    unsigned char keys[256] = {};
    DIMOUSESTATE mouse = {};
    mouse.lX = 33;
    mouse.lY = -17;
    input.updateScripted(keys, mouse);

    stepper.runSubSteps(0.0165f);
    ASSERT_EQ(human.deltasX.size(), 17u);
    float sumX = 0.0f, sumY = 0.0f;
    for (std::size_t i = 0; i < human.deltasX.size(); ++i) {
        sumX += human.deltasX[i];
        sumY += human.deltasY[i];
    }
    EXPECT_NEAR(sumX, 33.0f, 1e-3f);
    EXPECT_NEAR(sumY, -17.0f, 1e-3f);
    EXPECT_NEAR(human.deltasX.back(), 33.0f * 0.5f / 16.5f, 1e-4f);  // the short last step
    EXPECT_EQ(input.mouseDeltaX, 33.0f);
    EXPECT_EQ(input.mouseDeltaY, -17.0f);

    // A frame without time applies no movement but keeps the poll's deltas.
    human.deltasX.clear();
    stepper.runSubSteps(0.0f);
    EXPECT_TRUE(human.deltasX.empty());
    EXPECT_EQ(input.mouseDeltaX, 33.0f);
}

TEST_F(FrameRules, DeadBallKeyWorksOnlyOnARestingBallOnlyTheHumanReaches)
{
    const struct {
        float x, z;      // resting ball, world frame
        bool practice;
        bool restarts;
    } cases[] = {
        {20.0f, 20.0f, false, true},    // at the human's defence
        {96.4f, 20.0f, false, false},   // at the opponent's defence: reach side 1
        {96.4f, 20.0f, true, true},     // the same in free practice
        {58.7f, 33.2f, false, false},   // nobody's: the automatic rule's business
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.practice);
        stepper.freePractice = c.practice;
        simulation.placeBall(c.x, c.z);
        int before = deadBalls.count;
        pressKey(DIK_D);
        EXPECT_EQ(stepper.applyDeadBallKey(), c.restarts);
        EXPECT_EQ(deadBalls.count - before, c.restarts ? 1 : 0);
        if (c.restarts) {
            EXPECT_EQ(simulation.ballPosition.x, 9.5f);
        }
    }
}

TEST_F(FrameRules, DeadBallKeyNeedsANewPressAndAStillBall)
{
    simulation.placeBall(20.0f, 20.0f);
    pressKey(DIK_D);
    // Held from the frame before: no new press.
    unsigned char keys[256] = {};
    keys[DIK_D] = 0x80;
    DIMOUSESTATE mouse = {};
    input.updateScripted(keys, mouse);
    EXPECT_FALSE(stepper.applyDeadBallKey());

    pressKey(DIK_D);
    simulation.ballResting = false;
    EXPECT_FALSE(stepper.applyDeadBallKey());
}

TEST_F(FrameRules, RestingBallNobodyReachesRestartsAtTheLastToucher)
{
    simulation.lastTouchTeam = 1;
    simulation.placeBall(58.7f, 33.2f);
    ASSERT_EQ(simulation.reachSide, -1);
    EXPECT_TRUE(stepper.applyAutomaticDeadBall());
    EXPECT_EQ(deadBalls.count, 1);
    EXPECT_NEAR(simulation.ballPosition.x, 107.9f, 1e-4f);

    // A ball someone can reach stays where it is.
    EXPECT_FALSE(stepper.applyAutomaticDeadBall());
    EXPECT_EQ(deadBalls.count, 1);
}

}
