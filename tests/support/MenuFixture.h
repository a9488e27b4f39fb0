// MenuFixture: the base of the tests that play the menus through a
// MenuDriver. startWith() starts the game over a "gamestate.dat" and runs it
// to the main menu; TearDown drops the messages the platform still holds and
// frees the game. Derived fixtures do their own setting up in atMainMenu,
// which startWith calls once the main menu is current.
#pragma once

#include "support/MenuDriver.h"
#include "support/StateBytes.h"

#include <gtest/gtest.h>

class FoosballGame;

class MenuFixture : public ::testing::Test
{
protected:
    void TearDown() override;

    // The game started over the file, its start-up run until the main menu
    // is current; fails the test when the game could not be made or starts
    // anywhere else.
    void startWith(const StoredState& file);
    // The derived fixture's own setting up, on the main menu (nothing here).
    virtual void atMainMenu() {}

    MenuDriver driver;
    FoosballGame* game = nullptr;
};
