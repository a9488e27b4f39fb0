#include "game/screens/CreatorsScreen.h"

#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

#include <string>

const int CreatorsScreen::creditY[CreatorsScreen::creditLines] = {160, 200, 240, 270, 300, 330};

// Everything the player sees and hears was made for the game by its own
// generator programs; the one thing taken from outside is the typeface that
// the bitmap fonts are drawn from, so it is named with its licence.
const char* const CreatorsScreen::credits[CreatorsScreen::creditLines] = {
    "[Vorlan] is a table football game for one player against eight computer opponents.",
    "[MADE FOR THIS GAME BY ITS OWN GENERATOR PROGRAMS]",
    "[Fonts]: both bitmap fonts are drawn by them from DejaVu Sans Condensed Bold, under the DejaVu fonts' licence.",
    "[Sounds]: every sound of the table and the menus is synthesised by them.",
    "[Music]: the background music is composed and synthesised for this game by them, not bought.",
    "[Pictures]: the menus, the table, the opponents' portraits and the winner picture are all drawn by them, none bought.",
};

CreatorsScreen::CreatorsScreen(ZERenderer* renderer, FoosballGame* app) : ReturningScreen(renderer, app)
{
    framed = true;
    setTitle("CREATORS");
    addButton("back", "BACK", 20, 380, 120);
}

void CreatorsScreen::render(int pass)
{
    VLScreen::render(pass);
    VLSkin* skin = app->skin;
    if (pass != 2 || !skin || !app->smallFont)
        return;
    VLFontSmall& font = *app->smallFont;
    renderer->drawMarkedText(font, textX, versionY, std::string("VERSION ") + version, skin->textColor,
                             skin->highlightColor);
    for (int i = 0; i < creditLines; ++i)
        renderer->drawMarkedText(font, textX, creditY[i], credits[i], skin->textColor, skin->highlightColor);
}
