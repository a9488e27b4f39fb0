/*
 * Sets up how the match table is seen and lit: a fixed camera pose, the light position in the main
 * effect, and a shadow map whose view and projection look from that same light position toward the
 * table's centre. The three functions share only the constants above, so the lit light and the
 * shadow's light come from one value.
 */
#include "game/match/MatchView.h"

#include "engine/render/ZECamera.h"
#include "engine/render/ZEEffect.h"
#include "engine/render/ZERenderer.h"
#include "engine/render/ZEShadowMap.h"
#include "platform/D3DX9Math.h"

namespace
{
const float cameraPitch = 1.28f;                         // radians
const D3DXVECTOR3 cameraPosition(0.0f, 114.0f, -32.0f);  // table-centred frame, table units
const D3DXVECTOR3 lightPosition(0.0f, 51.0f, 0.0f);      // likewise
const float shadowFieldOfView = 2.0f;  // radians
const float shadowAspect = 1.0f;       // the map is square
const float shadowNear = 1.0f;         // table units
const float shadowFar = 300.0f;
} // namespace

void placeMatchCamera(ZECamera& camera)
{
    D3DXQUATERNION pitch, identity;
    D3DXQuaternionRotationYawPitchRoll(&pitch, 0.0f, cameraPitch, 0.0f);
    D3DXQuaternionIdentity(&identity);
    // Multiplying by the identity leaves the pitch as it is, and the normalize keeps the stored
    // orientation a unit quaternion.
    D3DXQuaternionMultiply(&camera.orientation, &pitch, &identity);
    D3DXQuaternionNormalize(&camera.orientation, &camera.orientation);
    camera.position = cameraPosition;
}

void setMatchLight(ZERenderer* renderer)
{
    if (renderer->effect != nullptr)
        renderer->effect->lightPosition = D3DXVECTOR4(lightPosition, 1.0f);
}

bool createMatchShadowMap(ZERenderer* renderer)
{
    // A device without the flag never tries a map, so shadowMap is left as it was.
    if (!renderer->shaderModel3)
        return false;
    ZEShadowMap* map = new ZEShadowMap(renderer);
    // The flag is overwritten with init's result, so any later check of shaderModel3 sees shadows
    // as unavailable after a failed init.
    renderer->shaderModel3 = map->init();
    if (!renderer->shaderModel3)
    {
        // From here on the settings screen offers no shadows.
        delete map;
        return false;
    }
    renderer->shadowMap = map;
    // Up is +z because the light looks straight down the y axis from (0, 51, 0) to the origin; a
    // +y up would be parallel to the view direction and give no valid view matrix.
    D3DXVECTOR3 at(0.0f, 0.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
    D3DXMatrixLookAtLH(&map->lightView, &lightPosition, &at, &up);
    D3DXMatrixPerspectiveFovLH(&map->lightProjection, shadowFieldOfView, shadowAspect, shadowNear, shadowFar);
    return true;
}
