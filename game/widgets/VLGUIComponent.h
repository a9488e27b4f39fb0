// VLGUIComponent: the base of the game's widgets: a GUI component on a game
// screen that draws with the application's GUI skin. Made and owned by its
// screen like every component.
#pragma once

#include "engine/gui/GUIComponent.h"

#include <string>

class GuiSounds;
class VLScreen;
class VLSkin;

class VLGUIComponent : public GUIComponent
{
public:
    VLSkin* skin; // the application's skin; not owned

    // The four directions of the game pad's D-pad and left stick.
    enum PadDirection
    {
        padUp,
        padDown,
        padLeft,
        padRight
    };

    // Sets the owner to the screen and takes the skin from its application.
    explicit VLGUIComponent(VLScreen* screen);

    // The game pad's side (the screen's pad focus, VLScreen). Whether the
    // focus may rest on this widget now (an enabled button, a list with
    // rows...); none by default.
    virtual bool padFocusable() const { return false; }
    // Where the pointer stands while the focus is here, screen pixels: the
    // centre unless the widget says otherwise.
    virtual void padPoint(int& px, int& py) const;
    // A direction of the pad while the focus is here; true when the widget
    // used it (a list's row, a selector's value, the editor's letter), false
    // to let the focus move on. fromDPad: the D-pad gave it (not the stick);
    // repeated: the direction is held and repeats.
    virtual bool padStep(int direction, bool fromDPad, bool repeated);
    // A pad button pressed while the focus is here (GamePadButton); true
    // when the widget used it. Only the editor takes one (X).
    virtual bool padButton(int button);

protected:
    // The application's menu sounds, reached through the owner screen; null
    // while the application has none (sounds are then skipped).
    GuiSounds* guiSounds() const;
    // The hover or click sound, when there are menu sounds at all.
    void playHover() const;
    void playClick() const;
    // Reports the action name to the owner screen (VLScreen::takeAction).
    void reportAction(const std::string& name) const;
};
