// WidgetTest: the fixture of the widget tests that run without a device: an
// ActionScreen made current on the menu sound rig's game, with the small font
// for widths (no picture), so widgets get their events through the screen's
// update and their sounds are counted. Derived fixtures put their widgets on
// the screen in addWidgets, which SetUp calls once all that is made.
#pragma once

#include "support/ActionScreen.h"
#include "support/MenuSoundRig.h"

#include <gtest/gtest.h>

class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The derived fixture's widgets, added to the screen (none here).
    virtual void addWidgets() {}

    MenuSoundRig rig;
    FoosballGame* game = nullptr;
    ActionScreen* screen = nullptr;
};
