// TeamModels: the scene objects of one team's side of the table: four rods,
// eleven puppets and eight terminals (the rods' end pieces). A plain record
// inside the table presentation, which makes and owns the objects.
#pragma once

class ZESceneObject;

struct TeamModels
{
    ZESceneObject* rods[4];       // by the simulation's rod index: goalkeeper, defence, midfield, attack
    ZESceneObject* puppets[11];   // by the puppet's index in its team's offset table
    ZESceneObject* terminals[8];  // 2r and 2r + 1 belong to rod r
};
