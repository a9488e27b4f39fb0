// The application's frame polls the keyboard and mouse and moves the game's
// cursor by the mouse, on scripted input devices.
#include "game/app/FoosballGame.h"
#include "platform/MMSystem.h"

#include <gtest/gtest.h>

namespace {

class GameInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platformSetClock([] { return DWORD(5000); });
        dinputTestReset();
        dinputTestUseScriptedDevices(true);
        game = new FoosballGame();
        ASSERT_TRUE(game->input->init(nullptr, reinterpret_cast<HWND>(&windowStandIn)));
    }
    void TearDown() override
    {
        // The game gives its input reader back with everything else.
        delete game;
        EXPECT_FALSE(dinputTestMouseEngaged());
        dinputTestReset();
        platformSetClock(nullptr);
    }
    int windowStandIn = 0;
    FoosballGame* game = nullptr;
};

TEST_F(GameInputTest, FrameMovesTheCursorByThePolledMouse)
{
    dinputTestMoveMouse(30, -20, 0);
    game->frame();
    EXPECT_FLOAT_EQ(game->cursorX, 542.0f);
    EXPECT_FLOAT_EQ(game->cursorY, 364.0f);
    EXPECT_EQ(game->input->mouseDeltaX, 30.0f);
    game->frame(); // a still mouse leaves the cursor where it is
    EXPECT_FLOAT_EQ(game->cursorX, 542.0f);
    dinputTestMoveMouse(-5000, 0, 0);
    game->frame();
    EXPECT_FLOAT_EQ(game->cursorX, 0.0f);
}

TEST_F(GameInputTest, EachFramePollsTheKeysOnce)
{
    BYTE keys[256] = {};
    keys[DIK_P] = 0x80;
    dinputTestSetKeys(keys);
    game->frame();
    EXPECT_TRUE(game->input->keyPressed(DIK_P));
    game->frame();
    EXPECT_TRUE(game->input->keyDown(DIK_P));
    EXPECT_FALSE(game->input->keyPressed(DIK_P));
}

TEST(GameInputWithoutDevices, FrameBeforeInitSeesNoInput)
{
    platformSetClock([] { return DWORD(100); });
    FoosballGame* game = new FoosballGame();
    game->frame();
    EXPECT_FLOAT_EQ(game->cursorX, 512.0f);
    EXPECT_FLOAT_EQ(game->cursorY, 384.0f);
    delete game;
    platformSetClock(nullptr);
}

}  // namespace
