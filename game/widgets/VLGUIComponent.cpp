#include "game/widgets/VLGUIComponent.h"

#include "game/app/FoosballGame.h"
#include "game/screens/VLScreen.h"

VLGUIComponent::VLGUIComponent(VLScreen* screen)
{
    owner = screen;
    skin = screen->app->skin;
}
