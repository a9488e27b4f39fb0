#include "game/widgets/VLGUIComponent.h"

#include "game/app/FoosballGame.h"
#include "game/screens/VLScreen.h"
#include "game/widgets/GuiSounds.h"

VLGUIComponent::VLGUIComponent(VLScreen* screen)
{
    owner = screen;
    skin = screen->app->skin;
}

GuiSounds* VLGUIComponent::guiSounds() const
{
    return static_cast<VLScreen*>(owner)->app->guiSounds;
}

void VLGUIComponent::playHover() const
{
    if (GuiSounds* sounds = guiSounds())
        sounds->playHover();
}

void VLGUIComponent::playClick() const
{
    if (GuiSounds* sounds = guiSounds())
        sounds->playClick();
}

void VLGUIComponent::reportAction(const std::string& name) const
{
    static_cast<VLScreen*>(owner)->takeAction(name);
}
