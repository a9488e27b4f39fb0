#include "game/screens/ProfilesScreen.h"

ProfilesScreen::ProfilesScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
