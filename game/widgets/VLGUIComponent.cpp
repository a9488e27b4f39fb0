/*
 * Gives the widgets their shared helpers: sound calls that do nothing without a GuiSounds object,
 * action reporting through the owner screen, and the default pad behaviour of a widget that takes
 * no pad input.
 */
#include "game/widgets/VLGUIComponent.h"

#include "engine/gui/ZEScreen.h"
#include "game/widgets/GuiSounds.h"

VLGUIComponent::VLGUIComponent(ZEScreen* owner, VLSkin* skin, GuiSounds* guiSounds) : skin(skin), guiSounds(guiSounds)
{
    // owner is a member of the base class, so it is assigned here rather than in the initializer
    // list; reportAction uses it without a check, so it must not be null.
    this->owner = owner;
}

void VLGUIComponent::playHover() const
{
    if (guiSounds)
        guiSounds->playHover();
}

void VLGUIComponent::playClick() const
{
    if (guiSounds)
        guiSounds->playClick();
}

void VLGUIComponent::reportAction(const std::string& name) const
{
    owner->takeAction(name);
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
