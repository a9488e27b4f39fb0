#include "game/screens/HelpScreen.h"

HelpScreen::HelpScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
