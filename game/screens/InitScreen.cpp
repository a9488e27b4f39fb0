#include "game/screens/InitScreen.h"

#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/ProfilesScreen.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

namespace
{
constexpr int pictureWidth = 1024;  // the whole screen, pixels
constexpr int pictureHeight = 768;
constexpr int textX = 460;          // "LOADING GAME..." top-left corner, pixels
constexpr int textY = 570;
} // namespace

InitScreen::InitScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
    ZEResourceCache* cache = renderer->resources;
    loadingPicture = cache ? cache->getTexture(L"loadingpic.png") : nullptr;
    showPointer = false;
}

void InitScreen::update(float dt)
{
    VLScreen::update(dt);
    // The frame updates before it draws, so the first frame only draws the
    // picture; the second stage runs behind it in the next frame.
    if (drawn && !loaded)
    {
        loaded = true;
        // A start-up that fails here stays on this picture until the game
        // ends.
        if (!app->loadResources())
            return;
        // The main menu exists only now.
        switchTo(app->profilesScreen);
    }
}

void InitScreen::render(int pass)
{
    VLScreen::render(pass);
    if (pass == 2)
    {
        renderer->drawTextureRect(loadingPicture, 0, 0, pictureWidth, pictureHeight, 0, 0);
        if (app->smallFont && app->skin)
            renderer->drawText(*app->smallFont, textX, textY, "LOADING GAME...", app->skin->textColor);
    }
    drawn = true;
}
