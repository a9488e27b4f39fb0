// The Direct3D 9 runtime object on OpenGL: what the GL offers (asked once by
// a probe context), the display's modes, the capability checks and device
// creation, and the test settings that can stand in for any of them.
#include "platform/D3D9Objects.h"
#include "platform/D3D9Test.h"
#include "platform/PlatformWindow.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

// ---- test settings --------------------------------------------------------

static D3D9TestSettings testSettings;

// There is one settings object for the whole process, and every runtime check below reads it.
D3D9TestSettings& d3d9TestSettings()
{
    return testSettings;
}

void d3d9ResetTestSettings()
{
    // Resets every test override to its default value.
    testSettings = D3D9TestSettings();
}

// ---- GL capabilities --------------------------------------------------------

void setContextAttributes()
{
    // Only the context's kind: the pixel format belongs to the window, which
    // the window layer made with SDL's defaults, and the context must match it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // Asks for a 3.3 core context, the same version that probeCapabilities later requires.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
}

static bool hasExtension(const char* name)
{
    // A core profile has no single extension string, so the indexed list is searched one name at a
    // time.
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        const char* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (extension && std::strcmp(extension, name) == 0)
            return true;
    }
    return false;
}

// The probe's context, kept for the first device: making a context costs the
// software GL some 20 ms of the start-up. Its hidden window goes when the
// device has taken it.
static SDL_GLContext spareContext = nullptr;
static SDL_Window* spareWindow = nullptr;

SDL_GLContext takeProbeContext()
{
    // Ownership passes to the caller once; later calls return null.
    SDL_GLContext context = spareContext;
    spareContext = nullptr;
    return context;
}

void dropProbeWindow()
{
    // The window is destroyed only after the context has been taken, since the spare context was
    // made for that window.
    if (spareWindow && !spareContext)
    {
        SDL_DestroyWindow(spareWindow);
        spareWindow = nullptr;
    }
}

// A hidden window of its own with a context of its own, so the answer does not
// depend on the game's window.
static GLCapabilities probeCapabilities()
{
    GLCapabilities capabilities;
    // Creating a context makes it current, so the caller's current window and context are saved
    // here and restored at the end.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    setContextAttributes();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // If the window cannot be made, the default-constructed capabilities are returned.
    if (!window)
        return capabilities;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context)
    {
        GLint major = 0, minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        // For example, 3.2 gives unavailable, while 3.3 and 4.0 give available.
        capabilities.available = major > 3 || (major == 3 && minor >= 3);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &capabilities.maxTextureSize);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &capabilities.maxRenderbufferSize);
        GLint viewport[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
        capabilities.maxViewportWidth = viewport[0];
        capabilities.maxViewportHeight = viewport[1];
        glGetIntegerv(GL_MAX_SAMPLES, &capabilities.maxSamples);
        // Clip control is core from GL 4.5; older versions need the extension.
        capabilities.clipControl = (major > 4 || (major == 4 && minor >= 5)) || hasExtension("GL_ARB_clip_control");
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        capabilities.renderer = renderer != nullptr ? renderer : "";
        // The context is released from being current before it is either kept or deleted.
        SDL_GL_MakeCurrent(window, nullptr);
        // The context is kept only for a usable GL and only while no spare exists; otherwise it is
        // deleted and its window destroyed.
        if (capabilities.available && !spareContext && !spareWindow)
        {
            spareContext = context;
            spareWindow = window;
            window = nullptr;
        }
        else
        {
            SDL_GL_DeleteContext(context);
        }
    }
    if (window)
        SDL_DestroyWindow(window);
    // With no previous context, none is made current again.
    if (previousContext)
        SDL_GL_MakeCurrent(previousWindow, previousContext);
    return capabilities;
}

static GLCapabilities probed;
static bool haveProbed = false;

const GLCapabilities& glCapabilities()
{
    // Only a successful probe is cached, so while GL is unavailable, every call probes again.
    if (!haveProbed)
    {
        probed = probeCapabilities();
        haveProbed = probed.available;
    }
    return probed;
}

bool glRendererIsSoftware(const std::string& renderer)
{
    // The name is lowercased so that, for example, "LLVMpipe" matches too.
    std::string name = renderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    // Mesa's three, also under a layer that passes their name on ("zink
    // (llvmpipe ...)"), and the classic swrast's long name.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

// ---- formats ----------------------------------------------------------------

GLFormat glFormatOf(D3DFORMAT format)
{
    const GLint rgba[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    // Builds a GLFormat and copies the four swizzle entries into it; depth defaults to false.
    auto make = [&](GLenum internal, GLenum pixelFormat, GLenum type, int bytes, const GLint* swizzle,
                    bool depth = false) {
        GLFormat f{internal, pixelFormat, type, {}, bytes, depth};
        for (int i = 0; i < 4; ++i)
            f.swizzle[i] = swizzle[i];
        return f;
    };
    const GLint rgb1[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
    // For example, A8 stored in red reads as (0, 0, 0, r), and A8L8 reads as (r, r, r, g).
    const GLint alphaOnly[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
    const GLint luminance[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
    const GLint luminanceAlpha[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
    const GLint red1[4] = {GL_RED, GL_ZERO, GL_ZERO, GL_ONE};
    const GLint redGreen1[4] = {GL_RED, GL_GREEN, GL_ZERO, GL_ONE};
    switch (format)
    {
    // Direct3D's A8R8G8B8 lies in memory as B, G, R, A bytes.
    case D3DFMT_A8R8G8B8: return make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, rgba);
    // The X formats are stored like their A counterparts, with alpha forced to one by the swizzle.
    case D3DFMT_X8R8G8B8: return make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, rgb1);
    case D3DFMT_A8B8G8R8: return make(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, rgba);
    case D3DFMT_X8B8G8R8: return make(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, rgb1);
    case D3DFMT_R5G6B5: return make(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, rgb1);
    case D3DFMT_A8: return make(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, alphaOnly);
    case D3DFMT_L8: return make(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, luminance);
    case D3DFMT_A8L8: return make(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, luminanceAlpha);
    case D3DFMT_R16F: return make(GL_R16F, GL_RED, GL_HALF_FLOAT, 2, red1);
    case D3DFMT_G16R16F: return make(GL_RG16F, GL_RG, GL_HALF_FLOAT, 4, redGreen1);
    case D3DFMT_A16B16G16R16F: return make(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, rgba);
    case D3DFMT_R32F: return make(GL_R32F, GL_RED, GL_FLOAT, 4, red1);
    case D3DFMT_G32R32F: return make(GL_RG32F, GL_RG, GL_FLOAT, 8, redGreen1);
    case D3DFMT_A32B32G32R32F: return make(GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, rgba);
    // The depth formats set the depth flag; their swizzle is the plain one.
    case D3DFMT_D16: return make(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2, rgba, true);
    case D3DFMT_D24X8: return make(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, rgba, true);
    case D3DFMT_D24S8: return make(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, rgba, true);
    case D3DFMT_D32: return make(GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, rgba, true);
    // An unlisted format gets internalFormat 0, which CheckDeviceFormat treats as unsupported.
    default: return make(0, 0, 0, 0, rgba);
    }
}

static bool isRenderTargetFormat(D3DFORMAT format)
{
    // Colour formats only; A8, L8, A8L8 and the depth formats are excluded.
    switch (format)
    {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_R5G6B5:
    case D3DFMT_R16F:
    case D3DFMT_G16R16F:
    case D3DFMT_A16B16G16R16F:
    case D3DFMT_R32F:
    case D3DFMT_G32R32F:
    case D3DFMT_A32B32G32R32F:
        return true;
    default:
        return false;
    }
}

static bool isDisplayFormat(D3DFORMAT format)
{
    return format == D3DFMT_X8R8G8B8;
}

// ---- the runtime --------------------------------------------------------------

IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    // Returns null under the test no-runtime setting, a wrong SDK version, failed video
    // initialisation, or GL below 3.3.
    if (testSettings.noRuntime || sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    if (!platformInitVideo())
        return nullptr;
    if (!glCapabilities().available)
        return nullptr;
    return new GLDirect3D();
}

HRESULT GLDirect3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps)
{
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL || !caps)
        return D3DERR_INVALIDCALL;
    const GLCapabilities& gl = glCapabilities();
    // The caps are zeroed first, so every field not set below reports no support.
    std::memset(caps, 0, sizeof(*caps));
    caps->DeviceType = D3DDEVTYPE_HAL;
    caps->AdapterOrdinal = adapter;
    caps->MaxTextureWidth = gl.maxTextureSize;
    caps->MaxTextureHeight = gl.maxTextureSize;
    caps->MaxSimultaneousTextures = DEVICE_SAMPLERS;
    caps->MaxPrimitiveCount = 0x7fffffff;
    caps->MaxVertexIndex = 0x7fffffff;
    caps->MaxStreams = 1;
    caps->NumSimultaneousRTs = 1;
    // GLSL 3.30 does all that shader model 3.0 asks.
    int vsMajor = 3, vsMinor = 0, psMajor = 3, psMinor = 0;
    if (testSettings.overrideShaderVersions)
    {
        vsMajor = testSettings.vertexShaderMajor;
        vsMinor = testSettings.vertexShaderMinor;
        psMajor = testSettings.pixelShaderMajor;
        psMinor = testSettings.pixelShaderMinor;
    }
    caps->VertexShaderVersion = D3DVS_VERSION(vsMajor, vsMinor);
    caps->PixelShaderVersion = D3DPS_VERSION(psMajor, psMinor);
    return D3D_OK;
}

// Full-screen sizes that every display with a desktop can show, scaled.
struct ScaledMode
{
    UINT width, height;  // pixels
};
static const ScaledMode kScaledModes[] = {{640, 480}, {800, 600}, {1024, 768}};

std::vector<D3DDISPLAYMODE> GLDirect3D::displayModes() const
{
    // The test list is returned as it stands, with no filtering or added modes.
    if (testSettings.overrideModes)
        return testSettings.modes;
    std::vector<D3DDISPLAYMODE> modes;
    SDL_DisplayMode desktop{};
    bool haveDesktop = SDL_GetDesktopDisplayMode(0, &desktop) == 0;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        // A driver without a mode list (SDL's offscreen one) reports one empty
        // mode: the display's own size is its only mode.
        if ((mode.w == 0 || mode.h == 0) && haveDesktop)
            mode = desktop;
        // Modes under 24 bits per pixel are skipped, but an unknown format (0) is kept.
        if (mode.w <= 0 || mode.h <= 0 || (SDL_BITSPERPIXEL(mode.format) < 24 && mode.format != 0))
            continue;
        // A negative refresh rate is clamped to 0.
        D3DDISPLAYMODE d3dMode{(UINT)mode.w, (UINT)mode.h, (UINT)std::max(mode.refresh_rate, 0), D3DFMT_X8R8G8B8};
        // Duplicates are matched on size and rate, so one size at two rates gives two entries.
        bool seen = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& m) {
            return m.Width == d3dMode.Width && m.Height == d3dMode.Height && m.RefreshRate == d3dMode.RefreshRate;
        });
        if (!seen)
            modes.push_back(d3dMode);
    }
    // If nothing was listed, the desktop's own mode becomes the only one.
    if (modes.empty() && haveDesktop && desktop.w > 0)
        modes.push_back({(UINT)desktop.w, (UINT)desktop.h, (UINT)std::max(desktop.refresh_rate, 0), D3DFMT_X8R8G8B8});
    // A full-screen device never switches the display: Present scales the
    // back buffer onto the desktop. So on any display with a desktop the
    // classic full-screen sizes can be shown, and they are offered at the
    // desktop's rate even where the display itself (Xvfb, most virtual
    // machines, Wayland) lists no such mode.
    if (haveDesktop && desktop.w > 0)
    {
        for (const ScaledMode& scaled : kScaledModes)
        {
            // A size counts as listed at any rate, so no second entry at the desktop's rate is
            // added for it.
            bool listed = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& m) {
                return m.Width == scaled.width && m.Height == scaled.height;
            });
            if (!listed)
                modes.push_back({scaled.width, scaled.height, (UINT)std::max(desktop.refresh_rate, 0), D3DFMT_X8R8G8B8});
        }
    }
    return modes;
}

UINT GLDirect3D::GetAdapterModeCount(UINT adapter, D3DFORMAT format)
{
    // Any display format other than X8R8G8B8 has no modes.
    if (adapter != D3DADAPTER_DEFAULT || !isDisplayFormat(format))
        return 0;
    return (UINT)displayModes().size();
}

HRESULT GLDirect3D::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode)
{
    if (adapter != D3DADAPTER_DEFAULT || !displayMode)
        return D3DERR_INVALIDCALL;
    if (!isDisplayFormat(format))
        return D3DERR_NOTAVAILABLE;
    // The list is rebuilt on every call, so an index matches GetAdapterModeCount only while the
    // display's mode list stays the same.
    std::vector<D3DDISPLAYMODE> modes = displayModes();
    if (mode >= modes.size())
        return D3DERR_INVALIDCALL;
    *displayMode = modes[mode];
    return D3D_OK;
}

HRESULT GLDirect3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode)
{
    if (adapter != D3DADAPTER_DEFAULT || !displayMode)
        return D3DERR_INVALIDCALL;
    if (testSettings.overrideModes)
    {
        *displayMode = testSettings.currentMode;
        return D3D_OK;
    }
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return D3DERR_NOTAVAILABLE;
    *displayMode = {(UINT)desktop.w, (UINT)desktop.h, (UINT)std::max(desktop.refresh_rate, 0), D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT GLDirect3D::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, BOOL windowed)
{
    // A failing test result is returned before any argument is checked.
    if (FAILED(testSettings.checkDeviceTypeResult))
        return testSettings.checkDeviceTypeResult;
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL)
        return D3DERR_INVALIDCALL;
    if (!isDisplayFormat(displayFormat))
        return D3DERR_NOTAVAILABLE;
    // A windowed device may leave the back-buffer format unknown; a full-screen one must name
    // X8R8G8B8 or A8R8G8B8.
    bool backBufferOk = backBufferFormat == D3DFMT_X8R8G8B8 || backBufferFormat == D3DFMT_A8R8G8B8 ||
                        (windowed && backBufferFormat == D3DFMT_UNKNOWN);
    return backBufferOk ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GLDirect3D::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat)
{
    if (FAILED(testSettings.checkDeviceFormatResult))
        return testSettings.checkDeviceFormatResult;
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL)
        return D3DERR_INVALIDCALL;
    if (!isDisplayFormat(adapterFormat))
        return D3DERR_NOTAVAILABLE;
    // For example, D24S8 with depth-stencil usage as a surface is accepted, but as a texture it is
    // not. L8 as a render target is refused. Resource types other than surfaces and textures are
    // refused.
    GLFormat gl = glFormatOf(checkFormat);
    if (gl.internalFormat == 0)
        return D3DERR_NOTAVAILABLE;
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return gl.depth && resourceType == D3DRTYPE_SURFACE ? D3D_OK : D3DERR_NOTAVAILABLE;
    if (gl.depth)
        return D3DERR_NOTAVAILABLE;
    if ((usage & D3DUSAGE_RENDERTARGET) && !isRenderTargetFormat(checkFormat))
        return D3DERR_NOTAVAILABLE;
    return resourceType == D3DRTYPE_SURFACE || resourceType == D3DRTYPE_TEXTURE ? D3D_OK : D3DERR_NOTAVAILABLE;
}

bool GLDirect3D::multisampleSupported(D3DMULTISAMPLE_TYPE type) const
{
    if (type == D3DMULTISAMPLE_NONE)
        return true;
    // The test override applies only to four samples; -1 leaves the decision to the checks below.
    if (type == D3DMULTISAMPLE_4_SAMPLES && testSettings.multisample4 >= 0)
        return testSettings.multisample4 == 1;
    // A software rasteriser offers it but pays for every sample on the CPU:
    // four of them make the match frame more than twice as long. Reported as
    // missing, the device is made without it, as on a card that lacks it.
    const std::string& renderer =
        testSettings.glRenderer.empty() ? glCapabilities().renderer : testSettings.glRenderer;
    if (glRendererIsSoftware(renderer))
        return false;
    // Otherwise the enum value equals the sample count, e.g. eight samples need maxSamples of at
    // least 8.
    if (type == D3DMULTISAMPLE_NONMASKABLE)
        return glCapabilities().maxSamples >= 2;
    return (int)type <= glCapabilities().maxSamples;
}

HRESULT GLDirect3D::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL,
                                               D3DMULTISAMPLE_TYPE multiSampleType, DWORD* qualityLevels)
{
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL)
        return D3DERR_INVALIDCALL;
    // The surface must be a colour target format or a depth format.
    if (!isRenderTargetFormat(surfaceFormat) && !glFormatOf(surfaceFormat).depth)
        return D3DERR_NOTAVAILABLE;
    if (!multisampleSupported(multiSampleType))
    {
        if (qualityLevels)
            *qualityLevels = 0;
        return D3DERR_NOTAVAILABLE;
    }
    // A supported type always reports exactly one quality level.
    if (qualityLevels)
        *qualityLevels = 1;
    return D3D_OK;
}

HRESULT GLDirect3D::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device)
{
    // The out pointer is nulled first, so every later failure leaves it null.
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (FAILED(testSettings.createDeviceResult))
        return testSettings.createDeviceResult;
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL || !parameters)
        return D3DERR_INVALIDCALL;
    // The device window wins over the focus window, and one of them must map to an SDL window.
    HWND window = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
    if (!platformSdlWindow(window))
        return D3DERR_INVALIDCALL;
    GLDevice* created = new GLDevice(this, window);
    HRESULT result = created->create(*parameters);
    // A device that fails to create is released here, and only its result reaches the caller.
    if (FAILED(result))
    {
        created->Release();
        return result;
    }
    *device = created;
    return D3D_OK;
}
