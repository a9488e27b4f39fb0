#include "game/app/FoosballGame.h"
#include "game/app/WinMain.h"
#include "platform/MMSystem.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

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
