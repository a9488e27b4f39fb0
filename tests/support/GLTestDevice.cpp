/*
 * Makes a Direct3D device through the layer on a fresh window, reads its frames back into one
 * pixel buffer, and gives it all back. Both create and destroy reset the layer's test settings.
 * pixel answers from whatever read or readPresented last filled.
 */
#include "support/GLTestDevice.h"

#include <cstdlib>

namespace
{
LRESULT testDeviceWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* const className = L"VorlanGLTest";
} // namespace

D3DPRESENT_PARAMETERS GLTestDevice::gameParameters()
{
    D3DPRESENT_PARAMETERS parameters = {};
    parameters.BackBufferWidth = 1024;
    parameters.BackBufferHeight = 768;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = FALSE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D16;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return parameters;
}

bool GLTestDevice::create()
{
    // The last argument 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    d3d9ResetTestSettings();
    // Set after the reset, so every device starts from the defaults with only this one changed.
    d3d9TestSettings().multisample4 = 0;

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_CLASSDC;
    wc.lpfnWndProc = testDeviceWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
    window = CreateWindowExW(0, className, L"Vorlan", WS_OVERLAPPEDWINDOW, 100, 100, 940, 700, GetDesktopWindow(),
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
    {
        failure = "no window";
        return false;
    }
    direct3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!direct3d)
    {
        failure = "no Direct3D";
        return false;
    }
    D3DPRESENT_PARAMETERS parameters = gameParameters();
    // A failure returns with what was made so far left in the members, for destroy to release.
    if (FAILED(direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                      &parameters, &device)))
    {
        failure = "no device";
        return false;
    }
    return true;
}

void GLTestDevice::destroy()
{
    // The device is released before the Direct3D object that made it.
    releaseAndClear(device);
    releaseAndClear(direct3d);
    if (window)
        DestroyWindow(window);
    UnregisterClassW(className, GetModuleHandleW(nullptr));
    platformDiscardMessages();
    window = nullptr;
    d3d9ResetTestSettings();
}

bool GLTestDevice::read(IDirect3DSurface9* surface)
{
    return d3d9ReadRenderTarget(device, surface, pixels, &width, &height);
}

bool GLTestDevice::readPresented()
{
    return d3d9ReadPresentedFrame(device, pixels, &width, &height);
}

D3DCOLOR GLTestDevice::pixel(UINT x, UINT y) const
{
    // Outside the last read, or before any read while both sizes are 0, the answer is 0.
    if (x >= width || y >= height)
        return 0;
    // Four bytes per pixel, rows packed: (2, 1) at width 1024 starts at byte (1024 + 2) * 4 =
    // 4104; the first three bytes are red, green and blue, and the fourth is dropped.
    const uint8_t* p = pixels.data() + ((size_t)y * width + x) * 4;
    return D3DCOLOR_ARGB(0xff, p[0], p[1], p[2]);
}
