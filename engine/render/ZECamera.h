// ZECamera: the camera the scene is seen from: an orientation and a position
// in table units, and the view matrix last built from them. Created and
// placed by the match screen, which keeps it; the renderer asks it for the
// view matrix every frame in which it draws the scene.
#pragma once

#include "platform/D3DX9Math.h"

class ZECamera
{
public:
    D3DXQUATERNION orientation; // turns the camera's axes into the world's
    D3DXVECTOR3 position;       // table units
    D3DXMATRIX view;            // the last matrix viewMatrix built

    // Builds the view matrix: first the move by minus the position, then the
    // inverse of the orientation. Returns the address of `view`.
    D3DXMATRIX* viewMatrix();
};
