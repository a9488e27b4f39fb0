// A match played with SDL's virtual game pad: Start and Back as P and Esc
// (tapped between two frames too), A and B answering the quit question that
// names them (and picking no rod when they do), the sticks turning and
// shifting the rod with the profile's sensitivity and rotation direction,
// the triggers' click shot and lift, the rod buttons, Y's dead ball, the
// pause when the pad is pulled out, and the rumble on goals that the
// profile's sound switches off.
#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/match/MatchScreen.h"
#include "game/match/PadMatchControl.h"
#include "game/state/Profile.h"
#include "platform/GamePad.h"
#include "scenarios/TableScenes.h"
#include "support/MatchScreenFixture.h"
#include "table/control/AssistedControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <unistd.h>

namespace
{
const float frame = 0.016f; // seconds
const int midfield = 2;     // the rod a MANUAL profile starts on

class PadMatchTest : public MatchScreenFixture
{
protected:
    void atMatchScreen() override
    {
        profile->rodSelection = 0; // MANUAL: the midfield rod, kept until a rod button
        pad = gamePadTestPlug();
        ASSERT_GE(pad, 0);
    }
    void TearDown() override
    {
        if (pad >= 0)
            gamePadTestUnplug(pad);
        gamePadClose();
        MatchScreenFixture::TearDown();
    }

    void enter(int level = 0)
    {
        game->gameState.currentLevel = level;
        screen->onEnter();
        run(1);
    }
    // Frames with the pad as it now stands and no key or mouse.
    void run(int frames, float dt = frame)
    {
        for (int i = 0; i < frames; ++i)
        {
            unsigned char keys[256] = {};
            DIMOUSESTATE mouse = {};
            GAMEPADSTATE state;
            gamePadRead(&state);
            game->input->updateScripted(keys, mouse, state);
            screen->update(dt);
        }
    }
    void press(int button)
    {
        gamePadTestSetButton(pad, button, true);
        run(1);
        gamePadTestSetButton(pad, button, false);
        run(1);
    }
    // A press let go before the next frame reads the pad.
    void tap(int button)
    {
        gamePadTestSetButton(pad, button, true);
        gamePadTestSetButton(pad, button, false);
    }
    // A key down for a frame and up for one, the pad left as it stands.
    void pressKey(int code)
    {
        for (bool down : {true, false})
        {
            unsigned char keys[256] = {};
            keys[code] = down ? 0x80 : 0;
            DIMOUSESTATE mouse = {};
            GAMEPADSTATE state;
            gamePadRead(&state);
            game->input->updateScripted(keys, mouse, state);
            screen->update(frame);
        }
    }
    Rod& rod(int index) { return screen->simulation.teams[0].rods[index]; }

    int pad = -1;
};

TEST_F(PadMatchTest, StartPausesBackAsksAndAOrBAnswer)
{
    enter();
    press(GAMEPAD_START);
    EXPECT_TRUE(screen->paused);
    press(GAMEPAD_BACK);
    EXPECT_FALSE(screen->quitDialog) << "Back while paused does nothing, as Esc";
    press(GAMEPAD_START);
    EXPECT_FALSE(screen->paused);

    press(GAMEPAD_BACK);
    ASSERT_TRUE(screen->quitDialog);
    EXPECT_TRUE(screen->paused);
    press(GAMEPAD_START);
    EXPECT_TRUE(screen->quitDialog) << "Start in the question does nothing, as P";
    int selection = screen->userControl->rodSelection;
    press(GAMEPAD_B);
    EXPECT_FALSE(screen->quitDialog);
    EXPECT_FALSE(screen->paused);
    EXPECT_EQ(screen->userControl->rodSelection, selection) << "B answered no and picked no rod (ALL)";

    press(GAMEPAD_BACK);
    press(GAMEPAD_A);
    EXPECT_TRUE(screen->leaving);
    EXPECT_EQ(screen->transitionState, VLScreen::fadingOut);
}

// A button pressed and let go between two frames counts, once, as a key
// typed on a slow frame does: Start pauses and resumes, Back asks, B answers.
TEST_F(PadMatchTest, ButtonsTappedBetweenTwoFramesCountOnce)
{
    enter();
    for (int taps = 1; taps <= 5; ++taps)
    {
        tap(GAMEPAD_START);
        run(1);
        EXPECT_EQ(screen->paused, taps % 2 == 1) << "after " << taps << " taps";
        run(2);
        EXPECT_EQ(screen->paused, taps % 2 == 1) << "seen once, after " << taps << " taps";
    }
    ASSERT_TRUE(screen->paused);
    tap(GAMEPAD_START);
    run(1);
    ASSERT_FALSE(screen->paused);

    tap(GAMEPAD_BACK);
    run(2);
    ASSERT_TRUE(screen->quitDialog);
    tap(GAMEPAD_B);
    run(2);
    EXPECT_FALSE(screen->quitDialog);
    EXPECT_FALSE(screen->paused) << "B answered no, and only once";
}

// The quit question names the buttons that answer it: the pad's A and B when
// the pad's Back asked it, the keys' Y and N when Esc did.
TEST_F(PadMatchTest, TheQuitQuestionNamesTheButtonsOfWhatAskedIt)
{
    const std::string keysQuestion = "ARE YOU SURE YOU WANT TO QUIT? ([Y]/[N])";
    const std::string padQuestion = "ARE YOU SURE YOU WANT TO QUIT? ([A]/[B])";
    enter();
    press(GAMEPAD_BACK);
    ASSERT_TRUE(screen->quitDialog);
    EXPECT_EQ(screen->quitQuestionText(), padQuestion);
    press(GAMEPAD_B);
    ASSERT_FALSE(screen->quitDialog);

    pressKey(MatchScreen::quitKey);
    ASSERT_TRUE(screen->quitDialog);
    EXPECT_EQ(screen->quitQuestionText(), keysQuestion) << "Esc asks with the keys' letters, a pad plugged in or not";
    pressKey(MatchScreen::quitNoKey);
    ASSERT_FALSE(screen->quitDialog);

    press(GAMEPAD_BACK);
    EXPECT_EQ(screen->quitQuestionText(), padQuestion) << "asked from the pad again";
}

TEST_F(PadMatchTest, TheSticksTurnAndShiftWithTheProfilesSettings)
{
    const struct
    {
        int axis;
        int horizontalSens, verticalSens, rodRotDir;
        float angleChange; // radians after 10 frames at full deflection
        float shiftChange; // table units after one frame
    } cases[] = {
        // 2400 counts/s x 0.16 s = 384 counts x 8 x 0.007 / 7.5 rad per count
        {GAMEPAD_LEFT_X, 8, 8, 0, -2.8672f, 0.0f},
        {GAMEPAD_RIGHT_X, 8, 8, 0, -2.8672f, 0.0f},
        {GAMEPAD_LEFT_X, 8, 8, 1, 2.8672f, 0.0f},     // OPPOSITE
        {GAMEPAD_LEFT_X, 1, 8, 0, -0.3584f, 0.0f},
        // up: 38.4 counts in a frame x 8 x 0.045 / 7.5 units per count, toward +z
        {GAMEPAD_LEFT_Y, 8, 8, 0, 0.0f, 1.8432f},
        {GAMEPAD_RIGHT_Y, 8, 15, 0, 0.0f, 3.456f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.axis);
        SCOPED_TRACE(c.horizontalSens);
        profile->horizontalMouseSens = c.horizontalSens;
        profile->verticalMouseSens = c.verticalSens;
        profile->rodRotDir = c.rodRotDir;
        enter();
        scenes::liftAllRods(screen->simulation);
        rod(midfield).angle = 0.0f;
        rod(midfield).shift = 0.0f;
        bool vertical = c.axis == GAMEPAD_LEFT_Y || c.axis == GAMEPAD_RIGHT_Y;
        gamePadTestSetAxis(pad, c.axis, vertical ? -32768 : 32767);
        run(vertical ? 1 : 10);
        gamePadTestSetAxis(pad, c.axis, 0);
        EXPECT_NEAR(rod(midfield).angle, c.angleChange, 0.01f);
        EXPECT_NEAR(rod(midfield).shift, c.shiftChange, 0.01f);
        // At rest, and a little off centre, the stick moves nothing.
        gamePadTestSetAxis(pad, c.axis, 5000);
        float angle = rod(midfield).angle;
        float shift = rod(midfield).shift;
        run(10);
        gamePadTestSetAxis(pad, c.axis, 0);
        EXPECT_FLOAT_EQ(rod(midfield).angle, angle);
        EXPECT_FLOAT_EQ(rod(midfield).shift, shift);
    }
}

TEST_F(PadMatchTest, TheTriggersShootAndLift)
{
    enter();
    rod(midfield).angle = 0.0f;
    gamePadTestSetAxis(pad, GAMEPAD_RIGHT_TRIGGER, 32767);
    run(10);
    EXPECT_NEAR(rod(midfield).angle, -0.5f, 1e-4f) << "wound back and held";
    gamePadTestSetAxis(pad, GAMEPAD_RIGHT_TRIGGER, 0);
    run(10);
    EXPECT_NEAR(rod(midfield).angle, 0.5f, 1e-4f) << "swung through";
    gamePadTestSetAxis(pad, GAMEPAD_LEFT_TRIGGER, 32767);
    run(10);
    EXPECT_NEAR(rod(midfield).angle, 1.2f, 1e-4f) << "lifted while held";
    gamePadTestSetAxis(pad, GAMEPAD_LEFT_TRIGGER, 0);
}

TEST_F(PadMatchTest, TheButtonsPickTheRodsAndTheAssistedMode)
{
    enter();
    AssistedControl& control = *screen->userControl;
    ASSERT_EQ(control.rodSelection, midfield);
    const struct
    {
        int button;
        int selection;
    } steps[] = {
        {GAMEPAD_LEFT_SHOULDER, 1},  {GAMEPAD_LEFT_SHOULDER, 0}, {GAMEPAD_LEFT_SHOULDER, 0},
        {GAMEPAD_RIGHT_SHOULDER, 1}, {GAMEPAD_RIGHT_SHOULDER, 2}, {GAMEPAD_RIGHT_SHOULDER, 3},
        {GAMEPAD_RIGHT_SHOULDER, 3}, {GAMEPAD_A, AssistedControl::SELECT_AUTO},
        {GAMEPAD_B, AssistedControl::SELECT_ALL}, {GAMEPAD_X, AssistedControl::SELECT_BACK},
    };
    for (const auto& step : steps)
    {
        press(step.button);
        EXPECT_EQ(control.rodSelection, step.selection) << "after button " << step.button;
    }
    bool assisted = control.assistedMode;
    press(GAMEPAD_DPAD_UP);
    EXPECT_EQ(control.assistedMode, !assisted);
    press(GAMEPAD_DPAD_UP);
    EXPECT_EQ(control.assistedMode, assisted);
}

TEST_F(PadMatchTest, YReportsADeadBallWhereDWould)
{
    enter();
    scenes::liftAllRods(screen->simulation);
    screen->simulation.placeBall(20.0f, 20.0f);
    screen->announcements.clear();
    run(1);
    press(GAMEPAD_Y);
    ASSERT_TRUE(screen->announcements.active);
    EXPECT_EQ(screen->announcements.current.text, "DEAD BALL");
    EXPECT_NEAR(screen->simulation.ballPosition.x, 9.5f, 0.5f);
}

TEST_F(PadMatchTest, PullingThePadOutPausesTheMatchUntilThePlayerResumes)
{
    enter();
    run(2);
    ASSERT_FALSE(screen->paused);
    gamePadTestUnplug(pad);
    pad = -1;
    run(1);
    EXPECT_TRUE(screen->paused);
    EXPECT_FALSE(screen->quitDialog);
    run(30);
    EXPECT_TRUE(screen->paused) << "stays paused";
    pad = gamePadTestPlug();
    run(5);
    EXPECT_TRUE(screen->paused) << "plugging it in again does not resume";
    press(GAMEPAD_START);
    EXPECT_FALSE(screen->paused);
}

TEST_F(PadMatchTest, GoalsRumbleUnlessTheProfilesSoundIsOff)
{
    for (bool sound : {true, false})
    {
        SCOPED_TRACE(sound);
        profile->sound = sound;
        enter();
        game->input->lastRumble[0] = 0;
        // The ball just short of the opponent's goal's entry depth, rolling in.
        scenes::liftAllRods(screen->simulation);
        screen->simulation.placeBall(screen->simulation.length + 3.7f, screen->simulation.width / 2.0f);
        screen->simulation.ballResting = false;
        screen->simulation.ballVelocity = {80.0f, 0.0f, 0.0f};
        run(40);
        ASSERT_EQ(screen->simulation.goals[0], 1);
        EXPECT_EQ(game->input->lastRumble[0], sound ? PadMatchControl::goalRumbleLow : 0u);
        WORD low = 0, high = 0;
        gamePadTestLastRumble(pad, &low, &high);
        if (sound)
        {
            EXPECT_EQ(low, PadMatchControl::goalRumbleLow);
        }
    }
}

// The line's switch follows the pad's plugging through the input's real
// poll; how the line draws is pinned by the HUD's drawing tests.
TEST_F(PadMatchTest, TheControlLineNamesThePadsButtonsWhileOneIsPluggedIn)
{
    enter();
    std::string withPad = screen->controlText();
    EXPECT_EQ(withPad, "PAD:[STICKS],[RT],[LT],[LB],[RB],[A],[B],[X],[Y] PAUSE:[START] QUIT:[BACK]");
    gamePadTestUnplug(pad);
    pad = -1;
    run(1);
    EXPECT_EQ(std::string(screen->controlText()).substr(0, 8), "CONTROL:");
}
} // namespace
