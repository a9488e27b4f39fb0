/*
 * Draws a push button as a skin bar with an optional icon and a centred caption, and turns mouse
 * input into the hover and click sounds and an action report. The hovered flag kept by the mouse
 * callbacks picks the caption colour and decides whether entering the button plays the hover
 * sound.
 */
#include "game/widgets/VLButton.h"

#include "engine/gui/ZEFont.h"
#include "engine/gui/ZEScreen.h"
#include "engine/render/ZEImage.h"
#include "engine/render/ZERenderer.h"
#include "game/widgets/VLSkin.h"

VLButton::VLButton(ZEScreen* owner, VLSkin* skin, GuiSounds* guiSounds, const std::string& name,
                   const std::string& caption, ZEFont* font, int width)
    : VLGUIComponent(owner, skin, guiSounds), name(name), caption(caption), font(font)
{
    this->width = width;
    height = buttonHeight;
    int captionWidth = font ? font->textWidth(caption) : 0;
    // Integer centring: a 100-pixel button with a 60-pixel caption gives captionX 20; without a
    // font the offset is width / 2.
    captionX = (width - captionWidth) / 2;
}

void VLButton::render()
{
    if (!skin)
        return;
    skin->drawBar(x, y, width);
    if (icon)
        skin->renderer->drawImage(*icon, x + 6, y + 8, 0xFFFFFFFF);
    // Disabled is tested first, so a disabled button under the cursor still shows its caption in
    // the panel colour.
    D3DCOLOR color = !enabled ? skin->panelColor : hovered ? skin->highlightColor : skin->textColor;
    if (font)
        skin->renderer->drawText(*font, x + captionX, y + 11, caption, color);
}

void VLButton::onMouseMove(int x, int y)
{
    (void)x;
    (void)y;
    // Only entering an enabled button sounds; moving on it or enabling it
    // under a resting cursor does not.
    if (!hovered && enabled)
        playHover();
    // Set even on a disabled button, so enabling it under a resting cursor does not count as an
    // entry.
    hovered = true;
}

void VLButton::onMouseLeave()
{
    hovered = false;
}

void VLButton::onClick(int x, int y)
{
    (void)x;
    (void)y;
    if (!enabled)
        return;
    playClick();
    reportAction(name);
}
