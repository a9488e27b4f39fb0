#include "game/screens/CreatorsScreen.h"

CreatorsScreen::CreatorsScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
