#include "game/match/MatchScreen.h"

MatchScreen::MatchScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
