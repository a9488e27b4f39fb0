#include "engine/render/ZERenderer.h"

#include "engine/cache/ZEResourceCache.h"
#include "engine/gui/ZEScreen.h"
#include "engine/render/ZECamera.h"
#include "engine/render/ZEEffect.h"
#include "engine/render/ZESceneObject.h"
#include "engine/render/ZEShadowMap.h"
#include "engine/util/ZEError.h"
#include "engine/util/ZEString.h"
#include "platform/D3DX9Sprite.h"
#include "platform/MMSystem.h"
#include "platform/PlatformFrameMarks.h"

#include <cstring>

namespace
{
// The one display mode the game draws in.
constexpr UINT screenWidth = 1024;  // pixels
constexpr UINT screenHeight = 768;  // pixels
constexpr DWORD lostDeviceSleep = 1; // ms per frame while the device is lost

// The camera's projection: a quarter turn of vertical view, and the table
// between the clipping planes (table units from the camera).
constexpr float fieldOfView = D3DX_PI / 4.0f;
constexpr float nearPlane = 20.0f;
constexpr float farPlane = 220.0f;

// How far an outline seen through nearer surfaces is pulled toward the
// camera, in depth units (0..1): a few steps of the 16-bit depth buffer.
constexpr float seenThroughDepthBias = -4.0f / 65535.0f;

// A float's bits, as Direct3D takes a float render state.
DWORD floatBits(float value)
{
    DWORD bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The band of the shadow map that the light's view of the table falls on
// (top to bottom, in texel rows); the rows above and below are not cleared.
constexpr LONG shadowBandTop = 200;
constexpr LONG shadowBandBottom = 824;

// Shown when there is no Direct3D runtime, which on Linux means no display to
// open or no OpenGL 3.3 driver under it: the player is told what to get.
const char* const noGraphicsMessage =
    "You need a display and an OpenGL 3.3 driver to run this game. (Please start it on an X11 or Wayland desktop "
    "whose graphics driver offers OpenGL 3.3 or later; Mesa's drivers do, and they are free!)";
}

uint32_t ZERenderer::fpsSecondStart = 0;
int ZERenderer::fpsLastCount = 0;
int ZERenderer::fpsRunningCount = 0;

ZERenderer::ZERenderer()
    : device(nullptr), resources(nullptr), camera(nullptr), shadowMap(nullptr), cursorX(0), cursorY(0), fps(0),
      shaderModel3(false), pointerTexture(nullptr), effect(nullptr), direct3d(nullptr), shadowMode(0),
      currentScreen(nullptr), sprite(nullptr), savedRenderTarget(nullptr), savedDepthSurface(nullptr),
      deviceLost(false)
{
}

ZERenderer::~ZERenderer()
{
    // The sprite holds a reference to the device, so it goes first.
    releaseAndClear(sprite);
    delete shadowMap;
    shadowMap = nullptr;
    // The main effect's compiled effect is the cache's; only the wrapper is ours.
    delete effect;
    effect = nullptr;
    // A failed start-up leaves the device, and maybe the Direct3D object, null.
    releaseAndClear(device);
    releaseAndClear(direct3d);
    sceneObjects.clear();
    sceneObjects.shrink_to_fit();
}

// ---- device creation ------------------------------------------------------------

std::string displayModeText(const D3DDISPLAYMODE& mode)
{
    return "width: " + toString((int)mode.Width) + " height: " + toString((int)mode.Height) +
           " format: " + toString((int)mode.Format) + " refreshRate: " + toString((int)mode.RefreshRate);
}

std::string hresultText(HRESULT result)
{
    std::string name;
    switch (result)
    {
    case D3D_OK: name = "D3D_OK"; break;
    case D3DERR_INVALIDCALL: name = "D3DERR_INVALIDCALL"; break;
    case D3DERR_NOTAVAILABLE: name = "D3DERR_NOTAVAILABLE"; break;
    case D3DERR_OUTOFVIDEOMEMORY: name = "D3DERR_OUTOFVIDEOMEMORY"; break;
    case D3DERR_DEVICELOST: name = "D3DERR_DEVICELOST"; break;
    default: name = toString((int)result); break;
    }
    return " (HRESULT=" + name + ")";
}

void showError(const std::string& message)
{
    logError(message);
    MessageBoxA(nullptr, message.c_str(), "Error", MB_ICONHAND);
}

void ZERenderer::currentModeText(std::string& message)
{
    D3DDISPLAYMODE mode = {};
    direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    message += " Current display mode: " + displayModeText(mode);
}

bool ZERenderer::hasRequiredMode()
{
    UINT count = direct3d->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8);
    for (UINT i = 0; i < count; ++i)
    {
        D3DDISPLAYMODE mode = {};
        if (SUCCEEDED(direct3d->EnumAdapterModes(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8, i, &mode)) &&
            mode.Width == screenWidth && mode.Height == screenHeight)
            return true;
    }
    return false;
}

void ZERenderer::logDisplayModes()
{
    logError("Available resolutions in D3DFMT_X8R8G8B8:");
    UINT count = direct3d->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8);
    for (UINT i = 0; i < count; ++i)
    {
        D3DDISPLAYMODE mode = {};
        direct3d->EnumAdapterModes(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8, i, &mode);
        logError(displayModeText(mode));
    }
}

void ZERenderer::fillPresentParameters(D3DPRESENT_PARAMETERS* parameters)
{
    std::memset(parameters, 0, sizeof(*parameters));
    parameters->BackBufferWidth = screenWidth;
    parameters->BackBufferHeight = screenHeight;
    parameters->BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters->BackBufferCount = 0; // the runtime's default of one
    bool fourSamples = direct3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8,
                                                            FALSE, D3DMULTISAMPLE_4_SAMPLES, nullptr) == D3D_OK;
    parameters->MultiSampleType = fourSamples ? D3DMULTISAMPLE_4_SAMPLES : D3DMULTISAMPLE_NONE;
    parameters->MultiSampleQuality = 0;
    parameters->SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters->hDeviceWindow = nullptr; // the focus window
    parameters->Windowed = windowed ? TRUE : FALSE;
    parameters->EnableAutoDepthStencil = TRUE;
    parameters->AutoDepthStencilFormat = D3DFMT_D16;
    parameters->Flags = 0;
    parameters->FullScreen_RefreshRateInHz = 0;
    parameters->PresentationInterval = waitForVerticalBlank ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
}

bool ZERenderer::createDevice(HWND window)
{
    device = nullptr;
    direct3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!direct3d)
    {
        showError(noGraphicsMessage);
        return false;
    }

    D3DCAPS9 caps = {};
    direct3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
    int vertexMajor = D3DSHADER_VERSION_MAJOR(caps.VertexShaderVersion);
    int vertexMinor = D3DSHADER_VERSION_MINOR(caps.VertexShaderVersion);
    int pixelMajor = D3DSHADER_VERSION_MAJOR(caps.PixelShaderVersion);
    int pixelMinor = D3DSHADER_VERSION_MINOR(caps.PixelShaderVersion);
    if (vertexMajor < 2 || pixelMajor < 2)
    {
        showError("Sorry, but a video card with at least shader model 2.0 is needed to play Vorlan. Detected vertex "
                  "shader version is " +
                  toString(vertexMajor) + "." + toString(vertexMinor) + " detected pixel shader version is " +
                  toString(pixelMajor) + "." + toString(pixelMinor));
        return false;
    }

    HRESULT result = direct3d->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8,
                                               D3DFMT_X8R8G8B8, FALSE);
    if (FAILED(result))
    {
        std::string message = "Display format D3DFMT_X8R8G8B8 is not available on this video device." +
                              hresultText(result);
        currentModeText(message);
        showError(message);
        return false;
    }

    result = direct3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                         D3DRTYPE_SURFACE, D3DFMT_D16);
    if (FAILED(result))
    {
        std::string message = "Depth format D3DFMT_D16 cannot be used with display format D3DFMT_X8R8G8B8 on this "
                              "video device." +
                              hresultText(result);
        currentModeText(message);
        showError(message);
        return false;
    }

    if (!hasRequiredMode())
    {
        std::string message =
            "Resolution 1024x768 is not available with the display format D3DFMT_X8R8G8B8 on this video device.";
        currentModeText(message);
        showError(message);
        logDisplayModes();
        return false;
    }

    D3DPRESENT_PARAMETERS parameters;
    fillPresentParameters(&parameters);
    result = direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                    &parameters, &device);
    if (FAILED(result))
    {
        device = nullptr;
        showError("Colud not create Direct3D device." + hresultText(result));
        return false;
    }

    shaderModel3 = vertexMajor >= 3 && pixelMajor >= 3;
    savedRenderTarget = nullptr;
    savedDepthSurface = nullptr;
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    ShowCursor(FALSE);
    return true;
}

// ---- start-up and frames -----------------------------------------------------------

bool ZERenderer::init(HWND window)
{
    initSprite();
    return loadEffect(window);
}

void ZERenderer::initSprite()
{
    if (!sprite)
        D3DXCreateSprite(device, &sprite);
}

bool ZERenderer::loadEffect(HWND window)
{
    effect = new ZEEffect(this);
    bool loaded = effect->load();
    if (loaded)
    {
        // The device exists, so the window reports the frame's size.
        RECT rect = {};
        GetWindowRect(window, &rect);
        float aspect = (float)(rect.right - rect.left) / (float)(rect.bottom - rect.top);
        D3DXMatrixPerspectiveFovLH(&effect->projection, fieldOfView, aspect, nearPlane, farPlane);
    }
    // Without the effect the game stops here: the pointer would only add a
    // second line about a data tree that is missing.
    if (resources && loaded)
        pointerTexture = resources->getTexture(L"mousepointer.png");
    return loaded;
}

bool ZERenderer::shadowsOn() const
{
    return shadowMode == 1 && shadowMap != nullptr && shadowMap->ready();
}

void ZERenderer::purgeObjects()
{
    std::vector<ZESceneObject*> kept;
    kept.reserve(sceneObjects.size());
    for (ZESceneObject* object : sceneObjects)
    {
        if (object->pendingRemoval)
            object->pendingRemoval = false;
        else
            kept.push_back(object);
    }
    sceneObjects.swap(kept);
}

void ZERenderer::switchDisplayMode()
{
    windowed = !windowed;
    displaySwitchPending = true;
}

void ZERenderer::loseDevice()
{
    if (sprite)
        sprite->OnLostDevice();
    if (currentScreen)
        currentScreen->onDeviceLost();
    deviceLost = true;
}

void ZERenderer::render()
{
    // A new display mode needs new present parameters, which only a reset
    // brings; the game goes through it as through a lost device.
    if (displaySwitchPending && device && !deviceLost)
        loseDevice();
    if (deviceLost)
    {
        Sleep(lostDeviceSleep);
        HRESULT level = device->TestCooperativeLevel();
        if (level == D3DERR_DEVICENOTRESET || (level == D3D_OK && displaySwitchPending))
            resetDevice();
        return;
    }
    if (!direct3d)
        return;
    bool inScene = SUCCEEDED(device->BeginScene());
    if (inScene)
    {
        size_t objects = sceneObjects.size();
        if (objects > 0 && shadowsOn())
        {
            // Shadow pass: the casters, seen from the light, into the shadow map.
            releaseSavedTargets();
            device->GetRenderTarget(0, &savedRenderTarget);
            device->GetDepthStencilSurface(&savedDepthSurface);
            device->SetRenderTarget(0, shadowMap->surface);
            device->SetDepthStencilSurface(shadowMap->depth);
            D3DRECT band = {0, shadowBandTop, (LONG)ZEShadowMap::size, shadowBandBottom};
            device->Clear(1, &band, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
            for (ZESceneObject* object : sceneObjects)
                shadowMap->drawObject(object);
            device->SetRenderTarget(0, savedRenderTarget);
            device->SetDepthStencilSurface(savedDepthSurface);
            releaseSavedTargets();
            platformMarkFrame("shadow_pass");
        }

        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);

        // Scene pass. The match screen places the camera before it adds the
        // first object; without a camera or an effect there is nothing to
        // draw the scene with.
        if (objects > 0 && camera && effect && effect->effect)
        {
            effect->view = *camera->viewMatrix();
            effect->cameraPosition = D3DXVECTOR4(camera->position, 1.0f);
            effect->setFrameParameters();
            for (ZESceneObject* object : sceneObjects)
                effect->drawObject(object);
            drawSeenThrough();
        }
        platformMarkFrame("scene_pass");

        // Frames per second: the first frame closes a counting second at
        // once, so fps shows 0 until a whole second has been counted.
        uint32_t now = timeGetTime();
        if (now - fpsSecondStart >= 1000)
        {
            fpsLastCount = fpsRunningCount;
            fpsRunningCount = 0;
            fpsSecondStart = now;
        }
        ++fpsRunningCount;
        fps = fpsLastCount;

        // The screen's 2D passes; what it draws in pass 3 lies above the pointer.
        if (sprite)
            sprite->Begin(D3DXSPRITE_ALPHABLEND);
        if (currentScreen)
        {
            currentScreen->render(2);
            if (currentScreen->showPointer)
                drawTexture(pointerTexture, (int)cursorX - 8, (int)cursorY - 8);
        }
        if (sprite)
            sprite->End();
        platformMarkFrame("sprite_pass_2");
        if (sprite)
            sprite->Begin(D3DXSPRITE_ALPHABLEND);
        if (currentScreen)
            currentScreen->render(3);
        if (sprite)
            sprite->End();
        platformMarkFrame("sprite_pass_3");
        device->EndScene();
    }

    HRESULT presented = device->Present(nullptr, nullptr, nullptr, nullptr);
    platformMarkFrame("present");
    if (presented == D3DERR_DEVICELOST)
        loseDevice();
}

void ZERenderer::releaseSavedTargets()
{
    releaseAndClear(savedRenderTarget);
    releaseAndClear(savedDepthSurface);
}

void ZERenderer::drawSeenThrough()
{
    bool any = false;
    for (ZESceneObject* object : sceneObjects)
        any = any || object->seenThroughCover;
    if (!any || effect->seenThroughTechnique == nullptr)
        return;
    // Only where the depth buffer holds something nearer than the object:
    // where the object itself is the nearest, the test fails and the pixel
    // stays as the scene pass left it. The bias pulls the outline a hair
    // toward the camera, so that the object's own surface never passes.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_GREATER);
    device->SetRenderState(D3DRS_DEPTHBIAS, floatBits(seenThroughDepthBias));
    for (ZESceneObject* object : sceneObjects)
        if (object->seenThroughCover)
            effect->drawSeenThrough(object);
    device->SetRenderState(D3DRS_DEPTHBIAS, floatBits(0.0f));
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
}

void ZERenderer::resetDevice()
{
    if (resources)
    {
        resources->releaseTextures();
        resources->releaseModels();
        resources->effectsLost();
    }
    if (shadowMap)
    {
        if (effect)
            effect->releaseShadowMap();
        shadowMap->releaseSurfaces();
    }
    releaseSavedTargets();

    D3DPRESENT_PARAMETERS parameters;
    fillPresentParameters(&parameters);
    device->Reset(&parameters);
    displaySwitchPending = false;
    if (sprite)
        sprite->OnResetDevice();

    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    ShowCursor(FALSE);
    // A map that cannot be made again has logged why; shadowsOn then keeps
    // every frame from using it.
    if (shadowMap)
        shadowMap->createSurfaces();
    if (resources)
    {
        resources->reloadTextures();
        resources->reloadModels();
        resources->effectsReset();
    }
    if (currentScreen)
        currentScreen->onDeviceRestored();
    deviceLost = false;
}
