// The application object builds the roster of opponents at construction and
// names the opponent of the coming match.

#include <gtest/gtest.h>

#include "game/app/FoosballGame.h"
#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"

TEST(FoosballGameRoster, EightOpponentsFromConstructionAndTheCurrentOneByLevel)
{
    FoosballGame* game = new FoosballGame();
    ASSERT_EQ(game->opponents.size(), 8u);
    EXPECT_EQ(game->opponents[0]->name, "BOB");
    EXPECT_NE(game->opponents[0]->ai, nullptr);

    game->gameState.currentLevel = -1;  // free practice
    EXPECT_EQ(game->currentOpponent(), nullptr);
    game->gameState.currentLevel = 7;
    EXPECT_EQ(game->currentOpponent(), game->opponents[7]);
    delete game;
}
