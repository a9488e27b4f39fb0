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

    // Sets the owner to the screen and takes the skin from its application.
    explicit VLGUIComponent(VLScreen* screen);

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
