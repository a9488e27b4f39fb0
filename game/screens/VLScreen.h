// VLScreen: the base of every screen of the game. Adds to the engine screen
// the application object, the screen change with a fade (0.8 s out, the
// hand-over of the renderer's current screen, 0.8 s in, with the rolling-ball
// loop while a menu screen takes part), the standard frame of the menu
// screens (bars, background picture, sliding title, decorations), the message
// box and the factory of standard buttons. Screens are made with new by the
// application object and live until the game is deleted.
//
// The game pad works every screen that shows the pointer: the D-pad and the
// left stick move a focus between the enabled widgets by direction (a
// widget disabled under the focus hands it to the nearest enabled one), the
// pointer goes to the focused widget (so it looks and sounds as under the
// mouse; moving the mouse takes over again at once), A acts there as a click
// does, B presses the screen's way back (padBackAction), Start its main
// action where it has one (padStartAction). The focus starts where
// padFirstFocus says when the pad is first used after the screen became
// current.
#pragma once

#include "engine/gui/ZEScreen.h"
#include "game/screens/PadMenuControl.h"

#include <string>

class FoosballGame;
class VLButton;
class VLGUIComponent;
struct ZETextureHandle;

class VLScreen : public ZEScreen
{
public:
    // Transition states.
    static constexpr int fadingIn = 0;
    static constexpr int shown = 1;
    static constexpr int fadingOut = 2;

    static constexpr float fadeLength = 0.8f;        // seconds, each direction
    static constexpr float overlayThreshold = 0.001f; // no overlay at this darkness or below
    static constexpr float overlayAlphaScale = 254.0f; // the darkest overlay's alpha byte
    // Begins the line every screen shows at its foot after a save failed,
    // until one succeeds; the system's reason and a full stop follow.
    static constexpr const char* saveFailedMessage = "The profiles could not be saved: ";

    bool framed = false;         // menu screen: standard frame, title, decorations, transition sound
    FoosballGame* app;           // not owned
    ZETextureHandle* guiTexture; // "gui.png"; belongs to the resource cache
    std::string title;           // set by the derived constructor through setTitle
    int titleWidth = 0;          // big-font width of the title + 6: how far the title slides, pixels
    int transitionState = shown; // fadingIn, shown or fadingOut
    VLScreen* nextScreen = nullptr; // target of this screen's last switchTo; kept after the change
    float transitionTime = 0.0f;    // seconds spent in the current fade
    ZETextureHandle* puppetTexture; // "orangepuppetsmall.png"
    // The game pad's side.
    PadMenuControl padMenu;               // the pad's directions and the widget nearest one way
    VLGUIComponent* padFocus = nullptr;   // the widget the pad's focus rests on; null before the pad's first use here
    bool padFocusChosen = false;          // the entry focus was chosen since the screen became current
    bool padClicking = false;             // A holds the left button down on the focused widget
    std::string padBackAction;            // the button B presses: the screen's way back; empty: none
    std::string padStartAction;           // the button Start presses; empty: none

    // A shown, unframed screen without a title, on the application's input.
    VLScreen(ZERenderer* renderer, FoosballGame* app);

    // Sets the title and the distance it slides.
    void setTitle(const std::string& text);

    // Starts fading this (current) screen out toward target; a change asked
    // for during a fade restarts the fade-out from 0 toward the new target.
    void switchTo(VLScreen* target);
    // Widgets' actions reach onAction unless this screen has started its
    // fade-out: a screen on its way out has acted for the last time, so a
    // second PLAY or YES pressed during the fade does nothing. Widgets keep
    // moving, selecting and sounding meanwhile; only their actions stop.
    bool takesActions() const override;
    // The change toward this screen has begun: the current screen has
    // started its fade-out toward it. Keys typed from now on are meant for
    // this screen; one that takes keys gets ready for them here. Nothing by
    // default.
    virtual void onApproach() {}
    // Each frame of that fade-out, after the fading screen's own update, on
    // the same input: the keys typed meanwhile, for a screen that takes
    // them. Only keys: actions wait until the screen has been entered.
    // Nothing by default.
    virtual void updateApproach(float dt) { (void)dt; }

    // The engine screen's update, then the fade's time, the release of
    // finished one-shot voices and, when a fade has lasted more than 0.8 s,
    // its end (at most one per update). Derived screens call it first.
    void update(float dt) override;
    // Pass 2: the menu frame, the widgets and the title; pass 3: the
    // decorations, the fade's dark overlay and, after a failed save, the
    // line that says so. Derived screens call it first and draw on top.
    void render(int pass) override;

    // Where the pad's focus starts when the screen has become current: the
    // first widget that takes it, unless the screen says otherwise.
    virtual VLGUIComponent* padFirstFocus();
    // A on the focused widget, before it becomes a click there; true when
    // the screen acted on it itself (the player menu's opponent list).
    virtual bool onPadAccept(VLGUIComponent* focus);
    // The frame's pad in the menus: directions, the focus and the pointer,
    // A, B, Start and the focused widget's own buttons. Runs before the
    // engine screen's update, which then sees the pointer and the button.
    void updatePad(float dt);
    // The focus to the widget, with the pointer on it.
    void focusByPad(VLGUIComponent* widget);
    // The enabled button of that action name, or null.
    VLButton* buttonNamed(const std::string& name) const;

    // Darkness of the fade overlay, 0..1.
    float fadeAlpha() const;
    // A one-line box centred on the screen, the text's brackets highlighted.
    void drawMessageBox(const std::string& text);
    // While the last save failed (GameState::lastSaveFailure): one line
    // saying so on a plate in the middle of the bottom bar.
    void drawSaveFailure();
    // The two decoration pictures of the menu screens.
    void drawDecorations();
    // A standard button in the small font, owned by this screen, placed at
    // (x, y) and appended to the components; its click reports name to onAction.
    VLButton* addButton(const std::string& name, const std::string& caption, int x, int y, int width);
};
