// VLGUIComponent: the base of the game's widgets: a GUI component on a screen
// that draws with the GUI skin and plays the GUI sounds it is made with. Made
// and owned by its screen like every component; the skin and the sounds
// belong to the application and outlive every widget.
#pragma once

#include "engine/gui/GUIComponent.h"

#include <string>

class GuiSounds;
class VLSkin;

class VLGUIComponent : public GUIComponent
{
public:
    VLSkin* skin;         // draws the widget; null draws nothing; not owned
    GuiSounds* guiSounds; // the hover and click sounds; null plays none; not owned

    // The four directions of the game pad's D-pad and left stick.
    enum PadDirection
    {
        padUp,
        padDown,
        padLeft,
        padRight
    };

    VLGUIComponent(ZEScreen* owner, VLSkin* skin, GuiSounds* guiSounds);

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
    // The hover or click sound, when there are menu sounds at all.
    void playHover() const;
    void playClick() const;
    // Reports the action name to the owner screen, which takes it or not
    // (ZEScreen::takeAction).
    void reportAction(const std::string& name) const;
};
