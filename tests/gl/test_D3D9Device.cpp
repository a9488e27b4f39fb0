// Our Direct3D 9 device on GL, read back: clears and clear rectangles, render
// targets and the viewport, Direct3D's matrix, depth and culling conventions,
// textures filled through LockRect, device loss and reset, and what the
// runtime reports (and what tests can make it report).
#include "support/GLTestDevice.h"

#include "platform/D3D9Internal.h"
#include "platform/D3D9Objects.h"
#include "platform/D3DX9Math.h"
#include "platform/PlatformWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Every test gets a fresh device from GLTestDevice, and a failure to create it ends the test with
// the reason before the body runs. TearDown deletes the last GL program before destroying the
// device.
class DeviceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(test.create()) << test.failure; }
    void TearDown() override
    {
        if (program)
            glDeleteProgram(program);
        test.destroy();
    }

    IDirect3DDevice9* device() { return test.device; }

    // A program that places POSITION by the matrix "wvp" as the effects do
    // (M * v with the D3DX matrix uploaded unchanged) and paints COLOR0, or
    // the texture at TEXCOORD0 when `textured`.
    void useProgram(const D3DXMATRIX& wvp, bool textured = false)
    {
        // The attribute locations 0, 4 and 2 must be where the device feeds POSITION, COLOR0 and
        // TEXCOORD0 of the declaration made in draw.
        const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 4) in vec4 color;
layout(location = 2) in vec2 uv;
uniform mat4 wvp;
out vec4 vColor;
out vec2 vUv;
void main() { gl_Position = wvp * vec4(position, 1.0); vColor = color; vUv = uv; })";
        std::string fragmentSource = std::string(R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D picture;
out vec4 fragment;
void main() { fragment = )") + (textured ? "texture(picture, vUv)" : "vColor") + "; }";
        // Each call replaces the previous program, so one test can switch matrices or texturing
        // between draws.
        if (program)
            glDeleteProgram(program);
        program = glCreateProgram();
        for (int i = 0; i < 2; ++i)
        {
            GLuint shader = glCreateShader(i == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
            const char* source = i == 0 ? vertexSource : fragmentSource.c_str();
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            GLint ok = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            ASSERT_TRUE(ok);
            glAttachShader(program, shader);
            // Deleting after attaching only flags the shader; GL keeps it while the program holds
            // it.
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        glUseProgram(program);
        // With transpose GL_FALSE, GL reads the row-major D3DX array as columns, i.e. the
        // transpose. So wvp * v in the shader equals Direct3D's v * M, and a translation in
        // _41.._43 lands in GL's fourth column.
        glUniformMatrix4fv(glGetUniformLocation(program, "wvp"), 1, GL_FALSE, wvp);
        // The sampler reads texture unit 0, the stage the tests pass to SetTexture.
        glUniform1i(glGetUniformLocation(program, "picture"), 0);
    }

    // 24 bytes with no padding: position at 0, colour at 12 and uv at 16, matching the offsets of
    // the declaration in draw.
    struct Vertex
    {
        float x, y, z;
        D3DCOLOR color;
        float u, v;
    };

    // Draws the triangles through a declaration, buffers and DrawIndexedPrimitive.
    void draw(const std::vector<Vertex>& vertices)
    {
        D3DVERTEXELEMENT9 elements[] = {
            {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
            {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
            {0, 16, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
            D3DDECL_END()};
        IDirect3DVertexDeclaration9* declaration = nullptr;
        IDirect3DVertexBuffer9* vertexBuffer = nullptr;
        IDirect3DIndexBuffer9* indexBuffer = nullptr;
        ASSERT_EQ(device()->CreateVertexDeclaration(elements, &declaration), D3D_OK);
        UINT vertexBytes = (UINT)(vertices.size() * sizeof(Vertex));
        ASSERT_EQ(device()->CreateVertexBuffer(vertexBytes, 0, 0, D3DPOOL_DEFAULT, &vertexBuffer, nullptr), D3D_OK);
        // Four bytes per 32-bit index. The indices run 0 to n-1, so the triangles are drawn in the
        // given order.
        ASSERT_EQ(device()->CreateIndexBuffer((UINT)vertices.size() * 4, 0, D3DFMT_INDEX32, D3DPOOL_DEFAULT,
                                              &indexBuffer, nullptr),
                  D3D_OK);
        void* data = nullptr;
        ASSERT_EQ(vertexBuffer->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, vertices.data(), vertexBytes);
        vertexBuffer->Unlock();
        ASSERT_EQ(indexBuffer->Lock(0, 0, &data, 0), D3D_OK);
        for (UINT i = 0; i < vertices.size(); ++i)
            static_cast<uint32_t*>(data)[i] = i;
        indexBuffer->Unlock();
        device()->SetVertexDeclaration(declaration);
        device()->SetStreamSource(0, vertexBuffer, 0, sizeof(Vertex));
        device()->SetIndices(indexBuffer);
        // Every three vertices form one triangle, so six vertices give two primitives.
        EXPECT_EQ(device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, (UINT)vertices.size(), 0,
                                                 (UINT)vertices.size() / 3),
                  D3D_OK);
        // All three objects are made and released within each call, so a draw leaves no buffer of
        // its own behind.
        indexBuffer->Release();
        vertexBuffer->Release();
        declaration->Release();
    }

    GLTestDevice test;
    GLuint program = 0;
};

D3DXMATRIX identity()
{
    D3DXMATRIX m;
    return *D3DXMatrixIdentity(&m);
}
} // namespace

TEST_F(DeviceTest, PresentedFrameHoldsTheClearColourAndFillsTheWindow)
{
    ASSERT_EQ(device()->BeginScene(), D3D_OK);
    ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF336699, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device()->EndScene(), D3D_OK);
    ASSERT_EQ(device()->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ASSERT_TRUE(test.readPresented());
    EXPECT_EQ(test.width, 1024u);
    EXPECT_EQ(test.height, 768u);
    // The opposite corners (0, 0) and (1023, 767) show that the whole 1024x768 back buffer took
    // the colour.
    EXPECT_EQ(test.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(test.pixel(1023, 767), 0xFF336699u);
    RECT shown;
    // d3d9LastPresentRect gives where the last Present put the frame, compared below with the SDL
    // drawable's size.
    ASSERT_TRUE(d3d9LastPresentRect(device(), &shown));
    int windowWidth, windowHeight;
    SDL_GL_GetDrawableSize(platformSdlWindow(test.window), &windowWidth, &windowHeight);
    // Letterboxed: 4:3, as wide or as high as the window, centred.
    EXPECT_EQ((shown.right - shown.left) * 3, (shown.bottom - shown.top) * 4);
    EXPECT_TRUE(shown.right - shown.left == windowWidth || shown.bottom - shown.top == windowHeight);
    // Centred: the left margin equals the right one, windowWidth - right.
    EXPECT_EQ(shown.left, windowWidth - shown.right);
}

TEST_F(DeviceTest, ClearRectanglesCountRowsFromTheTop)
{
    device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // D3DRECT is x1, y1, x2, y2 with the far edges excluded, so the box covers columns 10 to 29
    // and rows 20 to 59.
    D3DRECT box = {10, 20, 30, 60};
    ASSERT_EQ(device()->Clear(1, &box, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    ASSERT_TRUE(test.read());
    struct Case
    {
        UINT x, y;
        D3DCOLOR color;
    } cases[] = {{10, 20, 0xFFFF0000}, {29, 59, 0xFFFF0000}, {9, 20, 0xFF000000}, {10, 19, 0xFF000000},
                 {30, 40, 0xFF000000}, {20, 60, 0xFF000000}, {20, 767 - 40, 0xFF000000}};
    // The last case, row 727, lies within rows 708 to 747 (767 - 59 to 767 - 20), where the box
    // would fall if rows were counted from the bottom.
    for (const Case& c : cases)
        EXPECT_EQ(test.pixel(c.x, c.y), c.color) << c.x << "," << c.y;
}

// The shadow pass: a 1024x1024 R32F target with its own D16 depth surface, a
// band cleared, then the back buffer restored with its own viewport.
TEST_F(DeviceTest, ShadowTargetBandClearAndViewportAfterSwitchingBack)
{
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* surface = nullptr;
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(device()->CreateTexture(1024, 1024, 1, D3DUSAGE_RENDERTARGET, D3DFMT_R32F, D3DPOOL_DEFAULT, &texture,
                                      nullptr),
              D3D_OK);
    ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);
    ASSERT_EQ(device()->CreateDepthStencilSurface(1024, 1024, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, TRUE, &depth,
                                                  nullptr),
              D3D_OK);

    // GetRenderTarget and GetDepthStencilSurface add a reference, released once the surfaces are
    // set back.
    IDirect3DSurface9* savedTarget = nullptr;
    IDirect3DSurface9* savedDepth = nullptr;
    ASSERT_EQ(device()->GetRenderTarget(0, &savedTarget), D3D_OK);
    ASSERT_EQ(device()->GetDepthStencilSurface(&savedDepth), D3D_OK);
    ASSERT_EQ(device()->SetRenderTarget(0, surface), D3D_OK);
    ASSERT_EQ(device()->SetDepthStencilSurface(depth), D3D_OK);
    D3DVIEWPORT9 viewport;
    // Setting a render target resets the viewport to the target's full size, here 1024x1024.
    device()->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 1024u);
    EXPECT_EQ(viewport.Height, 1024u);

    device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
    // Rows 200 to 823: the band leaves 200 rows above and below it in the 1024-row target.
    D3DRECT band = {0, 200, 1024, 824};
    ASSERT_EQ(device()->Clear(1, &band, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
    ASSERT_TRUE(test.read(surface));
    EXPECT_EQ(test.width, 1024u);
    EXPECT_EQ(test.pixel(500, 199), 0xFF000000u);
    EXPECT_EQ(test.pixel(500, 200), 0xFFFFFFFFu);
    EXPECT_EQ(test.pixel(500, 823), 0xFFFFFFFFu);
    EXPECT_EQ(test.pixel(500, 824), 0xFF000000u);

    ASSERT_EQ(device()->SetRenderTarget(0, savedTarget), D3D_OK);
    ASSERT_EQ(device()->SetDepthStencilSurface(savedDepth), D3D_OK);
    savedTarget->Release();
    savedDepth->Release();
    // Switching back gives the viewport the back buffer's 1024x768 again.
    device()->GetViewport(&viewport);
    EXPECT_EQ(viewport.X, 0u);
    EXPECT_EQ(viewport.Width, 1024u);
    EXPECT_EQ(viewport.Height, 768u);
    device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00, 1.0f, 0);
    ASSERT_TRUE(test.read());
    EXPECT_EQ(test.height, 768u);
    EXPECT_EQ(test.pixel(1023, 767), 0xFF00FF00u);

    surface->Release();
    depth->Release();
    // The texture outlives its released surface and the depth surface; releasing it empties the
    // default pool.
    EXPECT_EQ(d3d9DefaultPoolObjects(device()), 1) << "the texture is still held";
    texture->Release();
    EXPECT_EQ(d3d9DefaultPoolObjects(device()), 0);
}

// D3DX matrices go to GL unchanged and act as M * v; clockwise triangles are
// drawn and counter-clockwise ones culled; depth runs from 0 to 1.
TEST_F(DeviceTest, MatricesCullingAndDepthFollowDirect3D)
{
    // Depth testing is enabled for the depth half below, and each clear sets depth to 1.0.
    device()->SetRenderState(D3DRS_ZENABLE, TRUE);
    device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    // Moved right by 0.5 through _41: a clockwise triangle on the right half.
    D3DXMATRIX moveRight;
    // The translation sits in _41, and the program's upload makes it shift x by +0.5 in clip
    // space.
    D3DXMatrixTranslation(&moveRight, 0.5f, 0, 0);
    useProgram(moveRight);
    const D3DCOLOR red = 0xFFFF0000, green = 0xFF00FF00;
    // Bottom-left, top-left, then bottom-right with y up is clockwise on screen; after the move
    // the triangle spans x 0.1 to 0.9.
    draw({{-0.4f, -0.4f, 0.5f, red, 0, 0}, {-0.4f, 0.4f, 0.5f, red, 0, 0}, {0.4f, -0.4f, 0.5f, red, 0, 0}});
    // The same triangle counter-clockwise, moved left: culled.
    D3DXMATRIX moveLeft;
    D3DXMatrixTranslation(&moveLeft, -0.5f, 0, 0);
    useProgram(moveLeft);
    // The same corners in the other order (bottom-left, bottom-right, top-left) are
    // counter-clockwise, which the default culling removes.
    draw({{-0.4f, -0.4f, 0.5f, green, 0, 0}, {0.4f, -0.4f, 0.5f, green, 0, 0}, {-0.4f, 0.4f, 0.5f, green, 0, 0}});
    ASSERT_TRUE(test.read());
    // Pixel column 640 is clip x 640 / 512 - 1 = 0.25, i.e. -0.25 in the triangle's own frame
    // after the 0.5 shift, which is inside it.
    EXPECT_EQ(test.pixel(640, 400), red) << "the clockwise triangle, moved right";
    EXPECT_EQ(test.pixel(384, 400), 0xFF000000u) << "no counter-clockwise triangle";
    EXPECT_EQ(test.pixel(640, 200), 0xFF000000u) << "clip-space y grows upward on screen";
    EXPECT_EQ(test.pixel(600, 500), red);

    // Depth: z = -0.25 lies in front of the near plane (culled by clipping);
    // a nearer triangle at 0.25 covers the one at 0.5 even when drawn first.
    device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    useProgram(identity());
    // GL's own convention would keep z down to -1 and draw this triangle; Direct3D's 0 to 1 range
    // clips it.
    draw({{-1, -1, -0.25f, red, 0, 0}, {-1, 1, -0.25f, red, 0, 0}, {1, -1, -0.25f, red, 0, 0}});
    ASSERT_TRUE(test.read());
    // Pixel (100, 700) is clip (-0.80, -0.82), inside the lower-left triangle used for all the
    // depth draws.
    EXPECT_EQ(test.pixel(100, 700), 0xFF000000u) << "depth below 0 is clipped";
    draw({{-1, -1, 0.25f, green, 0, 0}, {-1, 1, 0.25f, green, 0, 0}, {1, -1, 0.25f, green, 0, 0}});
    // Red at 0.5 is drawn after green at 0.25 and fails the depth test, so green stays.
    draw({{-1, -1, 0.5f, red, 0, 0}, {-1, 1, 0.5f, red, 0, 0}, {1, -1, 0.5f, red, 0, 0}});
    ASSERT_TRUE(test.read());
    EXPECT_EQ(test.pixel(100, 700), green);
}

// A managed texture filled through LockRect in Direct3D's layout: B, G, R, A
// bytes, row 0 the top row, sampled at v = 0.
TEST_F(DeviceTest, LockedTextureKeepsDirect3DLayout)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device()->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Each texel's bytes are B, G, R, A, so {0, 0, 255, 255} is opaque red.
    const uint8_t top[8] = {0, 0, 255, 255, 0, 255, 0, 255};     // red, green
    const uint8_t bottom[8] = {255, 0, 0, 255, 255, 255, 255, 255}; // blue, white
    std::memcpy(locked.pBits, top, 8);
    // The second row starts Pitch bytes in, which may be more than the 8 bytes of texels per row.
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + locked.Pitch, bottom, 8);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    // A managed texture is not counted among the default-pool objects that block a reset.
    EXPECT_EQ(d3d9DefaultPoolObjects(device()), 0) << "managed textures survive a reset";

    device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device()->SetTexture(0, texture);
    useProgram(identity(), true);
    // A full-screen quad, uv (0, 0) at the top left.
    draw({{-1, 1, 0.5f, 0, 0, 0}, {1, 1, 0.5f, 0, 1, 0}, {-1, -1, 0.5f, 0, 0, 1},
          {1, 1, 0.5f, 0, 1, 0}, {1, -1, 0.5f, 0, 1, 1}, {-1, -1, 0.5f, 0, 0, 1}});
    ASSERT_TRUE(test.read());
    // Each quadrant of the quad shows one texel: the top row's texels at pixel row 100, the bottom
    // row's at 700.
    EXPECT_EQ(test.pixel(100, 100), 0xFFFF0000u);
    EXPECT_EQ(test.pixel(900, 100), 0xFF00FF00u);
    EXPECT_EQ(test.pixel(100, 700), 0xFF0000FFu);
    EXPECT_EQ(test.pixel(900, 700), 0xFFFFFFFFu);
    device()->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(DeviceTest, ScriptedLossThenResetOnceTheDefaultPoolIsEmpty)
{
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(device()->CreateVertexBuffer(64, 0, 0, D3DPOOL_DEFAULT, &buffer, nullptr), D3D_OK);
    // From here on, Present and TestCooperativeLevel report loss twice each and Reset is refused
    // while lost. Only then does the device ask for a reset.
    d3d9ScriptDeviceLoss(device(), 2);
    EXPECT_EQ(device()->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device()->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS parameters = GLTestDevice::gameParameters();
    EXPECT_EQ(device()->Reset(&parameters), D3DERR_DEVICELOST) << "still lost";
    EXPECT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Even once resettable, Reset fails while the 64-byte default-pool buffer is alive.
    EXPECT_EQ(device()->Reset(&parameters), D3DERR_INVALIDCALL) << "a default-pool buffer is alive";
    EXPECT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);

    // A surface the application still holds blocks the reset too.
    IDirect3DSurface9* backBuffer = nullptr;
    // GetRenderTarget adds a reference to the back buffer, which then counts as the one
    // default-pool object left.
    device()->GetRenderTarget(0, &backBuffer);
    buffer->Release();
    EXPECT_EQ(d3d9DefaultPoolObjects(device()), 1);
    EXPECT_EQ(device()->Reset(&parameters), D3DERR_INVALIDCALL);
    backBuffer->Release();

    // Culling is turned off before the reset, so the read after it shows that the reset restored
    // the default.
    device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    EXPECT_EQ(device()->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device()->TestCooperativeLevel(), D3D_OK);
    DWORD value = 0;
    device()->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, (DWORD)D3DCULL_CCW) << "a reset brings back the default state";
    device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF112233, 1.0f, 0);
    EXPECT_EQ(device()->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ASSERT_TRUE(test.readPresented());
    EXPECT_EQ(test.pixel(512, 384), 0xFF112233u);
}

// A full-screen window that is minimised or loses the focus loses the device
// until it is back.
TEST_F(DeviceTest, MinimisedOrUnfocusedWindowLosesTheDevice)
{
    // Pushes a window event of the given kind for the test's window onto SDL's queue, as the
    // system would.
    auto windowEvent = [&](Uint8 kind) {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(platformSdlWindow(test.window));
        event.window.event = kind;
        SDL_PushEvent(&event);
    };
    D3DPRESENT_PARAMETERS parameters = GLTestDevice::gameParameters();
    struct Case
    {
        Uint8 away, back;
    } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}};
    for (const Case& c : cases)
    {
        windowEvent(c.away);
        EXPECT_EQ(device()->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
        EXPECT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICELOST);
        EXPECT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICELOST);
        windowEvent(c.back);
        // Coming back does not restore the device by itself; it asks for a reset, after which
        // Present works.
        EXPECT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
        EXPECT_EQ(device()->Reset(&parameters), D3D_OK);
        EXPECT_EQ(device()->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
    platformDiscardMessages();
}

TEST_F(DeviceTest, WindowReportsTheFrameSizeOnceTheDeviceExists)
{
    RECT rect;
    ASSERT_TRUE(GetWindowRect(test.window, &rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 1024);
    EXPECT_EQ(rect.bottom, 768);
}

TEST_F(DeviceTest, TextureSurfaceSharesTheTexturesCount)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device()->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture,
                                      nullptr),
              D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    texture->GetSurfaceLevel(0, &surface);
    // The surface holds a reference to its texture, so releasing the test's reference leaves one.
    EXPECT_EQ(texture->Release(), 1u) << "the surface keeps the texture";
    device()->SetRenderTarget(0, surface);
    // Releasing the surface while it is the render target frees both it and its texture.
    EXPECT_EQ(surface->Release(), 0u);
    // The target died while set: drawing goes to the back buffer again.
    D3DVIEWPORT9 viewport;
    device()->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 1024u);
    EXPECT_EQ(viewport.Height, 768u);
    EXPECT_EQ(d3d9DefaultPoolObjects(device()), 0);
    D3DLOCKED_RECT locked;
    IDirect3DTexture9* unlockable = nullptr;
    device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &unlockable, nullptr);
    // Unlike the managed texture in an earlier test, a default-pool texture refuses LockRect.
    EXPECT_EQ(unlockable->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL)
        << "default-pool textures are not lockable";
    unlockable->Release();
}

TEST_F(DeviceTest, BeginSceneCanBeMadeToFail)
{
    // The injected result is returned and no scene is begun, so the EndScene that follows is
    // invalid.
    d3d9TestSettings().beginSceneResult = E_FAIL;
    EXPECT_EQ(device()->BeginScene(), E_FAIL);
    EXPECT_EQ(device()->EndScene(), D3DERR_INVALIDCALL);
    d3d9TestSettings().beginSceneResult = D3D_OK;
    EXPECT_EQ(device()->BeginScene(), D3D_OK);
    // A second BeginScene inside an open scene is refused, and the scene stays open for EndScene.
    EXPECT_EQ(device()->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device()->EndScene(), D3D_OK);
}

// What the runtime reports, real and injected.
TEST(Direct3DRuntime, ReportsShaderModelThreeModesAndInjectedAnswers)
{
    // The offscreen video driver needs no display; passing 0 keeps a driver already set in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Clears injected answers left by earlier tests.
    d3d9ResetTestSettings();
    IDirect3D9* direct3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(direct3d, nullptr);
    D3DCAPS9 caps;
    direct3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
    EXPECT_EQ(D3DSHADER_VERSION_MAJOR(caps.VertexShaderVersion), 3u);
    EXPECT_EQ(D3DSHADER_VERSION_MAJOR(caps.PixelShaderVersion), 3u);
    EXPECT_EQ(direct3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE), D3D_OK);
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                          D3DFMT_D16),
              D3D_OK);
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE,
                                          D3DFMT_R32F),
              D3D_OK);
    // The offscreen display's one mode is its size.
    ASSERT_GE(direct3d->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 1u);
    D3DDISPLAYMODE mode, current;
    direct3d->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 0, &mode);
    direct3d->GetAdapterDisplayMode(0, &current);
    EXPECT_EQ(mode.Width, current.Width);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);

    D3D9TestSettings& settings = d3d9TestSettings();
    settings.overrideShaderVersions = true;
    settings.vertexShaderMajor = 2;
    settings.pixelShaderMajor = 1;
    settings.pixelShaderMinor = 4;
    settings.overrideModes = true;
    settings.modes = {{800, 600, 60, D3DFMT_X8R8G8B8}, {1280, 1024, 75, D3DFMT_X8R8G8B8}};
    settings.currentMode = {1280, 1024, 75, D3DFMT_X8R8G8B8};
    settings.multisample4 = 1;
    // Makes CheckDeviceFormat answer not available, checked below for the D16 depth format that
    // passed before.
    settings.checkDeviceFormatResult = D3DERR_NOTAVAILABLE;
    direct3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
    // The low 16 bits hold major and minor, so version 1.4 reads 0x0104.
    EXPECT_EQ(caps.PixelShaderVersion & 0xFFFF, 0x0104u);
    EXPECT_EQ(direct3d->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 2u);
    direct3d->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 1, &mode);
    EXPECT_EQ(mode.RefreshRate, 75u);
    // Two modes are set, so index 2 is past the end.
    EXPECT_EQ(direct3d->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 2, &mode), D3DERR_INVALIDCALL);
    direct3d->GetAdapterDisplayMode(0, &current);
    EXPECT_EQ(current.Height, 1024u);
    EXPECT_EQ(direct3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE,
                                                   D3DMULTISAMPLE_4_SAMPLES, nullptr),
              D3D_OK);
    // 0 forces the answer to not available; the next test shows that -1 leaves it to the renderer.
    settings.multisample4 = 0;
    EXPECT_EQ(direct3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE,
                                                   D3DMULTISAMPLE_4_SAMPLES, nullptr),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                          D3DFMT_D16),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(direct3d->Release(), 0u);

    // With no runtime, Direct3DCreate9 returns null. The settings are reset afterwards so later
    // tests get a runtime.
    settings.noRuntime = true;
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
    d3d9ResetTestSettings();
}

// Mesa's software rasterisers, by the GL_RENDERER they report, against
// GPUs' drivers, virtual machines' GPUs among them.
TEST(Direct3DRuntime, SoftwareRasterisersAreKnownByName)
{
    // Names containing llvmpipe, softpipe or swrast count as software even when wrapped, as in
    // zink's. Virtual GPUs' names such as virgl's and SVGA3D's do not, and neither does an empty
    // name.
    struct Case
    {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (NVIDIA GeForce RTX 3060/PCIe/SSE2)", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glRendererIsSoftware(c.renderer), c.software) << c.renderer;
}

// A software rasteriser offers no multisampling, so the game's device is made
// without it there, as on a card that lacks it; a GPU's driver offers what
// its GL does. Tests can still force either answer.
TEST(Direct3DRuntime, SoftwareRasteriserOffersNoMultisampling)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    d3d9ResetTestSettings();
    IDirect3D9* direct3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(direct3d, nullptr);
    auto fourSamples = [&] {
        return direct3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE,
                                                    D3DMULTISAMPLE_4_SAMPLES, nullptr);
    };
    // A GPU's name gets whatever the context's GL offers; 4x needs at least four samples.
    HRESULT offeredByTheGL = glCapabilities().maxSamples >= 4 ? D3D_OK : D3DERR_NOTAVAILABLE;

    struct Case
    {
        const char* renderer;
        int multisample4; // the test setting
        HRESULT expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", -1, D3DERR_NOTAVAILABLE},
        {"softpipe", -1, D3DERR_NOTAVAILABLE},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", -1, offeredByTheGL},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, D3D_OK},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", 0, D3DERR_NOTAVAILABLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.renderer << ", multisample4 " << c.multisample4);
        // Each case injects a renderer name and a forced answer; -1 forces nothing.
        d3d9TestSettings().glRenderer = c.renderer;
        d3d9TestSettings().multisample4 = c.multisample4;
        EXPECT_EQ(fourSamples(), c.expected);
    }
    // Without a name given, the context's own counts.
    d3d9ResetTestSettings();
    // After the reset no name is injected, so the context's own renderer decides.
    EXPECT_EQ(fourSamples(), glRendererIsSoftware(glCapabilities().renderer) ? D3DERR_NOTAVAILABLE : offeredByTheGL)
        << glCapabilities().renderer;
    EXPECT_EQ(direct3d->Release(), 0u);
}

// With 4x multisampling the frame is resolved before it is shown and read.
TEST(Direct3DRuntime, MultisampledBackBufferPresentsResolved)
{
    GLTestDevice test;
    ASSERT_TRUE(test.create()) << test.failure;
    // As the GL offers it to a GPU (the tests run on a software rasteriser).
    d3d9TestSettings().multisample4 = -1;
    d3d9TestSettings().glRenderer = "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)";
    if (test.direct3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE, D3DMULTISAMPLE_4_SAMPLES,
                                                  nullptr) != D3D_OK)
    {
        // The device is destroyed before GTEST_SKIP, which returns from the test at once.
        test.destroy();
        GTEST_SKIP() << "the GL offers no 4x multisampling";
    }
    D3DPRESENT_PARAMETERS parameters = GLTestDevice::gameParameters();
    parameters.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
    // The reset remakes the back buffer with four samples.
    EXPECT_EQ(test.device->Reset(&parameters), D3D_OK);
    test.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808000, 1.0f, 0);
    EXPECT_EQ(test.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_TRUE(test.readPresented());
    EXPECT_EQ(test.pixel(10, 10), 0xFF808000u);
    // Both the presented frame and the back buffer read back the clear colour, so a read resolves
    // the samples as Present does.
    EXPECT_TRUE(test.read());
    EXPECT_EQ(test.pixel(10, 10), 0xFF808000u);
    test.destroy();
}
