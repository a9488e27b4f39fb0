#include "game/screens/DeleteProfileScreen.h"

DeleteProfileScreen::DeleteProfileScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
