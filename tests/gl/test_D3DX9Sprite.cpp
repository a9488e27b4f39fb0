// The sprite and the renderer's picture operations on our GL device, read
// back pixel by pixel: fills cover exactly their rectangle, textures land
// texel for texel, colours multiply texels, draws keep their order, the device
// state comes back after a batch, and the renderer's sprite passes survive a
// device loss.
#include "engine/gui/ZEScreen.h"
#include "engine/render/ZEImage.h"
#include "platform/D3DX9Sprite.h"
#include "support/SpriteCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr D3DCOLOR background = 0xFF204060;

class SpriteTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(canvas.create()) << canvas.gl.failure; }
    void TearDown() override { canvas.destroy(); }

    // A GUI-sheet stand-in: the white texel block (1, 1, 2, 2) inside a
    // magenta border, so that a fill sampling one texel too far shows.
    ZETextureHandle* sheet()
    {
        std::vector<D3DCOLOR> texels(16, 0xFFFF00FF);
        for (int y = 1; y <= 2; ++y)
            for (int x = 1; x <= 2; ++x)
                texels[y * 4 + x] = 0xFFFFFFFF;
        return canvas.makeTexture(4, 4, texels);
    }

    // A texture of opaque texels that all differ from their neighbours.
    std::vector<D3DCOLOR> noiseTexels(int width, int height)
    {
        std::vector<D3DCOLOR> texels;
        uint32_t state = 12345;
        for (int i = 0; i < width * height; ++i)
        {
            state = state * 1103515245u + 12345u;
            texels.push_back(0xFF000000 | (state >> 8));
        }
        return texels;
    }

    // Checks that the frame holds `expected(x, y)` inside the rectangle and
    // the background in a two-pixel ring around it; reports the first miss.
    template <class Expected>
    void expectRectangle(int left, int top, int width, int height, Expected expected, int tolerance)
    {
        int misses = 0;
        std::ostringstream first;
        for (int y = std::max(top - 2, 0); y < std::min(top + height + 2, 768); ++y)
            for (int x = std::max(left - 2, 0); x < std::min(left + width + 2, 1024); ++x)
            {
                bool inside = x >= left && x < left + width && y >= top && y < top + height;
                D3DCOLOR want = inside ? expected(x, y) : (background | 0xFF000000);
                D3DCOLOR got = canvas.pixel(x, y);
                if (!nearColor(got, want, inside ? tolerance : 0))
                {
                    if (misses++ == 0)
                        first << std::hex << "at (" << std::dec << x << ", " << y << ") got 0x" << std::hex << got
                              << " want 0x" << want;
                }
            }
        EXPECT_EQ(misses, 0) << first.str();
    }

    SpriteCanvas canvas;
};

TEST_F(SpriteTest, FillCoversExactlyItsRectangleInItsColourAndAlpha)
{
    ZETextureHandle* gui = sheet();
    struct Case
    {
        int x, y, width, height;
        D3DCOLOR color;
    } cases[] = {
        {10, 20, 100, 50, 0xFF336699},  // opaque panel
        {0, 0, 1, 1, 0xFFFFFFFF},       // one pixel in the corner
        {1000, 700, 24, 68, 0x80FF8000}, // half alpha, against the bottom-right edges
        {300, 5, 3, 400, 0x40FFFFFF},   // a thin, faint column
        {512, 384, 7, 1, 0xFF00FF00},   // a one-pixel line, as an outline edge
        {200, 600, 2, 2, 0xC0102030},   // the texel block at its own size
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
        canvas.begin(background);
        canvas.renderer->drawStretched(gui, 1, 1, 2, 2, c.x, c.y, c.width, c.height, c.color);
        canvas.end();
        D3DCOLOR want = blendOver(c.color, background);
        expectRectangle(c.x, c.y, c.width, c.height, [&](int, int) { return want; }, 1);
    }
}

TEST_F(SpriteTest, TextureLandsTexelForTexelAtIntegerPositions)
{
    const int width = 37, height = 23; // not a power of two, as some pictures are
    std::vector<D3DCOLOR> texels = noiseTexels(width, height);
    ZETextureHandle* texture = canvas.makeTexture(width, height, texels);
    struct Case
    {
        const char* name;
        int srcLeft, srcTop, srcWidth, srcHeight; // srcWidth 0: the whole texture by drawTexture
        int x, y;
    } cases[] = {
        {"whole texture", 0, 0, 0, 0, 101, 57},
        {"at the origin", 0, 0, 0, 0, 0, 0},
        {"pointer at cursor (0, 0)", 0, 0, 0, 0, -8, -8},
        {"cut by the bottom-right edges", 0, 0, 0, 0, 1000, 750},
        {"source rectangle", 5, 3, 20, 11, 400, 300},
        {"one texel", 36, 22, 1, 1, 640, 480},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        canvas.begin(background);
        int w = c.srcWidth, h = c.srcHeight;
        if (w == 0)
        {
            canvas.renderer->drawTexture(texture, c.x, c.y);
            w = width;
            h = height;
        }
        else
            canvas.renderer->drawTextureRect(texture, c.srcLeft, c.srcTop, w, h, c.x, c.y);
        canvas.end();
        expectRectangle(
            c.x, c.y, w, h,
            [&](int x, int y) { return texels[(c.srcTop + y - c.y) * width + c.srcLeft + x - c.x]; }, 0);
    }
}

TEST_F(SpriteTest, ColourMultipliesTexelsAndTheirAlpha)
{
    // One opaque texel (200, 100, 50) and one half-transparent white one.
    ZETextureHandle* texture = canvas.makeTexture(2, 1, {0xFFC86432, 0x80FFFFFF});
    struct Case
    {
        D3DCOLOR color;
        D3DCOLOR opaqueTexel;      // what the first texel becomes, alpha included
        D3DCOLOR transparentTexel; // what the second one becomes
    } cases[] = {
        {0xFFFFFFFF, 0xFFC86432, 0x80FFFFFF}, // unchanged
        {0xFF808080, 0xFF643219, 0x80808080}, // half as bright
        {0xFF00FF00, 0xFF006400, 0x8000FF00}, // green only
        {0x80FFFFFF, 0x80C86432, 0x40FFFFFF}, // half as opaque
        {0x00FFFFFF, 0x00C86432, 0x00FFFFFF}, // invisible
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        ZEImage image;
        image.texture = texture;
        image.width = 2;
        image.height = 1;
        canvas.begin(background);
        canvas.renderer->drawImage(image, 50, 60, c.color);
        canvas.end();
        EXPECT_TRUE(nearColor(canvas.pixel(50, 60), blendOver(c.opaqueTexel, background), 2))
            << std::hex << canvas.pixel(50, 60);
        EXPECT_TRUE(nearColor(canvas.pixel(51, 60), blendOver(c.transparentTexel, background), 2))
            << std::hex << canvas.pixel(51, 60);
    }
}

TEST_F(SpriteTest, DrawsInCallOrderAndANullTextureDrawsNothing)
{
    ZETextureHandle* red = canvas.makeTexture(1, 1, {0xFFFF0000});
    ZETextureHandle* green = canvas.makeTexture(1, 1, {0xFF00FF00});
    ZETextureHandle failedLoad; // a cell whose file did not load holds null
    ZEImage missing;
    missing.texture = &failedLoad;
    missing.width = missing.height = 50;

    canvas.begin(background);
    canvas.renderer->drawStretched(red, 0, 0, 1, 1, 10, 10, 50, 50, 0xFFFFFFFF);
    canvas.renderer->drawStretched(green, 0, 0, 1, 1, 30, 30, 50, 50, 0xFFFFFFFF);
    canvas.renderer->drawStretched(red, 0, 0, 1, 1, 70, 70, 20, 20, 0xFFFFFFFF);
    canvas.renderer->drawTexture(&failedLoad, 0, 0);
    canvas.renderer->drawImage(missing, 200, 200, 0xFFFFFFFF);
    canvas.renderer->drawStretched(nullptr, 0, 0, 1, 1, 300, 300, 50, 50, 0xFFFFFFFF);
    EXPECT_EQ(canvas.renderer->sprite->Draw(nullptr, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
    canvas.end();

    EXPECT_EQ(canvas.pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(40, 40), 0xFF00FF00u) << "the later draw covers the earlier";
    EXPECT_EQ(canvas.pixel(75, 75), 0xFFFF0000u) << "and the third the second, across a texture change";
    EXPECT_FALSE(canvas.anyInk(0, 0, 10, 10, background));
    EXPECT_FALSE(canvas.anyInk(200, 200, 360, 360, background));

    D3DXMATRIX transform, identity;
    canvas.renderer->sprite->GetTransform(&transform);
    D3DXMatrixIdentity(&identity);
    EXPECT_TRUE(transform == identity) << "a stretched draw leaves the identity behind";
}

TEST_F(SpriteTest, EndGivesTheDeviceItsStatesBack)
{
    IDirect3DDevice9* device = canvas.gl.device;
    ZETextureHandle* stage0 = canvas.makeTexture(1, 1, {0xFF123456});
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTexture(0, stage0->texture);

    ZETextureHandle* texture = canvas.makeTexture(1, 1, {0xFFFFFFFF});
    device->BeginScene();
    ID3DXSprite* sprite = canvas.renderer->sprite;
    EXPECT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    EXPECT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3DERR_INVALIDCALL) << "no batch inside a batch";
    canvas.renderer->drawTexture(texture, 5, 5);
    EXPECT_EQ(sprite->End(), D3D_OK);
    EXPECT_EQ(sprite->End(), D3DERR_INVALIDCALL);
    device->EndScene();

    struct State
    {
        D3DRENDERSTATETYPE state;
        DWORD value;
    } states[] = {{D3DRS_ZENABLE, D3DZB_TRUE},
                  {D3DRS_CULLMODE, D3DCULL_CW},
                  {D3DRS_ALPHABLENDENABLE, FALSE},
                  {D3DRS_SRCBLEND, D3DBLEND_ONE}};
    for (const State& s : states)
    {
        DWORD value = 0;
        device->GetRenderState(s.state, &value);
        EXPECT_EQ(value, s.value) << "render state " << s.state;
    }
    DWORD filter = 0, address = 0;
    device->GetSamplerState(0, D3DSAMP_MAGFILTER, &filter);
    device->GetSamplerState(0, D3DSAMP_ADDRESSU, &address);
    EXPECT_EQ(filter, (DWORD)D3DTEXF_LINEAR);
    EXPECT_EQ(address, (DWORD)D3DTADDRESS_WRAP);
    IDirect3DBaseTexture9* bound = nullptr;
    device->GetTexture(0, &bound);
    EXPECT_EQ(bound, stage0->texture);
    if (bound)
        bound->Release();
}

// A screen for the renderer's frame: a fill in each sprite pass.
class TwoPassScreen : public ZEScreen
{
public:
    TwoPassScreen(ZERenderer* renderer, ZETextureHandle* white) : ZEScreen(renderer, nullptr), white(white) {}
    void render(int pass) override
    {
        if (pass == 2)
            renderer->drawStretched(white, 0, 0, 1, 1, 80, 80, 40, 40, underColor);
        if (pass == 3)
            renderer->drawStretched(white, 0, 0, 1, 1, 94, 94, 10, 10, 0xFF00FF00);
    }
    void onDeviceLost() override { ++losses; }
    void onDeviceRestored() override { ++restores; }

    ZETextureHandle* white;
    D3DCOLOR underColor = 0xFFFF0000;
    int losses = 0, restores = 0;
};

TEST_F(SpriteTest, RendererFramesKeepThePassOrderAndSurviveADeviceLoss)
{
    ZERenderer* renderer = canvas.renderer;
    renderer->pointerTexture = canvas.makeTexture(4, 4, std::vector<D3DCOLOR>(16, 0xFF0000FF));
    TwoPassScreen screen(renderer, canvas.makeTexture(1, 1, {0xFFFFFFFF}));
    renderer->currentScreen = &screen;
    renderer->cursorX = 100.7f; // truncated: the pointer's corner is at (92, 92)
    renderer->cursorY = 100.2f;

    renderer->render();
    ASSERT_TRUE(canvas.gl.readPresented());
    EXPECT_EQ(canvas.pixel(85, 85), 0xFFFF0000u) << "pass 2";
    EXPECT_EQ(canvas.pixel(92, 92), 0xFF0000FFu) << "the pointer above pass 2";
    EXPECT_EQ(canvas.pixel(91, 91), 0xFFFF0000u) << "the pointer starts 8 pixels up and left of the cursor";
    EXPECT_EQ(canvas.pixel(94, 94), 0xFF00FF00u) << "pass 3 above the pointer";
    EXPECT_EQ(canvas.pixel(79, 79), 0xFF000000u) << "black behind the screen";

    d3d9ScriptDeviceLoss(canvas.gl.device, 0);
    renderer->render(); // Present answers that the device is lost
    EXPECT_TRUE(renderer->deviceLost);
    EXPECT_EQ(screen.losses, 1);
    EXPECT_EQ(d3d9DefaultPoolObjects(canvas.gl.device), 0) << "the sprite let its vertex buffer go";
    renderer->render(); // the device can be reset: the renderer resets it
    EXPECT_FALSE(renderer->deviceLost);
    EXPECT_EQ(screen.restores, 1);

    screen.underColor = 0xFFFFFF00;
    renderer->render();
    ASSERT_TRUE(canvas.gl.readPresented());
    EXPECT_EQ(canvas.pixel(85, 85), 0xFFFFFF00u) << "the frame after the reset is drawn";
    EXPECT_EQ(canvas.pixel(92, 92), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(94, 94), 0xFF00FF00u);
    renderer->currentScreen = nullptr;
    renderer->pointerTexture = nullptr;
}
} // namespace
