// TeamModels: the scene objects of one team's side of the table: four rods,
// eleven puppets and eight terminals (the rods' end pieces). A plain record
// inside the table presentation, which makes and owns the objects.
#pragma once

#include "table/simulation/Team.h"

class ZESceneObject;

struct TeamModels
{
    ZESceneObject* rods[Team::ROD_COUNT]; // by the simulation's rod index: goalkeeper, defence, midfield, attack
    ZESceneObject* puppets[Team::PUPPET_COUNT]; // by the puppet's index in its team's offset table
    ZESceneObject* terminals[2 * Team::ROD_COUNT]; // 2r and 2r + 1 belong to rod r
};
