/*
 * Sets up the winner screen and handles its drawing and its one action. The constructor takes the
 * picture and adds the CONTINUE button, which B also presses; render draws the picture and
 * congratulation before the base frame; onAction leads to the player menu.
 */
#include "game/screens/WinnerScreen.h"

#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/PlayerScreen.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

namespace
{
constexpr int screenWidth = 1024;  // pixels; the picture covers the screen
constexpr int screenHeight = 768;  // pixels
constexpr int congratulationX = 320;
constexpr int congratulationY = 30;
} // namespace

WinnerScreen::WinnerScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
    ZEResourceCache* cache = renderer->resources;
    picture = cache ? cache->getTexture(L"winner.png") : nullptr;
    addButton("continue", "CONTINUE", 450, 720, 124);
    // B on the game pad presses CONTINUE as well.
    padBackAction = "continue";
}

void WinnerScreen::render(int pass)
{
    if (pass == 2)
    {
        renderer->drawTextureRect(picture, 0, 0, screenWidth, screenHeight, 0, 0);
        // Without the small font or the skin, only the picture is drawn.
        if (app->smallFont && app->skin)
            renderer->drawText(*app->smallFont, congratulationX, congratulationY, congratulation,
                               app->skin->textColor);
    }
    // Called last, so the button and the fade's overlay lie over the picture.
    VLScreen::render(pass);
}

void WinnerScreen::onAction(const std::string& name)
{
    // With no player screen, CONTINUE does nothing.
    if (name == "continue" && app->playerScreen)
        switchTo(app->playerScreen);
}
