// Team: the four rods of one side and the puppets' places along them, a plain
// record; the simulation holds two. Everything here is in the team's own
// frame: team 0's is the simulation's world frame, team 1's is turned half
// round (world x = length - own x, world z = width - own z), so each team
// sees its own goal at x = 0.
#pragma once

#include "engine/util/ZEMath.h"
#include "table/simulation/Rod.h"

struct Team
{
    static const int ROD_COUNT = 4;
    static const int PUPPET_COUNT = 11;

    enum RodIndex
    {
        GOALKEEPER = 0,
        DEFENCE = 1,
        MIDFIELD = 2,
        ATTACK = 3
    };

    Rod rods[ROD_COUNT];                // goalkeeper, defence, midfield, attack
    float puppetOffsets[PUPPET_COUNT];  // own z of each puppet from its rod's centre, in rod order

    // Builds the rods from the table's geometry, all motion at rest.
    Team();

    // True when some rod could reach a ball at this position (own frame),
    // regardless of the rods' present shift.
    bool canReach(const ZEVector3& position) const;
};
