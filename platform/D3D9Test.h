// D3D9Test: hooks through which tests make our Direct3D layer report what they
// need (a runtime that is missing, given shader versions, failing checks, a
// mode list, a scripted device loss) and read back the frames it presented.
// One global settings record, read by the layer when the call it governs is
// made; the game itself never touches it. Reset it between tests.
//
// End-to-end tests, which run the test build of the game, set it through
// that build's switch VORLAN_TEST_D3D9 (tests/hooks/TestHooks.h).
#pragma once

#include "platform/D3D9.h"

#include <cstdint>
#include <string>
#include <vector>

struct D3D9TestSettings
{
    // Direct3DCreate9 answers null, as without a runtime.
    bool noRuntime = false;

    // GetDeviceCaps reports these shader versions instead of the context's.
    bool overrideShaderVersions = false;
    int vertexShaderMajor = 3, vertexShaderMinor = 0;
    int pixelShaderMajor = 3, pixelShaderMinor = 0;

    // Results to answer instead of the real checks (D3D_OK = no override).
    HRESULT checkDeviceTypeResult = D3D_OK;
    HRESULT checkDeviceFormatResult = D3D_OK;
    HRESULT createDeviceResult = D3D_OK;

    // The adapter's mode list and current mode instead of the display's.
    bool overrideModes = false;
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE currentMode = {1024, 768, 60, D3DFMT_X8R8G8B8};

    // 4x multisampling: -1 as the GL offers, 0 not offered, 1 offered.
    int multisample4 = -1;

    // The GL_RENDERER the layer goes by instead of the context's (empty: the
    // context's). A software rasteriser's name makes it offer no
    // multisampling; a GPU's makes it offer what the GL does.
    std::string glRenderer;

    // BeginScene answers this when it is a failure.
    HRESULT beginSceneResult = D3D_OK;
};

// The settings the layer reads; tests change them in place.
D3D9TestSettings& d3d9TestSettings();
// Back to the defaults above; also ends any scripted loss.
void d3d9ResetTestSettings();

// Scripted device loss: the next Present answers D3DERR_DEVICELOST and the
// device is lost; TestCooperativeLevel then answers D3DERR_DEVICELOST
// `lostAnswers` times, then D3DERR_DEVICENOTRESET until Reset succeeds.
void d3d9ScriptDeviceLoss(IDirect3DDevice9* device, int lostAnswers);

// The number of default-pool objects of the device still alive (textures,
// surfaces, buffers; declarations are not pooled). Reset fails while any is.
int d3d9DefaultPoolObjects(IDirect3DDevice9* device);

// The last frame Present showed, at back-buffer size (1024x768): rows from the
// top, four bytes R, G, B, A per pixel. False when nothing was presented.
bool d3d9ReadPresentedFrame(IDirect3DDevice9* device, std::vector<uint8_t>& pixels, UINT* width, UINT* height);

// The pixels of a render-target surface (or the back buffer when null), rows
// from the top as Direct3D counts them, four bytes R, G, B, A per pixel (a
// D3DFMT_R32F target gives its value scaled to 0..255 in R, G and B).
bool d3d9ReadRenderTarget(IDirect3DDevice9* device, IDirect3DSurface9* surface, std::vector<uint8_t>& pixels,
                          UINT* width, UINT* height);

// The part of the window that the last Present filled with the frame (x, y
// from the window's top left): the letterboxed 4:3 rectangle.
bool d3d9LastPresentRect(IDirect3DDevice9* device, RECT* rect);
