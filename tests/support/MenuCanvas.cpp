#include "support/MenuCanvas.h"

#include "game/app/FoosballGame.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

bool MenuCanvas::create()
{
    if (!canvas.create())
        return false;
    game = new FoosballGame();
    ownRenderer = game->renderer;
    game->renderer = canvas.renderer;
    game->smallFont = new VLFontSmall(canvas.resources());
    game->bigFont = new VLFontBig(canvas.resources());
    skin = new VLSkin(canvas.renderer);
    game->skin = skin;
    return true;
}

void MenuCanvas::destroy()
{
    if (game)
    {
        // The fonts and skin are the game's to delete; the renderer is the
        // canvas's, so the game gets its own back first.
        game->releaseScreens();
        game->renderer = ownRenderer;
        delete game;
        game = nullptr;
        skin = nullptr;
    }
    canvas.destroy();
}

ZETextureHandle* MenuCanvas::useSheet(int width, int height, const std::vector<D3DCOLOR>& texels)
{
    ZETextureHandle* sheet = canvas.makeTexture(width, height, texels);
    skin->guiTexture = sheet;
    return sheet;
}
