/*
 * Sets up the drawing canvas and its game for each test, and deletes the test's screens before the
 * canvas is torn down. showsLine compares one rectangle of a screen's frame with a reference line
 * drawn alone.
 */
#include "support/ScreenDrawingTest.h"

#include "game/screens/VLScreen.h"

void ScreenDrawingTest::SetUp()
{
    ASSERT_TRUE(rig.create()) << rig.canvas.gl.failure;
    game = rig.game;
    skin = game->skin;
}

void ScreenDrawingTest::TearDown()
{
    // The screens are deleted first because they were made on the rig's game; game stays null if
    // SetUp failed.
    for (VLScreen* screen : screens)
        delete screen;
    screens.clear();
    if (game)
        game->gameState.clear();
    rig.destroy();
}

::testing::AssertionResult ScreenDrawingTest::showsLine(int x, int y, const std::string& text, D3DCOLOR color,
                                                        D3DCOLOR under, int left, int top, int right, int bottom)
{
    // The screen's frame is copied before the reference is drawn. It is written back into the
    // canvas's pixels after the comparison, so the reference does not remain as the last frame
    // read.
    std::vector<uint8_t> screenFrame = rig.frame();
    rig.drawReference(x, y, text, color, under);
    int differing = rig.differences(screenFrame, left, top, right, bottom);
    rig.canvas.gl.pixels = screenFrame;
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ from \"" << text << "\" at (" << x << ", "
                                         << y << ")";
}
