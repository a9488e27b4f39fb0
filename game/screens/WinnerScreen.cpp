#include "game/screens/WinnerScreen.h"

WinnerScreen::WinnerScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
