/*
 * Starts each menu test over a stored state and runs it to the main menu; TearDown clears leftover
 * platform messages, then frees the game.
 */
#include "support/MenuFixture.h"

#include "game/app/FoosballGame.h"
#include "game/screens/ProfilesScreen.h"
#include "platform/Win32.h"

void MenuFixture::TearDown()
{
    platformDiscardMessages();
    driver.destroy();
}

void MenuFixture::startWith(const StoredState& file)
{
    ASSERT_TRUE(driver.create(file.bytes()));
    driver.start();
    game = driver.game;
    ASSERT_EQ(driver.current(), game->profilesScreen);
    atMainMenu();
}
