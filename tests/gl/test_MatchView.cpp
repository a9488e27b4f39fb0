// The match's shadow map on real devices of our GL layer: made and handed to
// the renderer on a shader model 3.0 card, not tried on an older one, and a
// map that cannot be made turns shadows off for the run.
#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZERenderer.h"
#include "engine/render/ZEShadowMap.h"
#include "game/match/MatchView.h"
#include "scenarios/MatchTableScene.h"

#include <gtest/gtest.h>

namespace
{
TEST(MatchView, ShadowMapOnlyWhereItCanBeMade)
{
    const struct
    {
        const char* what;
        int shaderModel;
        bool casterLoads;
        bool made;
    } cases[] = {
        {"shader model 3.0", 3, true, true},
        {"shader model 2.0", 2, true, false},
        {"caster effect missing", 3, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MatchTableScene scene;
        ASSERT_TRUE(scene.openRenderer(false, c.shaderModel)) << scene.failure;
        if (!c.casterLoads)
            scene.cache->effects[L"ShadowCaster.fx"] = nullptr; // remembered as failed
        EXPECT_EQ(createMatchShadowMap(scene.renderer), c.made);
        EXPECT_EQ(scene.renderer->shaderModel3, c.made);
        EXPECT_EQ(scene.renderer->shadowMap != nullptr, c.made);
        if (c.made)
        {
            // Seen from the light straight above the table's middle.
            D3DXVECTOR3 middle(0.0f, 0.0f, 0.0f), seen;
            D3DXVec3TransformCoord(&seen, &middle, &scene.renderer->shadowMap->lightView);
            EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
            EXPECT_NEAR(seen.y, 0.0f, 1e-4f);
            EXPECT_NEAR(seen.z, 51.0f, 1e-3f);
        }
        scene.destroy();
    }
}
} // namespace
