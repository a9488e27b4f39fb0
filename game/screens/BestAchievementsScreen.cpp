#include "game/screens/BestAchievementsScreen.h"

BestAchievementsScreen::BestAchievementsScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
}
