#include "game/screens/InitScreen.h"

InitScreen::InitScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
