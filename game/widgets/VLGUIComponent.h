// VLGUIComponent: the base of the game's widgets: a GUI component on a game
// screen that draws with the application's GUI skin. Made and owned by its
// screen like every component.
#pragma once

#include "engine/gui/GUIComponent.h"

class VLScreen;
class VLSkin;

class VLGUIComponent : public GUIComponent
{
public:
    VLSkin* skin; // the application's skin; not owned

    // Sets the owner to the screen and takes the skin from its application.
    explicit VLGUIComponent(VLScreen* screen);
};
