#include "game/widgets/VLSteelLabel.h"

#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

namespace
{
constexpr D3DCOLOR captionColor = 0xFFFFFFFF;
constexpr int captionTop = 6; // pixels below the top edge
} // namespace

VLSteelLabel::VLSteelLabel(VLScreen* screen, FoosballGame* app, const std::string& caption)
    : VLGUIComponent(screen), app(app), caption(caption)
{
    int captionWidth = app->smallFont ? app->smallFont->textWidth(caption) : 0;
    width = captionWidth + 2 * captionMargin;
    height = labelHeight;
}

void VLSteelLabel::render()
{
    if (!skin)
        return;
    skin->fill(x, y, width, height, skin->panelColor);
    skin->drawFrame(x, y, width, height);
    if (app->smallFont)
        skin->renderer->drawText(*app->smallFont, x + captionMargin, y + captionTop, caption, captionColor);
}
