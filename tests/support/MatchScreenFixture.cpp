/*
 * SetUp makes the rig, copies its pointers, then hands over to the derived fixture.
 */
#include "support/MatchScreenFixture.h"

void MatchScreenFixture::SetUp()
{
    ASSERT_TRUE(match.create("ANNA"));
    game = match.game;
    profile = match.profile;
    screen = match.screen;
    atMatchScreen();
}

void MatchScreenFixture::TearDown()
{
    match.destroy();
    screen = nullptr;
}
