#include "game/screens/SettingsScreen.h"

SettingsScreen::SettingsScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
