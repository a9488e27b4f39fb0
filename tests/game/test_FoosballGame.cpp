#include "engine/gui/ZEScreen.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/app/WinMain.h"
#include "platform/MMSystem.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

namespace {

// An application object on an injected clock; nothing is initialised, so no
// window, device or sound is needed.
class GameClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platformSetClock([this] { return now; });
        platformClearTimeRecord();
        game = new FoosballGame();
    }
    void TearDown() override
    {
        delete game;
        platformSetClock(nullptr);
        platformClearTimeRecord();
        platformDiscardMessages();
    }
    DWORD now = 5000;
    FoosballGame* game = nullptr;
};

TEST_F(GameClockTest, FirstFrameHasNoTimeBehindIt)
{
    EXPECT_EQ(game->lastFrameTime, 0u);
    EXPECT_FLOAT_EQ(game->measureFrameTime(), 0.0f) << "not the time since the program started";
    now += 16;
    EXPECT_FLOAT_EQ(game->measureFrameTime(), 0.016f);
    now += 2500;  // a long stall is passed on unchanged
    EXPECT_FLOAT_EQ(game->measureFrameTime(), 2.5f);
}

TEST_F(GameClockTest, WrappedCounterGivesTrueSmallDt)
{
    now = 0xFFFFFFF8u;
    game->measureFrameTime();
    now = 0x00000008u;
    EXPECT_FLOAT_EQ(game->measureFrameTime(), 0.016f);
    EXPECT_EQ(game->lastFrameTime, 8u);
}

TEST_F(GameClockTest, FrameAdvancesTheClock)
{
    game->frame();
    EXPECT_EQ(game->lastFrameTime, 5000u);
    now = 5040;
    game->frame();
    EXPECT_EQ(game->lastFrameTime, 5040u);
}

// A screen that records the frame time of each of its updates.
class TimedScreen : public ZEScreen
{
public:
    using ZEScreen::ZEScreen;
    void update(float dt) override { times.push_back(dt); }
    std::vector<float> times;
};

// A screen whose update enters another, as the end of a fade-out does, and
// whose entering and first drawing take the clock on by a given time.
class EnteringScreen : public ZEScreen
{
public:
    EnteringScreen(ZERenderer* renderer, ZEInput* input, ZEScreen* next, DWORD& now, DWORD cost)
        : ZEScreen(renderer, input), next(next), now(now), cost(cost)
    {
    }
    void update(float) override
    {
        renderer->currentScreen = next;
        now += cost;
    }

private:
    ZEScreen* next;
    DWORD& now;
    DWORD cost;
};

TEST_F(GameClockTest, AnEnteredScreensTimeStartsAtItsFirstPicture)
{
    TimedScreen match(game->renderer, game->input);
    EnteringScreen menu(game->renderer, game->input, &match, now, 12000);
    game->renderer->currentScreen = &menu;
    game->frame();
    now += 16;
    game->frame();
    now += 2500;  // a stall once the screen shows is played through
    game->frame();
    game->renderer->currentScreen = nullptr;
    ASSERT_EQ(match.times.size(), 2u);
    EXPECT_FLOAT_EQ(match.times[0], 0.016f) << "the 12 s of entering it are not played through";
    EXPECT_FLOAT_EQ(match.times[1], 2.5f);
}

// The frame loop as the message loop runs it, readyForFrame and then frame
// when it says so, on the made-up clock: a frame takes its cost of the clock,
// and a wait the milliseconds it sleeps (Sleep(0), the shortest wait, the
// clock's grain of 1 ms). Two seconds of a fast menu first, so that the pacer
// has seen the presentation not wait, then the case's frames. Every wait is
// judged against the pacer's own answer at that moment: a sleep beyond what
// it asks for slows every paced screen (one more refresh period's sleep
// halves the menu's rate), and the pacer's own tests cannot see it.
TEST_F(GameClockTest, TheFrameLoopSleepsOnlyWhatThePacerAsks)
{
    const struct
    {
        const char* what;
        double displayRate; // Hz, as the display reports it
        DWORD frameCost;    // ms a frame takes to update, draw and present
        double rate;        // frames per second the loop holds
        bool sleeps;        // the loop waits at all between frames
    } cases[] = {
        {"a fast menu", 60.0, 2, 60.0, true},
        {"a fast menu on a fast display", 144.0, 1, 144.0, true},
        {"a frame just inside the period", 60.0, 15, 60.0, true},
        {"a frame just over the period", 60.0, 17, 1000.0 / 17.0, false},
        {"a slow match", 60.0, 30, 1000.0 / 30.0, false},
    };
    const DWORD warmUp = 2000;     // ms of the fast menu
    const DWORD settle = 1000;     // ms of the case's frames before the rate is taken
    const DWORD span = 5000;       // ms over which the rate is taken
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete game->pacer;
        game->pacer = new ZEFramePacer(c.displayRate);
        const DWORD start = now;
        bool caseStarted = false;  // a frame of the case's cost has started
        int waits = 0;             // readyForFrame calls that slept, once the case started
        int oversleeps = 0;        // readyForFrame calls that slept more than the pacer asked for
        int idles = 0;             // ... that said not yet and did not wait
        int frameSleeps = 0;       // frames that slept (only the wait before a frame may)
        int frames = 0;            // frames started within the span
        DWORD firstStart = 0, lastStart = 0;
        int calls = 0;
        while (now - start < warmUp + settle + span && ++calls < 1000000)
        {
            double asked = game->pacer->waitBefore(now / 1000.0) * 1000.0;  // ms
            platformClearTimeRecord();
            bool ready = game->readyForFrame();
            DWORD slept = 0;
            for (DWORD ms : platformTimeRecord().sleeps)
                slept += ms;
            bool waited = !platformTimeRecord().sleeps.empty();
            if (caseStarted && waited)
                ++waits;
            if (slept > asked + 1e-6 && oversleeps++ == 0)
                ADD_FAILURE() << "slept " << slept << " ms where the pacer asked for " << asked << " ms, "
                              << (now - start) << " ms into the run";
            if (!ready)
            {
                if (!waited && idles++ == 0)
                    ADD_FAILURE() << "not ready, yet no wait, " << (now - start) << " ms into the run";
                now += slept > 0 ? slept : 1;
                continue;
            }
            const DWORD startedAt = now - start;
            platformClearTimeRecord();
            game->frame();
            if (!platformTimeRecord().sleeps.empty() && frameSleeps++ == 0)
                ADD_FAILURE() << "a frame slept " << platformTimeRecord().sleeps[0] << " ms";
            if (startedAt >= warmUp + settle)
            {
                if (frames++ == 0)
                    firstStart = startedAt;
                lastStart = startedAt;
            }
            caseStarted = startedAt >= warmUp;
            now += caseStarted ? c.frameCost : 2;
        }
        ASSERT_LT(calls, 1000000) << "the loop never got to a frame";
        EXPECT_EQ(oversleeps, 0);
        EXPECT_EQ(waits > 0, c.sleeps) << waits << " waits";
        ASSERT_GT(frames, 1);
        double rate = (frames - 1) * 1000.0 / (lastStart - firstStart);
        EXPECT_NEAR(rate, c.rate, c.rate * 0.01);
    }
}

struct CursorCase
{
    LONG dx;
    LONG dy;
    float x;
    float y;
};

TEST_F(GameClockTest, CursorStartsCentredAndClampsToScreen)
{
    EXPECT_FLOAT_EQ(game->cursorX, 512.0f);
    EXPECT_FLOAT_EQ(game->cursorY, 384.0f);
    // Each move starts where the previous one left the cursor.
    const CursorCase moves[] = {
        {10, -4, 522.0f, 380.0f},
        {-100000, 0, 0.0f, 380.0f},     // far left stays at 0, not negative
        {3, 0, 3.0f, 380.0f},           // and moves back at once
        {100000, 100000, 1024.0f, 768.0f},  // the far edges themselves are allowed
        {-1, -1, 1023.0f, 767.0f},
        {0, -5000, 1023.0f, 0.0f},
    };
    for (const CursorCase& m : moves)
    {
        game->moveCursor(m.dx, m.dy);
        EXPECT_FLOAT_EQ(game->cursorX, m.x) << m.dx << ", " << m.dy;
        EXPECT_FLOAT_EQ(game->cursorY, m.y) << m.dx << ", " << m.dy;
    }
}

struct PointerCase
{
    bool known;     // the pointer's place is known at this poll
    float px, py;   // its point of the picture
    LONG dx, dy;    // the mouse's motion in the same poll
    float x, y;     // the game cursor after the poll
};

TEST_F(GameClockTest, CursorFollowsThePointerWhereverItJumpsAndTheMotionOtherwise)
{
    // Each poll starts where the previous one left the cursor.
    const PointerCase polls[] = {
        {false, 0, 0, 10, -4, 522.0f, 380.0f},      // no pointer known: the motion moves it
        {true, 640, 238, 0, 0, 640.0f, 238.0f},     // a jump to an absolute place, no motion with it
        {true, 640, 238, 7, 3, 647.0f, 241.0f},     // the pointer stands still (held at a screen edge): the motion
        {true, 100, 700, 540, -138, 100.0f, 700.0f}, // both move: the pointer wins
        {true, -40, 900, 0, 0, 0.0f, 768.0f},       // on a bar: the picture's edge
        {false, 0, 0, 24, -100, 24.0f, 668.0f},     // the pointer lost again: the motion
        {true, -40, 900, 0, 0, 24.0f, 668.0f},      // back where it was followed last: no jump
        {true, 512, 384, 0, 0, 512.0f, 384.0f},
    };
    for (const PointerCase& p : polls)
    {
        DIMOUSESTATE mouse = {};
        mouse.lX = p.dx;
        mouse.lY = p.dy;
        unsigned char keys[256] = {};
        game->input->updateScripted(keys, mouse);
        game->input->pointerKnown = p.known;
        game->input->pointerX = p.px;
        game->input->pointerY = p.py;
        game->updateCursor();
        EXPECT_FLOAT_EQ(game->cursorX, p.x) << p.px << ", " << p.py << " / " << p.dx << ", " << p.dy;
        EXPECT_FLOAT_EQ(game->cursorY, p.y) << p.px << ", " << p.py << " / " << p.dx << ", " << p.dy;
    }
}

TEST_F(GameClockTest, TeardownEndsTimerPeriodAndFreesPlayerDataOnce)
{
    game->gameState.profiles.push_back(new Profile("ANNA"));
    game->gameState.profiles.push_back(new Profile("BORIS"));
    delete game;  // a second destruction of the game state would free the profiles twice
    game = nullptr;
    EXPECT_EQ(platformTimeRecord().endPeriods, std::vector<UINT>{1});
}

TEST_F(GameClockTest, WindowProcedure)
{
    // The window's destruction writes "gamestate.dat" into the working
    // directory: keep it out of the source tree.
    ScratchDirectory scratch;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(scratch.path().c_str()), 0);

    theGame = game;
    game->gameState.profiles.push_back(new Profile("AB"));
    MSG msg = {};
    EXPECT_EQ(WndProc(nullptr, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(game->lastFrameTime, 5000u) << "a paint runs a frame";
    EXPECT_EQ(WndProc(nullptr, WM_DESTROY, 0, 0), 0);
    EXPECT_EQ(readFile(scratch.file("gamestate.dat")).size(), 18u + 48u) << "the player data is saved";
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
    theGame = nullptr;
    EXPECT_EQ(WndProc(nullptr, WM_PAINT, 0, 0), 0) << "a paint without the game does nothing";
}

}  // namespace
