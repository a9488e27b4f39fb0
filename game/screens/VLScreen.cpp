#include "game/screens/VLScreen.h"

#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/widgets/GuiSounds.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

namespace
{
constexpr int screenWidth = 1024;  // pixels
constexpr int screenHeight = 768;  // pixels
constexpr int barHeight = 44;      // top and bottom bars of a menu screen, pixels
constexpr int stripHeight = 10;    // accent strips next to the bars, pixels
constexpr int bandTop = barHeight + stripHeight;                 // 54: the background picture's top
constexpr int bandHeight = screenHeight - 2 * bandTop;           // 660
constexpr int titleX = 6;          // the title's place when shown
constexpr int titleY = 6;
constexpr int messageBoxTop = 370;
constexpr int messageBoxHeight = 22;
constexpr int messageTextY = 376;
constexpr int messageMargin = 30;  // on each side of the text, pixels
} // namespace

VLScreen::VLScreen(ZERenderer* renderer, FoosballGame* app) : ZEScreen(renderer, app->input), app(app)
{
    ZEResourceCache* cache = renderer->resources;
    guiTexture = cache ? cache->getTexture(L"gui.png") : nullptr;
    puppetTexture = cache ? cache->getTexture(L"orangepuppetsmall.png") : nullptr;
}

void VLScreen::setTitle(const std::string& text)
{
    title = text;
    titleWidth = (app->bigFont ? app->bigFont->textWidth(text) : 0) + 6;
}

void VLScreen::switchTo(VLScreen* target)
{
    if (framed && app->guiSounds)
        app->guiSounds->startTransition();
    transitionTime = 0.0f;
    transitionState = fadingOut;
    nextScreen = target;
}

bool VLScreen::takesActions() const
{
    return transitionState != fadingOut;
}

void VLScreen::update(float dt)
{
    ZEScreen::update(dt);
    transitionTime += dt;
    app->soundSystem->releaseFinishedVoices();
    GuiSounds* sounds = app->guiSounds;

    if (transitionState == fadingIn && transitionTime > fadeLength)
    {
        if (framed && sounds)
            sounds->stopTransition();
        transitionTime -= fadeLength;
        transitionState = shown;
    }
    else if (transitionState == fadingOut && transitionTime > fadeLength)
    {
        // This screen stays faded out; it is no longer updated once the
        // target is current.
        transitionTime -= fadeLength;
        VLScreen* target = nextScreen;
        if (!target)
            return;
        target->transitionTime = 0.0f;
        target->transitionState = fadingIn;
        if (sounds)
        {
            if (!framed && target->framed)
                sounds->startTransition();
            else if (framed && !target->framed)
                sounds->stopTransition();
        }
        if (renderer->currentScreen)
            renderer->currentScreen->onLeave();
        renderer->currentScreen = target;
        target->onEnter();
    }
}

float VLScreen::fadeAlpha() const
{
    float alpha = 0.0f;
    if (transitionState == fadingIn)
        alpha = (fadeLength - transitionTime) / fadeLength;
    else if (transitionState == fadingOut)
        alpha = transitionTime / fadeLength;
    if (alpha < 0.0f)
        alpha = 0.0f;
    if (alpha > 1.0f)
        alpha = 1.0f;
    return alpha;
}

void VLScreen::render(int pass)
{
    float alpha = fadeAlpha();
    VLSkin* skin = app->skin;
    if (pass == 2)
    {
        if (framed && skin)
        {
            skin->fill(0, 0, screenWidth, barHeight, skin->panelColor);
            skin->fill(0, barHeight, screenWidth, stripHeight, skin->accentColor);
            renderer->drawTextureRect(guiTexture, 0, 350, screenWidth, bandHeight, 0, bandTop);
            skin->fill(0, bandTop + bandHeight, screenWidth, stripHeight, skin->accentColor);
            skin->fill(0, screenHeight - barHeight, screenWidth, barHeight, skin->panelColor);
        }
        ZEScreen::render(2);
        if (framed && skin && app->bigFont)
        {
            // Shown at x 6; it slides out to the left as the screen darkens,
            // its right end reaching x 0 at full darkness.
            int x = titleX - (int)((float)titleWidth * alpha);
            renderer->drawText(*app->bigFont, x, titleY, title, skin->textColor);
        }
    }
    else if (pass == 3)
    {
        // A screen that last changed to an unframed one (a match) darkens
        // entirely; between menu screens the bars, title and decorations stay.
        bool whole = nextScreen != nullptr && !nextScreen->framed;
        if (framed && whole)
            drawDecorations();
        if (alpha > overlayThreshold && skin)
        {
            D3DCOLOR overlay = (D3DCOLOR)((unsigned)(alpha * overlayAlphaScale) << 24);
            if (framed && !whole)
                skin->fill(0, bandTop, screenWidth, bandHeight, overlay);
            else
                skin->fill(0, 0, screenWidth, screenHeight, overlay);
        }
        if (framed && !whole)
            drawDecorations();
    }
}

void VLScreen::drawDecorations()
{
    renderer->drawTextureRect(guiTexture, 490, 0, 333, 95, 694, 2);
    renderer->drawTexture(puppetTexture, 0, 640);
}

void VLScreen::drawMessageBox(const std::string& text)
{
    VLSkin* skin = app->skin;
    if (!skin || !app->smallFont)
        return;
    int w = app->smallFont->textWidth(text);
    int boxWidth = w + 2 * messageMargin;
    int boxLeft = 512 - boxWidth / 2;
    skin->fill(boxLeft, messageBoxTop, boxWidth, messageBoxHeight, skin->panelColor);
    skin->drawFrame(boxLeft, messageBoxTop, boxWidth, messageBoxHeight);
    renderer->drawMarkedText(*app->smallFont, 512 - w / 2, messageTextY, text, skin->textColor,
                             skin->highlightColor);
}

VLButton* VLScreen::addButton(const std::string& name, const std::string& caption, int x, int y, int width)
{
    VLButton* button = new VLButton(this, app->skin, app->guiSounds, name, caption, app->smallFont, width);
    button->x = x;
    button->y = y;
    components.push_back(button);
    return button;
}
