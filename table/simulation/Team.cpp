#include "table/simulation/Team.h"

#include <cmath>

#include "table/simulation/FoosballSimulation.h"

namespace
{
// Per rod, goalkeeper first: distance from the own goal line, puppets, half
// length (centre to the outer face of the end piece).
const float rodX[Team::ROD_COUNT] = {6.0f, 21.0f, 51.0f, 81.0f};
const int rodPuppets[Team::ROD_COUNT] = {1, 2, 5, 3};
const float rodHalfLength[Team::ROD_COUNT] = {15.0f, 17.0f, 27.0f, 19.0f};

// Own z of each puppet from its rod's centre, in rod order.
const float offsets[Team::PUPPET_COUNT] = {
    0.0f,
    -12.0f, 12.0f,
    -22.0f, -11.0f, 0.0f, 11.0f, 22.0f,
    -14.0f, 0.0f, 14.0f};

// A rod reaches a ball within this distance of its line (x).
const float REACH_DISTANCE = 6.3f;
// Nobody reaches a ball closer than this to a side wall; the goalkeeper, with
// its one puppet on a short rod, needs more room.
const float REACH_MARGIN = 2.2f;
const float KEEPER_REACH_MARGIN = 12.0f;
}

Team::Team()
{
    int first = 0;
    for (int r = 0; r < ROD_COUNT; ++r)
    {
        rods[r].x = rodX[r];
        rods[r].firstPuppet = first;
        rods[r].puppetCount = rodPuppets[r];
        rods[r].halfLength = rodHalfLength[r];
        first += rodPuppets[r];
    }
    for (int i = 0; i < PUPPET_COUNT; ++i)
        puppetOffsets[i] = offsets[i];
}

bool Team::canReach(const ZEVector3& position) const
{
    for (int r = 0; r < ROD_COUNT; ++r)
    {
        float margin = r == GOALKEEPER ? KEEPER_REACH_MARGIN : REACH_MARGIN;
        if (std::fabs(position.x - rods[r].x) < REACH_DISTANCE
            && position.z > margin && position.z < FoosballSimulation::TABLE_WIDTH - margin)
            return true;
    }
    return false;
}
