/*
 * Sizes a steel label from its caption when it is made and draws it as a panel-coloured fill under
 * the skin's frame, with the caption inset by captionMargin. With no font the width is just the
 * two margins and no text is drawn; with no skin nothing is drawn.
 */
#include "game/widgets/VLSteelLabel.h"

#include "engine/gui/ZEFont.h"
#include "engine/render/ZERenderer.h"
#include "game/widgets/VLSkin.h"

namespace
{
constexpr D3DCOLOR captionColor = 0xFFFFFFFF;
constexpr int captionTop = 6; // pixels below the top edge
} // namespace

VLSteelLabel::VLSteelLabel(ZEScreen* owner, VLSkin* skin, ZEFont* font, const std::string& caption)
    : VLGUIComponent(owner, skin, nullptr), font(font), caption(caption)
{
    int captionWidth = font ? font->textWidth(caption) : 0;
    width = captionWidth + 2 * captionMargin;
    height = labelHeight;
}

void VLSteelLabel::render()
{
    if (!skin)
        return;
    skin->fill(x, y, width, height, skin->panelColor);
    skin->drawFrame(x, y, width, height);
    if (font)
        skin->renderer->drawText(*font, x + captionMargin, y + captionTop, caption, captionColor);
}
