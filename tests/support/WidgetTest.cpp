/*
 * SetUp builds the rig, gives the game a small font made with no device for text widths, makes the
 * screen current, then calls addWidgets. TearDown undoes these steps in reverse.
 */
#include "support/WidgetTest.h"

#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/widgets/VLFontSmall.h"

void WidgetTest::SetUp()
{
    ASSERT_TRUE(rig.create());
    game = rig.game;
    game->smallFont = new VLFontSmall(nullptr); // widths only
    screen = new ActionScreen(game);
    game->renderer->currentScreen = screen;
    addWidgets();
}

void WidgetTest::TearDown()
{
    // game is still null if the rig could not be created, and then there is nothing to undo.
    if (!game)
        return;
    // The current screen is cleared before the screen is deleted, so the renderer never keeps a
    // pointer to a deleted screen.
    game->renderer->currentScreen = nullptr;
    delete screen;
    screen = nullptr;
    rig.destroy();
    game = nullptr;
}
