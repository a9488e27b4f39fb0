#include "game/screens/BestAchievementsScreen.h"

#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/state/Achievement.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"
#include "table/ai/Opponent.h"

#include <string>

namespace
{
constexpr D3DCOLOR white = 0xFFFFFFFF;
constexpr int headingHeight = 20;  // the heading bar, pixels
constexpr int stripHeight = 5;     // the accent strip under it, pixels
constexpr int headingTextY = 165;
constexpr int columnLineXs[] = {280, 480, 550, 736};
constexpr int lineThickness = 2;   // column and row lines, pixels
constexpr int pictureSource = 128; // the opponent picture's square, pixels
} // namespace

BestAchievementsScreen::BestAchievementsScreen(ZERenderer* renderer, FoosballGame* app)
    : ReturningScreen(renderer, app)
{
    framed = true;
    setTitle("BEST ACHIEVEMENTS");
    addButton("back", "BACK", 452, 550, 120);
}

int BestAchievementsScreen::shownRows() const
{
    // The list holds ten when the game made it; a longer one read from a file
    // is kept, but only its ten best fit the table.
    int count = static_cast<int>(app->gameState.achievements.size());
    return count < rows ? count : rows;
}

void BestAchievementsScreen::onEnter()
{
    rowPictures.clear();
    for (const Achievement* achievement : app->gameState.achievements)
        rowPictures.push_back(app->opponentPicture(achievement->level));
}

void BestAchievementsScreen::render(int pass)
{
    VLScreen::render(pass);
    VLSkin* skin = app->skin;
    if (pass != 2 || !skin || !app->smallFont)
        return;
    VLFontSmall& font = *app->smallFont;

    skin->fill(tableX, tableY, tableWidth, headingHeight, skin->panelColor);
    skin->fill(tableX, tableY + headingHeight, tableWidth, stripHeight, skin->accentColor);
    const int bodyY = tableY + headingHeight + stripHeight;
    skin->fill(tableX, bodyY, tableWidth, tableY + tableHeight - bodyY, skin->altRowColor);
    for (int x : columnLineXs)
        skin->fill(x, tableY, lineThickness, tableHeight, skin->highlightColor);
    renderer->drawText(font, nameX, headingTextY, "NAME", white);
    renderer->drawText(font, resultX, headingTextY, "RESULT", white);
    renderer->drawText(font, opponentX, headingTextY, "AGAINST", white);
    for (int k = 0; k < rows; ++k)
        skin->fill(tableX, firstRowLineY + rowPitch * k, tableWidth, lineThickness, skin->highlightColor);

    const std::vector<Achievement*>& achievements = app->gameState.achievements;
    const int opponentCount = static_cast<int>(app->opponents.size());
    for (int i = 0; i < shownRows(); ++i)
    {
        const Achievement& achievement = *achievements[i];
        const int t = firstTextY + rowPitch * i;
        renderer->drawText(font, rankX, t, std::to_string(i + 1), white);
        renderer->drawText(font, nameX, t, achievement.profileName, white);
        renderer->drawText(font, resultX, t, achievement.resultText(), white);
        // A level outside the roster can only come from a damaged file: the
        // row then names no opponent rather than reading past the roster.
        if (achievement.level >= 0 && achievement.level < opponentCount)
            renderer->drawText(font, opponentX, t, app->opponents[achievement.level]->name, white);
        if (i < static_cast<int>(rowPictures.size()))
            renderer->drawStretched(rowPictures[i], 0, 0, pictureSource, pictureSource, pictureX, t - 10,
                                    pictureSize, pictureSize, white);
    }
    skin->drawFrame(tableX, tableY, tableWidth, tableHeight);
}
