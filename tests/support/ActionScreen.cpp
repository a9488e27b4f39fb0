/*
 * Builds the screen on the game's renderer and runs one scripted frame: cursor placed, input fed,
 * then update.
 */
#include "support/ActionScreen.h"

#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"

ActionScreen::ActionScreen(FoosballGame* game) : VLScreen(game->renderer, game)
{
}

void ActionScreen::frame(int x, int y, bool down, std::initializer_list<int> keysHeld)
{
    unsigned char keys[256] = {};
    // DirectInput marks a held key by its high bit, 0x80; every key not listed reads as up.
    for (int code : keysHeld)
        keys[code] = 0x80;
    DIMOUSESTATE mouse = {};
    mouse.rgbButtons[0] = down ? 0x80 : 0;
    renderer->cursorX = (float)x;
    renderer->cursorY = (float)y;
    input->updateScripted(keys, mouse);
    update(0.016f);
}
