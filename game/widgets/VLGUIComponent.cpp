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

void VLGUIComponent::padPoint(int& px, int& py) const
{
    px = x + width / 2;
    py = y + height / 2;
}

bool VLGUIComponent::padStep(int direction, bool fromDPad, bool repeated)
{
    (void)direction;
    (void)fromDPad;
    (void)repeated;
    return false;
}

bool VLGUIComponent::padButton(int button)
{
    (void)button;
    return false;
}
