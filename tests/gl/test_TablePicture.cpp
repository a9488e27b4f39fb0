// The table as the match camera sees it, drawn by the renderer with the main
// effect, the shadow map and the table presentation on our GL layer: the
// frames are read back, written as PNG pictures into the build folder for a
// person to look at, and checked where the pieces must be: the controlled
// rod gold, the others steel, the puppets red and blue, the ball on the
// field, and the shadows under the figures only while shadows are on.
#include <gtest/gtest.h>

#include "engine/render/ZESceneObject.h"
#include "scenarios/MatchTableScene.h"
#include "support/PictureFiles.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
std::string buildFolder()
{
    const char* build = std::getenv("VORLAN_BUILD_DIR");
    return build != nullptr ? build : ".";
}

struct Colour
{
    float r, g, b;
    float brightness() const { return (r + g + b) / 3.0f; }
};

struct Frame
{
    std::vector<uint8_t> pixels;
    UINT width = 0, height = 0;

    bool save(const std::string& name) const
    {
        std::vector<uint32_t> rgba(width * height);
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = (uint32_t)pixels[i * 4] << 24 | (uint32_t)pixels[i * 4 + 1] << 16 |
                      (uint32_t)pixels[i * 4 + 2] << 8 | 0xFF;
        return writePng(buildFolder() + "/" + name, (int)width, (int)height, rgba);
    }
    // The mean colour of the (2 radius + 1)² pixels around (x, y).
    Colour mean(float x, float y, int radius = 1) const
    {
        Colour sum = {0, 0, 0};
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
            {
                int px = (int)x + dx, py = (int)y + dy;
                if (px < 0 || py < 0 || px >= (int)width || py >= (int)height)
                    continue;
                const uint8_t* p = &pixels[((size_t)py * width + px) * 4];
                sum.r += p[0];
                sum.g += p[1];
                sum.b += p[2];
                ++n;
            }
        return n > 0 ? Colour{sum.r / n, sum.g / n, sum.b / n} : sum;
    }
};

// Hues, loosely: what a lit surface of that paint looks like on screen.
bool isGold(const Colour& c)
{
    return c.r > 90 && c.r > c.b + 50 && c.g > c.b + 35 && c.r >= c.g;
}
bool isSteel(const Colour& c)
{
    return c.brightness() > 50 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20;
}
// A lacquered figure: its paint, possibly washed toward white by the highlight.
bool isRed(const Colour& c)
{
    return c.r > 70 && c.r > c.g + 50 && c.r > c.b + 50 && std::abs(c.g - c.b) < 30;
}
bool isBlue(const Colour& c)
{
    return c.b > 70 && c.b > c.r + 50 && c.b > c.g + 50 && std::abs(c.r - c.g) < 30;
}
bool isFelt(const Colour& c)
{
    return c.g > 40 && c.g > 1.4f * c.r && c.g > 1.4f * c.b;
}

class TablePicture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(scene.create()) << scene.failure; }
    void TearDown() override { scene.destroy(); }

    Frame draw(int shadowMode)
    {
        scene.setShadowMode(shadowMode);
        scene.frame();
        Frame frame;
        EXPECT_TRUE(scene.readFrame(frame.pixels, frame.width, frame.height));
        return frame;
    }
    // The display-frame point p of a scene object (in its model's frame).
    D3DXVECTOR3 onScreen(ZESceneObject* object, const D3DXVECTOR3& p)
    {
        D3DXVECTOR3 world;
        D3DXVec3TransformCoord(&world, &p, &object->world);
        return scene.screenPoint(world);
    }

    MatchTableScene scene;
};
} // namespace

TEST_F(TablePicture, KickOffShowsTheGoldRodSteelRodsAndBothTeamsColours)
{
    Frame frame = draw(1);
    ASSERT_TRUE(frame.save("table_kickoff_shadows.png"));

    TeamModels* teams = scene.displayer->teamModels;
    // The shaft's top line at a place along it between two puppets (the
    // rod model's own y runs along the rod).
    struct ShaftCase
    {
        const char* what;
        ZESceneObject* rod;
        float along;
        bool (*paint)(const Colour&);
    } shafts[] = {
        {"team 0 midfield, controlled", teams[0].rods[2], -16.5f, isGold},
        {"team 0 midfield, controlled", teams[0].rods[2], 5.5f, isGold},
        {"team 0 defence", teams[0].rods[1], 0.0f, isSteel},
        {"team 0 attack", teams[0].rods[3], 7.0f, isSteel},
        {"team 1 midfield", teams[1].rods[2], 5.5f, isSteel},
        {"team 1 defence", teams[1].rods[1], 0.0f, isSteel},
    };
    for (const ShaftCase& c : shafts)
    {
        // Model x, after the rod is laid across the table, points up.
        D3DXVECTOR3 at = onScreen(c.rod, D3DXVECTOR3(0.0f, c.along, 0.0f));
        Colour colour = frame.mean(at.x, at.y, 0);
        EXPECT_TRUE(c.paint(colour)) << c.what << " at " << at.x << "," << at.y << ": " << colour.r << " "
                                     << colour.g << " " << colour.b;
    }

    // Each puppet's head (its model's centre at 4.95 above the rod axis) in
    // its team's colour, give or take a highlight.
    for (int side = 0; side < 2; ++side)
    {
        for (int i = 0; i < 11; ++i)
        {
            D3DXVECTOR3 at = onScreen(teams[side].puppets[i], D3DXVECTOR3(0.0f, 4.95f, 0.0f));
            Colour colour = frame.mean(at.x, at.y, 2);
            EXPECT_TRUE(side == 0 ? isRed(colour) : isBlue(colour))
                << "team " << side << " puppet " << i << ": " << colour.r << " " << colour.g << " " << colour.b;
        }
    }
}

TEST_F(TablePicture, ShadowsDarkenTheFieldUnderTheFiguresOnlyWhileTheyAreOn)
{
    Frame shadowed = draw(1);
    Frame plain = draw(0);
    ASSERT_TRUE(plain.save("table_kickoff_noshadows.png"));

    // Where the lamp, straight above the table's centre at height 51, throws
    // the shadow of a puppet's chest (1.5 above the rod axis): the field
    // point on the line from the lamp through it. Puppets on the near side
    // (negative Z), so that the camera sees past them onto their shadow.
    TeamModels* teams = scene.displayer->teamModels;
    struct ShadowCase
    {
        int side, puppet;
    } casters[] = {{0, 1}, {0, 4}, {0, 8}, {1, 2}, {1, 6}, {1, 10}};
    for (const ShadowCase& c : casters)
    {
        D3DXVECTOR3 chest;
        D3DXVECTOR3 model(0.0f, 1.5f, 0.0f);
        D3DXVec3TransformCoord(&chest, &model, &teams[c.side].puppets[c.puppet]->world);
        ASSERT_LT(chest.z, 0.0f) << "the cases are puppets on the near side";
        float reach = 51.0f / (51.0f - chest.y);
        D3DXVECTOR3 at = scene.screenPoint(D3DXVECTOR3(chest.x * reach, 0.0f, chest.z * reach));
        Colour lit = plain.mean(at.x, at.y);
        Colour dark = shadowed.mean(at.x, at.y);
        EXPECT_TRUE(isFelt(lit)) << "team " << c.side << " puppet " << c.puppet << ": the field shows at " << at.x
                                 << "," << at.y;
        EXPECT_LT(dark.brightness(), 0.6f * lit.brightness())
            << "team " << c.side << " puppet " << c.puppet << " at " << at.x << "," << at.y;
    }

    // Field far from every figure and rod looks the same either way.
    for (D3DXVECTOR3 open : {D3DXVECTOR3(3.0f, 0.0f, -18.0f), D3DXVECTOR3(-15.0f, 0.0f, -20.0f),
                             D3DXVECTOR3(15.0f, 0.0f, -20.0f)})
    {
        D3DXVECTOR3 at = scene.screenPoint(open);
        Colour lit = plain.mean(at.x, at.y);
        Colour dark = shadowed.mean(at.x, at.y);
        EXPECT_TRUE(isFelt(lit)) << at.x << "," << at.y;
        EXPECT_NEAR(dark.brightness(), lit.brightness(), 2.0f) << at.x << "," << at.y;
    }
}

TEST_F(TablePicture, BallMidFieldLiesOnTheCentreSpot)
{
    scene.simulation.placeBall(scene.simulation.length / 2.0f, scene.simulation.width / 2.0f);
    Frame frame = draw(1);
    ASSERT_TRUE(frame.save("table_midfield_shadows.png"));

    // The ball's top, seen from above: the white and black of its leather,
    // not the green of the field.
    D3DXVECTOR3 at = scene.screenPoint(D3DXVECTOR3(0.0f, 3.6f, 0.0f));
    int ballPixels = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
        {
            Colour c = frame.mean(at.x + dx, at.y + dy, 0);
            ballPixels += std::abs(c.r - c.g) < 25 && std::abs(c.g - c.b) < 25;
        }
    EXPECT_GT(ballPixels, 70);
}

TEST_F(TablePicture, AMapWhoseSurfacesCouldNotBeMadeAgainDrawsNoShadows)
{
    Frame plain = draw(0);
    // As after a device reset whose shadow surfaces could not be recreated.
    ASSERT_NE(scene.renderer->shadowMap, nullptr);
    scene.renderer->shadowMap->releaseSurfaces();
    EXPECT_FALSE(scene.renderer->shadowsOn());
    Frame frame = draw(1);
    EXPECT_TRUE(frame.pixels == plain.pixels);
}

TEST_F(TablePicture, ALostDeviceComesBackToTheSamePictureWithShadows)
{
    Frame before = draw(1);
    d3d9ScriptDeviceLoss(scene.renderer->device, 1);
    scene.frame(); // Present reports the loss
    EXPECT_TRUE(scene.renderer->deviceLost);
    scene.frame(); // still lost
    scene.frame(); // not reset yet: the renderer resets the device
    EXPECT_FALSE(scene.renderer->deviceLost);
    EXPECT_TRUE(scene.renderer->shadowsOn());
    Frame after = draw(1);
    EXPECT_TRUE(after.pixels == before.pixels);
}

TEST(TablePictureShaderModel2, TheSecondEffectFileDrawsTheSamePictureWithoutShadows)
{
    Frame plain;
    {
        MatchTableScene scene;
        ASSERT_TRUE(scene.create()) << scene.failure;
        scene.setShadowMode(0);
        scene.frame();
        ASSERT_TRUE(scene.readFrame(plain.pixels, plain.width, plain.height));
        scene.destroy();
    }
    MatchTableScene older;
    ASSERT_TRUE(older.create(false, 2)) << older.failure;
    EXPECT_FALSE(older.renderer->shaderModel3);
    EXPECT_EQ(older.renderer->shadowMap, nullptr);
    // A profile with shadows on changes nothing without a shadow map.
    older.setShadowMode(1);
    older.frame();
    Frame frame;
    ASSERT_TRUE(older.readFrame(frame.pixels, frame.width, frame.height));
    EXPECT_TRUE(frame.pixels == plain.pixels);
    older.destroy();
}

namespace
{
// The table with its ball at (x, z) (the simulation's frame) and, when
// lifted, team 0's attack rod turned flat toward its own goal, as assisted
// mode lifts the rods ahead of the chosen one. Two frames: as the game drew
// it before the ball showed through cover (the flag cleared after the
// presentation set it), and as it draws it now.
struct BallFrames
{
    Frame hidden, shown;
    D3DXVECTOR3 centre;  // the ball's centre on the screen, pixels
    float radius;        // its radius on the screen, pixels
};

BallFrames drawBall(MatchTableScene& scene, float x, float z, bool lifted)
{
    BallFrames frames;
    FoosballSimulation& simulation = scene.simulation;
    simulation.placeBall(x, z);
    Rod& attack = simulation.teams[0].rods[3];
    attack.angle = lifted ? -D3DX_PI / 2.0f : 0.0f;
    scene.setShadowMode(1);

    scene.displayer->update();
    ZESceneObject* ball = scene.displayer->ball;
    EXPECT_TRUE(ball->seenThroughCover) << "a ball in play shows through";
    ball->seenThroughCover = false;
    scene.renderer->render();
    EXPECT_TRUE(scene.readFrame(frames.hidden.pixels, frames.hidden.width, frames.hidden.height));
    scene.frame();
    EXPECT_TRUE(scene.readFrame(frames.shown.pixels, frames.shown.width, frames.shown.height));

    D3DXVECTOR3 centre(x - simulation.length / 2.0f, FoosballSimulation::BALL_RADIUS, z - simulation.width / 2.0f);
    frames.centre = scene.screenPoint(centre);
    D3DXVECTOR3 side = scene.screenPoint(centre + D3DXVECTOR3(FoosballSimulation::BALL_RADIUS, 0.0f, 0.0f));
    frames.radius = std::fabs(side.x - frames.centre.x);
    return frames;
}

// Pixels that differ between the frames: inside the ball's disc (grown by
// `margin` pixels) and outside it.
void countChanges(const BallFrames& f, float margin, int& inside, int& outside)
{
    inside = outside = 0;
    for (UINT y = 0; y < f.hidden.height; ++y)
        for (UINT x = 0; x < f.hidden.width; ++x)
        {
            size_t i = ((size_t)y * f.hidden.width + x) * 4;
            if (std::memcmp(&f.hidden.pixels[i], &f.shown.pixels[i], 3) == 0)
                continue;
            float dx = x - f.centre.x, dy = y - f.centre.y;
            if (std::sqrt(dx * dx + dy * dy) <= f.radius + margin)
                ++inside;
            else
                ++outside;
        }
}
} // namespace

TEST_F(TablePicture, TheBallShowsThroughLiftedFiguresAtItsPlace)
{
    // Under the lifted attack rod's middle figure, on the camera's line
    // through the figure's body (1.5 from the rod axis toward its foot).
    FoosballSimulation& simulation = scene.simulation;
    simulation.teams[0].rods[3].angle = -D3DX_PI / 2.0f;
    scene.displayer->update();
    D3DXVECTOR3 body, model(0.0f, -1.5f, 0.0f);
    D3DXVec3TransformCoord(&body, &model, &scene.displayer->teamModels[0].puppets[9]->world);
    D3DXVECTOR3 eye = scene.camera.position;
    float along = (eye.y - FoosballSimulation::BALL_RADIUS) / (eye.y - body.y);
    D3DXVECTOR3 under = eye + (body - eye) * along;
    BallFrames f = drawBall(scene, under.x + simulation.length / 2.0f, under.z + simulation.width / 2.0f, true);
    ASSERT_TRUE(f.hidden.save("ball_covered_before.png"));
    ASSERT_TRUE(f.shown.save("ball_covered_after.png"));

    Colour before = f.hidden.mean(f.centre.x, f.centre.y, 2);
    EXPECT_TRUE(isRed(before)) << "the lifted figure hides the ball: " << before.r << " " << before.g << " " << before.b;
    // A light outline over the red figure: across the ball's disc the
    // weakest channel of each pixel rises toward the ball's white.
    auto weakest = [&](const Frame& frame) {
        float sum = 0.0f;
        int n = 0;
        for (int dy = (int)-f.radius; dy <= (int)f.radius; ++dy)
            for (int dx = (int)-f.radius; dx <= (int)f.radius; ++dx)
            {
                if (dx * dx + dy * dy > 0.64f * f.radius * f.radius)
                    continue;
                const uint8_t* p = &frame.pixels[((size_t)(f.centre.y + dy) * frame.width + (size_t)(f.centre.x + dx)) * 4];
                sum += std::min(p[0], std::min(p[1], p[2]));
                ++n;
            }
        return sum / n;
    };
    EXPECT_GT(weakest(f.shown), weakest(f.hidden) + 40.0f);

    int inside = 0, outside = 0;
    countChanges(f, 2.0f, inside, outside);
    EXPECT_GT(inside, 200) << "the ball's place is marked over most of its disc";
    EXPECT_EQ(outside, 0) << "nothing beside the ball changes";
}

TEST_F(TablePicture, ABallInSightIsDrawnExactlyAsBefore)
{
    struct Case
    {
        const char* what;
        float x, z;
        bool lifted;
    } cases[] = {
        {"the centre spot", 58.7f, 33.2f, false},
        {"before the defence", 26.0f, 33.2f, false},
        {"beside the lifted attack", 60.0f, 12.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BallFrames f = drawBall(scene, c.x, c.z, c.lifted);
        EXPECT_TRUE(f.shown.pixels == f.hidden.pixels);
    }
}

TEST_F(TablePicture, ABallInAGoalDoesNotShowThroughTheTable)
{
    scene.simulation.placeBall(58.7f, 33.2f);
    scene.simulation.ballState = FoosballSimulation::GOAL_SCORED; // waiting below the table
    scene.displayer->update();
    EXPECT_FALSE(scene.displayer->ball->seenThroughCover);
}
