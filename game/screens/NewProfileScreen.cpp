#include "game/screens/NewProfileScreen.h"

NewProfileScreen::NewProfileScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
