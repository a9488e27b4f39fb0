#include "game/screens/PlayerScreen.h"

PlayerScreen::PlayerScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
