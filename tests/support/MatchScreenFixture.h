// MatchScreenFixture: the base of the tests of the match screen's frames: a
// MatchScreenRig for the profile "ANNA", made in SetUp and gone in TearDown,
// with its game, profile and screen at hand. Derived fixtures do their own
// setting up in atMatchScreen, which SetUp calls once the screen is made.
#pragma once

#include "support/MatchScreenRig.h"

#include <gtest/gtest.h>

class MatchScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The derived fixture's own setting up (nothing here).
    virtual void atMatchScreen() {}

    MatchScreenRig match;
    FoosballGame* game = nullptr;
    Profile* profile = nullptr;
    MatchScreen* screen = nullptr;
};
