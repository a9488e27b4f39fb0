// Rod: one rod of a team with its motion, a plain record owned by its Team.
// The team's constructor fills the geometry fields; the controls write the
// motion fields every sub-step and the simulation reads them for the puppet
// contacts. Positions are in the team's own frame (see Team.h).
#pragma once

#include "engine/util/ZEMath.h"

struct Rod
{
    // Radians: the feet horizontal toward the own goal, out of the ball's way.
    static constexpr float LIFTED_ANGLE = -ZE_HALF_PI;

    float x;           // distance from the own goal line, table units (6, 21, 51, 81)
    int firstPuppet;   // index of the rod's first puppet in Team::puppetOffsets
    int puppetCount;   // 1, 2, 5 or 3
    float halfLength;  // centre to the outer face of the end piece, table units

    // 0 hangs the puppets straight down with the foot at ball height; positive
    // angles swing the foot toward the opponent's goal; -pi/2 lifts it
    // horizontal toward the own goal. Radians.
    float angle;
    float shift;           // sideways displacement from the centre, own z, table units
    float angularVelocity; // radians per second, written by the controls
    float shiftVelocity;   // table units per second, written by the controls
    float stepStartAngle;  // angle at the end of the previous step; a trapped ball puts the rod back to it

    Rod();

    // Brings angle into [-pi, pi].
    void normalizeAngle();
};
