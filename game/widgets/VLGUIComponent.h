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

    VLGUIComponent(ZEScreen* owner, VLSkin* skin, GuiSounds* guiSounds);

protected:
    // The hover or click sound, when there are menu sounds at all.
    void playHover() const;
    void playClick() const;
    // Reports the action name to the owner screen, which takes it or not
    // (ZEScreen::takeAction).
    void reportAction(const std::string& name) const;
};
