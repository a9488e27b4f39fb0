/*
 * Tests the keyboard-and-mouse reader over scripted devices. Each test sets key bytes, mouse
 * motion, focus or failing calls through the dinputTest hooks, then calls init and update and
 * checks what the reader reports and how often each device call was made. The fixture sends the
 * error log to a file for this process and compares its whole content, so a successful init must
 * log nothing. A press is judged against the poll before it, so tests that tell a press from a
 * hold poll at least twice.
 */
#include "engine/input/ZEInput.h"

#include "engine/util/ZEError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A window handle the scripted devices never look into.
int windowStandIn;
HWND const fakeWindow = reinterpret_cast<HWND>(&windowStandIn);

// Scripted devices, a scratch error log, and an input reader to poll.
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears scripted failures, call counts and device state left by an earlier test, since
        // later checks count calls from zero.
        dinputTestReset();
        dinputTestUseScriptedDevices(true);
        savedLog = errorLogPath;
        // The process id keeps separate test processes from sharing one log, and removing the file
        // first means log() sees only this test's lines.
        logPath = "/tmp/vorlan_input_log_" + std::to_string(getpid()) + ".txt";
        std::remove(logPath.c_str());
        // Widening byte by byte is enough here because the path is built from ASCII text and
        // digits.
        errorLogPath = std::wstring(logPath.begin(), logPath.end());
    }
    void TearDown() override
    {
        // The reader gives its devices back while they are still scripted.
        reader.reset();
        std::remove(logPath.c_str());
        errorLogPath = savedLog;
        dinputTestReset();
    }
    std::string log() const
    {
        // When nothing was logged the file does not exist, and the stream yields an empty string,
        // which the success tests compare against.
        std::ifstream in(logPath, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void hold(std::initializer_list<int> codes)
    {
        // Indexed by key code; every key not listed stays at zero, so hold({}) releases them all,
        // and 0x80 is the high bit the reader takes as down.
        BYTE keys[256] = {};
        for (int code : codes)
            keys[code] = 0x80;
        dinputTestSetKeys(keys);
    }
    static void buttons(bool left, bool right)
    {
        // Byte 0 is the left button and byte 1 the right; the other two stay up.
        BYTE b[4] = {BYTE(left ? 0x80 : 0), BYTE(right ? 0x80 : 0), 0, 0};
        dinputTestSetMouseButtons(b);
    }

    std::unique_ptr<ZEInput> reader = std::make_unique<ZEInput>();
    // A reference into reader, valid only until TearDown resets it, so tests use it only in their
    // bodies.
    ZEInput& input = *reader;
    std::wstring savedLog;
    std::string logPath;
};

// Pairs a device call the script can fail with the exact error text init must log for it.
struct InitStep
{
    DInputCall call;
    const char* message;
};

// The nine set-up calls in their order, each with the one line it logs.
const InitStep initSteps[] = {
    {DInputCall::Create, "Keyboard and mouse not available (the game reads them through its window on the display)"},
    {DInputCall::CreateKeyboard, "Could not create Directinput device for keyboard."},
    {DInputCall::CreateMouse, "Could not create Directinput device for mouse."},
    {DInputCall::KeyboardFormat, "Could not set keyboard data format."},
    {DInputCall::MouseFormat, "Could not set mouse data format."},
    {DInputCall::KeyboardLevel, "Could not set cooperative level for keyboard."},
    {DInputCall::MouseLevel, "Could not set cooperative level for mouse."},
    {DInputCall::KeyboardAcquire, "Could not acquire keyboard."},
    {DInputCall::MouseAcquire, "Could not acquire mouse."},
};

TEST_F(InputTest, EachFailingInitStepLogsItsOwnLineAndStopsThere)
{
    // For each step in turn, only that call fails. With failing = 2 (CreateMouse), Create,
    // CreateKeyboard and CreateMouse are each called once and the six calls after it never, so
    // init must return at the first failure.
    for (size_t failing = 0; failing < std::size(initSteps); ++failing)
    {
        SCOPED_TRACE(initSteps[failing].message);
        dinputTestReset();
        dinputTestUseScriptedDevices(true);
        std::remove(logPath.c_str());
        dinputTestFail(initSteps[failing].call, E_FAIL);

        // A fresh reader for each step, so every init starts from no devices rather than the
        // fixture's reader.
        ZEInput fresh;
        EXPECT_FALSE(fresh.init(nullptr, fakeWindow));
        EXPECT_EQ(log(), std::string("error: ") + initSteps[failing].message + "\n");
        for (size_t step = 0; step < std::size(initSteps); ++step)
            EXPECT_EQ(dinputTestCallCount(initSteps[step].call), step <= failing ? 1 : 0) << "step " << step;
    }
}

TEST_F(InputTest, TheReaderGivesTheMouseBackWhenItGoes)
{
    {
        // Its destructor at the end of this scope must release the mouse the init engaged.
        ZEInput other;
        ASSERT_TRUE(other.init(nullptr, fakeWindow));
        EXPECT_TRUE(dinputTestMouseEngaged());
    }
    EXPECT_FALSE(dinputTestMouseEngaged()) << "a reader that is gone still holds the mouse";
}

TEST_F(InputTest, AnySuccessCodePassesAnInitStep)
{
    // S_FALSE is a success code other than S_OK, so init must test for success rather than compare
    // with S_OK.
    dinputTestFail(DInputCall::KeyboardAcquire, S_FALSE);
    EXPECT_TRUE(input.init(nullptr, fakeWindow));
    EXPECT_EQ(log(), "");
}

TEST_F(InputTest, InitTakesTheMouseForTheWindow)
{
    ASSERT_TRUE(input.init(nullptr, fakeWindow));
    EXPECT_NE(input.directInput, nullptr);
    EXPECT_NE(input.keyboardDevice, nullptr);
    EXPECT_NE(input.mouseDevice, nullptr);
    EXPECT_TRUE(dinputTestMouseEngaged());
    EXPECT_EQ(log(), "");
}

TEST_F(InputTest, HeldKeyIsPressedOnceAndAgainAfterRelease)
{
    ASSERT_TRUE(input.init(nullptr, fakeWindow));
    // down, down, down, up, down: presses on the first and the last poll only
    const bool downs[] = {true, true, true, false, true};
    const bool presses[] = {true, false, false, false, true};
    for (int poll = 0; poll < 5; ++poll)
    {
        if (downs[poll])
            hold({DIK_P});
        else
            hold({});
        input.update();
        EXPECT_EQ(input.keyDown(DIK_P), downs[poll]) << "poll " << poll;
        EXPECT_EQ(input.keyPressed(DIK_P), presses[poll]) << "poll " << poll;
    }
}

TEST_F(InputTest, KeyHeldThroughStartUpCountsAsPressedOnTheFirstPoll)
{
    hold({DIK_ESCAPE});
    ASSERT_TRUE(input.init(nullptr, fakeWindow));
    input.update();
    EXPECT_TRUE(input.keyPressed(DIK_ESCAPE));
    input.update();
    EXPECT_TRUE(input.keyDown(DIK_ESCAPE));
    EXPECT_FALSE(input.keyPressed(DIK_ESCAPE));
}

TEST_F(InputTest, TwoKeysInOneFrameAreBothPressed)
{
    ASSERT_TRUE(input.init(nullptr, fakeWindow));
    input.update();
    hold({DIK_Y, DIK_N});
    input.update();
    EXPECT_TRUE(input.keyPressed(DIK_Y));
    EXPECT_TRUE(input.keyPressed(DIK_N));
    EXPECT_FALSE(input.keyPressed(DIK_X));
}

TEST_F(InputTest, DeltasAreTheMotionOfOnePollOnly)
{
    ASSERT_TRUE(input.init(nullptr, fakeWindow));
    dinputTestMoveMouse(3, -4, 0);
    // Motion between polls adds up: x is 3 + 10 = 13, y is -4 + 1 = -3, and the wheel reads 0 +
    // 120.
    dinputTestMoveMouse(10, 1, 120);
    input.update();
    EXPECT_EQ(input.mouseDeltaX, 13.0f);
    EXPECT_EQ(input.mouseDeltaY, -3.0f);
    EXPECT_EQ(input.mouseState.lZ, 120);
    // A poll with no new motion gives zero, so the deltas do not carry over from the poll before.
    input.update();
    EXPECT_EQ(input.mouseDeltaX, 0.0f);
    EXPECT_EQ(input.mouseDeltaY, 0.0f);
}

TEST_F(InputTest, ButtonsFollowTheHighBit)
{
    ASSERT_TRUE(input.init(nullptr, fakeWindow));
    buttons(true, false);
    input.update();
    EXPECT_TRUE(input.leftButtonDown());
    EXPECT_FALSE(input.rightButtonDown());
    buttons(false, true);
    input.update();
    EXPECT_FALSE(input.leftButtonDown());
    EXPECT_TRUE(input.rightButtonDown());
}

TEST_F(InputTest, FailedReadIsAnsweredByOneAcquireAndOneMoreRead)
{
    ASSERT_TRUE(input.init(nullptr, fakeWindow));
    hold({DIK_C});
    dinputTestMoveMouse(7, 0, 0);
    // The final 1 makes each read fail once. The reader answers with one acquire and a second
    // read, giving two reads, and two acquires counting init's.
    dinputTestFail(DInputCall::KeyboardRead, DIERR_INPUTLOST, 1);
    dinputTestFail(DInputCall::MouseRead, DIERR_INPUTLOST, 1);
    input.update();
    EXPECT_EQ(dinputTestCallCount(DInputCall::KeyboardRead), 2);
    EXPECT_EQ(dinputTestCallCount(DInputCall::KeyboardAcquire), 2);
    EXPECT_EQ(dinputTestCallCount(DInputCall::MouseRead), 2);
    EXPECT_EQ(dinputTestCallCount(DInputCall::MouseAcquire), 2);
    EXPECT_TRUE(input.keyDown(DIK_C));
    EXPECT_EQ(input.mouseDeltaX, 7.0f);
}

TEST_F(InputTest, NothingIsDownWhileTheWindowIsInTheBackground)
{
    ASSERT_TRUE(input.init(nullptr, fakeWindow));
    hold({DIK_SPACE});
    buttons(true, true);
    input.update();
    ASSERT_TRUE(input.keyDown(DIK_SPACE));

    // Out of focus, held keys and buttons read as up, motion is dropped and the mouse is released.
    dinputTestSetFocus(false);
    dinputTestMoveMouse(50, 50, 0);
    input.update();
    EXPECT_FALSE(input.keyDown(DIK_SPACE));
    EXPECT_FALSE(input.leftButtonDown());
    EXPECT_EQ(input.mouseDeltaX, 0.0f);
    EXPECT_FALSE(dinputTestMouseEngaged());

    // Back in front: the poll re-acquires; motion from the background is not reported.
    dinputTestSetFocus(true);
    dinputTestMoveMouse(2, 0, 0);
    input.update();
    EXPECT_TRUE(dinputTestMouseEngaged());
    // Space was reported up while in the background, so holding it again on return counts as a
    // fresh press.
    EXPECT_TRUE(input.keyPressed(DIK_SPACE));
    EXPECT_TRUE(input.leftButtonDown());
    // The motion scripted just before the re-acquiring poll is dropped as well; only the next poll
    // reports its 2.
    EXPECT_EQ(input.mouseDeltaX, 0.0f);
    dinputTestMoveMouse(2, 0, 0);
    input.update();
    EXPECT_EQ(input.mouseDeltaX, 2.0f);
}

TEST_F(InputTest, InitWithTheWindowInTheBackgroundSucceedsAndEngagesLater)
{
    dinputTestSetFocus(false);
    ASSERT_TRUE(input.init(nullptr, fakeWindow));
    EXPECT_FALSE(dinputTestMouseEngaged());
    hold({DIK_1});
    input.update();
    // Keys held while the window is in the background read as up, so when focus comes back the
    // held key registers as a new press.
    EXPECT_FALSE(input.keyDown(DIK_1));
    dinputTestSetFocus(true);
    input.update();
    EXPECT_TRUE(dinputTestMouseEngaged());
    EXPECT_TRUE(input.keyPressed(DIK_1));
}

TEST_F(InputTest, ScriptedPollUsesTheSameEdgesAndDeltas)
{
    BYTE keys[256] = {};
    DIMOUSESTATE mouse = {};
    keys[DIK_D] = 0x80;
    mouse.lX = -5;
    mouse.lY = 9;
    mouse.rgbButtons[0] = 0x80;
    // Takes key bytes and mouse state directly, without init or devices, yet applies the same
    // press and delta rules.
    input.updateScripted(keys, mouse);
    EXPECT_TRUE(input.keyPressed(DIK_D));
    EXPECT_TRUE(input.leftButtonDown());
    EXPECT_EQ(input.mouseDeltaX, -5.0f);
    EXPECT_EQ(input.mouseDeltaY, 9.0f);
    input.updateScripted(keys, DIMOUSESTATE());
    EXPECT_TRUE(input.keyDown(DIK_D));
    EXPECT_FALSE(input.keyPressed(DIK_D));
    EXPECT_EQ(input.mouseDeltaX, 0.0f);
}

TEST_F(InputTest, PollWithoutDevicesReportsNothing)
{
    BYTE keys[256] = {};
    keys[DIK_X] = 0x80;
    DIMOUSESTATE mouse = {};
    mouse.lX = 4;
    input.updateScripted(keys, mouse);
    // With no devices, update reports nothing down and no motion, but the scripted keys move into
    // previousKeys.
    input.update();
    EXPECT_FALSE(input.keyDown(DIK_X));
    EXPECT_TRUE(input.previousKeys[DIK_X] & 0x80);
    EXPECT_EQ(input.mouseDeltaX, 0.0f);
}

}  // namespace
