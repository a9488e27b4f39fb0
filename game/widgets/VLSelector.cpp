/*
 * Holds an index into a list of option strings and shows the current one centred between two arrow
 * plates. Mouse presses on an active plate and pad left or right steps both go through select,
 * which plays the click, calls setValue and reports the action name. setValue is the one place
 * that changes value, caption and captionX together, so the shown text always matches the current
 * option. The hover flags and padArrow only steer drawing and where the pad pointer stands.
 */
#include "game/widgets/VLSelector.h"

#include "engine/gui/ZEFont.h"
#include "engine/gui/ZEScreen.h"
#include "engine/render/ZEImage.h"
#include "engine/render/ZERenderer.h"
#include "engine/util/ZECheck.h"
#include "game/widgets/VLSkin.h"

namespace
{
// The arrows' pictures on "gui.png" (left, top, width, height), sheet pixels.
constexpr int arrowTop = 1;
constexpr int arrowPictureWidth = 8;
constexpr int arrowPictureHeight = 16;
constexpr int leftArrowLeft = 5;
constexpr int rightArrowLeft = 15;
// Where they stand on their plates, and the caption's line, pixels.
constexpr int leftArrowX = 5;         // from the left edge
constexpr int rightArrowFromRight = 13; // from the right edge
constexpr int arrowY = 7;
constexpr int captionY = 9;
} // namespace

VLSelector::VLSelector(ZEScreen* owner, VLSkin* skin, GuiSounds* guiSounds, ZEFont* font, int width,
                       const std::string& name)
    : VLGUIComponent(owner, skin, guiSounds), name(name), font(font)
{
    this->width = width;
    height = selectorHeight;
}

bool VLSelector::onActiveLeft(int x) const
{
    // Inclusive test: the plate covers x 0 .. 20; the left arrow is inert at the first option.
    return x <= arrowWidth && value > 0;
}

bool VLSelector::onActiveRight(int x) const
{
    // With a 200-pixel width the plate covers x 180 and up; the arrow is inert at the last option
    // and also while options is empty.
    return x >= width - arrowWidth && value < (int)options.size() - 1;
}

void VLSelector::setValue(int index)
{
    if (!ZE_CHECK(index >= 0 && index < (int)options.size(),
                  "VLSelector::setValue: fill the options first and pass the index of one of them"))
        return;
    value = index;
    caption = options[index];
    int captionWidth = font ? font->textWidth(caption) : 0;
    // A 200-pixel selector with an 80-pixel caption gives captionX 60; without a font the offset
    // is width / 2.
    captionX = (width - captionWidth) / 2;
}

void VLSelector::select(int index)
{
    playClick();
    setValue(index);
    reportAction(name);
}

void VLSelector::render()
{
    if (!skin)
        return;
    ZERenderer* renderer = skin->renderer;
    // An arrow that cannot step any further is drawn in the panel colour.
    auto arrowColor = [this](bool active, bool hovered) {
        if (!active)
            return skin->panelColor;
        return hovered ? skin->highlightColor : skin->textColor;
    };
    // The arrow pictures are built each frame as rectangles on the skin's GUI texture.
    ZEImage leftArrow = {skin->guiTexture, leftArrowLeft, arrowTop, arrowPictureWidth, arrowPictureHeight};
    ZEImage rightArrow = {skin->guiTexture, rightArrowLeft, arrowTop, arrowPictureWidth, arrowPictureHeight};
    skin->drawBar(x, y, arrowWidth);
    // The active test repeats onActiveLeft's value condition, so a drawn arrow looks active
    // exactly when a press on it would step.
    renderer->drawImage(leftArrow, x + leftArrowX, y + arrowY, arrowColor(value > 0, leftHovered));
    skin->drawBar(x + width - arrowWidth, y, arrowWidth);
    renderer->drawImage(rightArrow, x + width - rightArrowFromRight, y + arrowY,
                        arrowColor(value < (int)options.size() - 1, rightHovered));
    if (font)
        renderer->drawText(*font, x + captionX, y + captionY, caption, skin->textColor);
}

void VLSelector::onMouseMove(int x, int y)
{
    (void)y;
    bool leftActive = onActiveLeft(x);
    // The hover sound plays only on entering an active arrow; an arrow that turns inactive after a
    // step loses its hovered flag on the next move.
    if (leftActive && !leftHovered)
        playHover();
    leftHovered = leftActive;
    bool rightActive = onActiveRight(x);
    if (rightActive && !rightHovered)
        playHover();
    rightHovered = rightActive;
}

void VLSelector::onMouseLeave()
{
    leftHovered = false;
    rightHovered = false;
}

void VLSelector::onMouseDown(int x, int y)
{
    (void)y;
    // The right arrow is tested against the value as the left one left it.
    if (onActiveLeft(x))
        select(value - 1);
    if (onActiveRight(x))
        select(value + 1);
}

void VLSelector::padPoint(int& px, int& py) const
{
    py = y + height / 2;
    if (padArrow < 0)
        px = x + arrowWidth / 2;
    else if (padArrow > 0)
        px = x + width - arrowWidth / 2;
    else
        px = x + width / 2;
}

bool VLSelector::padStep(int direction, bool fromDPad, bool repeated)
{
    (void)fromDPad;
    // Up and down are not the selector's, so they return false and the focus moves on.
    int step = direction == padLeft ? -1 : (direction == padRight ? 1 : 0);
    if (step == 0)
        return false;
    int next = value + step;
    // Example: with three options and value 2, right gives next 3; a held repeat returns true and
    // is swallowed, while a fresh press returns false so the focus moves to the next widget.
    if (next < 0 || next >= (int)options.size())
    {
        // Holding the direction at an end stays; a new press moves on.
        return repeated;
    }
    // Remembers the arrow used so padPoint puts the pointer on that plate.
    padArrow = step;
    select(next);
    return true;
}
