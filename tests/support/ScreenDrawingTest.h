// ScreenDrawingTest: the fixture of the read-back tests of whole game
// screens: a MenuScreenCanvas, screens made on its game and deleted after the
// test, and the comparison of one line of a screen's frame with the same line
// drawn alone where it should stand. Tests derive their fixture from it and
// provide their pictures in SetUp after calling this one's.
#pragma once

#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "support/MenuScreenCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class VLScreen;
class VLSkin;

class ScreenDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    // Deletes the screens made, empties the game state, then the canvas.
    void TearDown() override;

    // A screen on the canvas's game, deleted with the fixture.
    template <class Screen> Screen* make()
    {
        Screen* screen = new Screen(game->renderer, game);
        screens.push_back(screen);
        return screen;
    }

    // The rectangle (right and bottom exclusive) of the last screen frame
    // equals the given line of marked small-font text drawn alone at (x, y)
    // over `under` (the screen's background there). The screen's frame stays
    // the last one read, for later checks.
    ::testing::AssertionResult showsLine(int x, int y, const std::string& text, D3DCOLOR color, D3DCOLOR under,
                                         int left, int top, int right, int bottom);

    MenuScreenCanvas rig;
    FoosballGame* game = nullptr;
    VLSkin* skin = nullptr;
    std::vector<VLScreen*> screens;
};
