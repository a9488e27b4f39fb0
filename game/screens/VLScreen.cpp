#include "game/screens/VLScreen.h"

#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/widgets/GuiSounds.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLEditor.h"
#include "engine/input/ZEInput.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLGUIComponent.h"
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
constexpr int saveFailureTop = screenHeight - barHeight + 11;  // the plate of the failed-save line, in the bottom bar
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
    // A fade-out restarted toward the same screen keeps what it was handed.
    bool approaching = target != nullptr && !(transitionState == fadingOut && nextScreen == target);
    transitionTime = 0.0f;
    transitionState = fadingOut;
    nextScreen = target;
    if (approaching)
        target->onApproach();
}

bool VLScreen::takesActions() const
{
    return transitionState != fadingOut;
}

void VLScreen::update(float dt)
{
    updatePad(dt);
    ZEScreen::update(dt);
    // A player who clicked NEW PROFILE types the name at once, while this
    // screen still fades out: the keys go to the screen that comes.
    if (transitionState == fadingOut && nextScreen != nullptr)
        nextScreen->updateApproach(dt);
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
        target->padFocus = nullptr;
        target->padFocusChosen = false;
        target->padClicking = false;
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
        drawSaveFailure();
    }
}

void VLScreen::drawDecorations()
{
    renderer->drawTextureRect(guiTexture, 490, 0, 333, 95, 694, 2);
    renderer->drawTexture(puppetTexture, 0, 640);
}

void VLScreen::drawSaveFailure()
{
    VLSkin* skin = app->skin;
    const std::string& reason = app->gameState.lastSaveFailure();
    if (reason.empty() || !skin || !app->smallFont)
        return;
    const std::string text = saveFailedMessage + reason + ".";
    int w = app->smallFont->textWidth(text);
    int boxWidth = w + 2 * messageMargin;
    int boxLeft = screenWidth / 2 - boxWidth / 2;
    skin->fill(boxLeft, saveFailureTop, boxWidth, messageBoxHeight, skin->panelColor);
    skin->drawFrame(boxLeft, saveFailureTop, boxWidth, messageBoxHeight);
    renderer->drawText(*app->smallFont, screenWidth / 2 - w / 2, saveFailureTop + (messageTextY - messageBoxTop), text,
                       skin->highlightColor);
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

VLGUIComponent* VLScreen::padFirstFocus()
{
    for (GUIComponent* component : components)
    {
        VLGUIComponent* widget = dynamic_cast<VLGUIComponent*>(component);
        if (widget != nullptr && widget->padFocusable())
            return widget;
    }
    return nullptr;
}

bool VLScreen::onPadAccept(VLGUIComponent* focus)
{
    (void)focus;
    return false;
}

VLButton* VLScreen::buttonNamed(const std::string& name) const
{
    for (GUIComponent* component : components)
    {
        VLButton* button = dynamic_cast<VLButton*>(component);
        if (button != nullptr && button->name == name && button->enabled)
            return button;
    }
    return nullptr;
}

void VLScreen::focusByPad(VLGUIComponent* widget)
{
    padFocus = widget;
    if (widget == nullptr)
        return;
    int px = 0;
    int py = 0;
    widget->padPoint(px, py);
    app->pointCursorByPad((float)px, (float)py);
    renderer->cursorX = app->cursorX;
    renderer->cursorY = app->cursorY;
    // The name field takes the keys as a click on it would give them.
    if (dynamic_cast<VLEditor*>(widget) != nullptr)
    {
        focusedComponent = widget;
        widget->focused = true;
    }
}

void VLScreen::updatePad(float dt)
{
    ZEInput* in = input;
    // Screens without a pointer (loading, match) have no menu to work.
    if (in == nullptr || !showPointer)
        return;
    bool fromDPad = false;
    bool repeated = false;
    int direction = padMenu.direction(*in, dt, fromDPad, repeated);
    if (!in->pad.connected)
    {
        padClicking = false;
        return;
    }
    app->noticeMouse();
    // A screen entered while the pad has the pointer puts it on its focus
    // at once.
    if (!padFocusChosen && app->padPointing)
    {
        padFocusChosen = true;
        focusByPad(padFirstFocus());
    }
    // The focus never rests on a widget that stopped taking it (NEXT PAGE
    // disabled by the press that reached the last page): it goes on to the
    // nearest one that takes it, with the pointer while the pad has it.
    if (padFocus != nullptr && !padFocus->padFocusable())
    {
        VLGUIComponent* next = PadMenuControl::closest(components, padFocus);
        if (next == nullptr)
            next = padFirstFocus();
        if (app->padPointing)
            focusByPad(next);
        else
            padFocus = next;
    }
    bool pressed = (in->pad.buttons & ~in->previousPad.buttons) != 0;
    if (direction < 0 && !pressed && !padClicking)
        return;

    // The widget the pad works on: the one focused before, unless it no
    // longer takes the focus; at the first use here, the screen's choice.
    bool pointing = app->padPointing;
    if (!padFocusChosen)
    {
        padFocusChosen = true;
        padFocus = padFirstFocus();
        pointing = false;
    }
    if (padFocus != nullptr && !padFocus->padFocusable())
        padFocus = padFirstFocus();
    if (padFocus == nullptr)
        return;

    if (direction >= 0)
    {
        // The first move after the mouse had the pointer only brings the
        // pointer back to the focus.
        if (pointing && !padFocus->padStep(direction, fromDPad, repeated))
        {
            if (VLGUIComponent* next = PadMenuControl::nearest(components, padFocus, direction))
                padFocus = next;
        }
        focusByPad(padFocus);
        pointing = true;
    }

    if (transitionState == fadingOut)
        return;
    if (in->padButtonPressed(GAMEPAD_A))
    {
        if (!pointing)
            focusByPad(padFocus);
        if (!onPadAccept(padFocus))
            padClicking = true;
    }
    if (padClicking)
    {
        if (in->padButtonDown(GAMEPAD_A))
            in->mouseState.rgbButtons[0] |= 0x80;
        else
            padClicking = false;
    }
    if (in->padButtonPressed(GAMEPAD_B) && !padBackAction.empty())
        if (VLButton* back = buttonNamed(padBackAction))
            back->onClick(0, 0);
    if (in->padButtonPressed(GAMEPAD_START) && !padStartAction.empty())
        if (VLButton* start = buttonNamed(padStartAction))
            start->onClick(0, 0);
    for (int button = 0; button < GAMEPAD_BUTTON_COUNT; ++button)
        if (button != GAMEPAD_A && in->padButtonPressed(button))
            padFocus->padButton(button);
}
