// The Direct3D 9 device on an OpenGL 3.3 core context: the offscreen back
// buffer and its presentation, render targets, clears, Direct3D's render and
// sampler states mapped onto GL, vertex declarations onto vertex arrays, and
// device loss with Direct3D's answers.
#include "platform/D3D9Objects.h"
#include "platform/D3D9Test.h"
#include "platform/PlatformEvents.h"
#include "platform/PlatformFrameMarks.h"
#include "platform/PlatformWindow.h"

#include <algorithm>
#include <cstring>

namespace
{
// Reinterprets a state DWORD as the float whose bits it holds, the way float-valued states such as
// the depth biases are stored; memcpy keeps the reinterpretation within the language's aliasing
// rules.
float floatBits(DWORD value)
{
    float f;
    std::memcpy(&f, &value, sizeof(f));
    return f;
}

// Unknown comparison values fall back to GL_ALWAYS, so an out-of-range value never rejects a
// fragment.
GLenum glCompare(DWORD function)
{
    switch (function)
    {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// Unknown blend factors map to GL_ONE.
GLenum glBlendFactor(DWORD blend)
{
    switch (blend)
    {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

// D3DBLENDOP_ADD and any unknown value give GL_FUNC_ADD.
GLenum glBlendOperation(DWORD operation)
{
    switch (operation)
    {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// D3DTADDRESS_WRAP and any unknown value repeat.
GLenum glAddress(DWORD address)
{
    switch (address)
    {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

// Turns Direct3D's primitive count into GL's vertex or index count: lists take 1, 2 or 3 per
// primitive, a line strip one more than its lines, and strips and fans two more than their
// triangles, so 10 triangles in a strip need 12 vertices. Any other type returns false, which the
// draw calls answer with D3DERR_INVALIDCALL.
bool glPrimitive(D3DPRIMITIVETYPE type, UINT primitives, GLenum* mode, GLsizei* vertices)
{
    switch (type)
    {
    case D3DPT_POINTLIST: *mode = GL_POINTS; *vertices = primitives; return true;
    case D3DPT_LINELIST: *mode = GL_LINES; *vertices = primitives * 2; return true;
    case D3DPT_LINESTRIP: *mode = GL_LINE_STRIP; *vertices = primitives + 1; return true;
    case D3DPT_TRIANGLELIST: *mode = GL_TRIANGLES; *vertices = primitives * 3; return true;
    case D3DPT_TRIANGLESTRIP: *mode = GL_TRIANGLE_STRIP; *vertices = primitives + 2; return true;
    case D3DPT_TRIANGLEFAN: *mode = GL_TRIANGLE_FAN; *vertices = primitives + 2; return true;
    default: return false;
    }
}

// GL's framebuffer rows count from the bottom, Direct3D's from the top.
void glScissorBox(LONG left, LONG top, LONG right, LONG bottom, UINT targetHeight)
{
    // For a target 768 high, top 100 and bottom 300 give a GL box starting 468 rows from the
    // bottom and 200 high. An inverted rectangle gets zero size rather than a negative one, which
    // GL would refuse.
    glScissor(left, (GLint)targetHeight - bottom, std::max<LONG>(right - left, 0), std::max<LONG>(bottom - top, 0));
}

// D3DPRESENT_INTERVAL_IMMEDIATE presents at once; any other interval waits
// for the vertical blank where the driver offers it: adaptively (a late frame
// is shown at once rather than a whole refresh later) where it can, else
// plainly. A driver may accept the request and still not wait (software
// rasterisers, X servers without a display); the caller measures that.
void applySwapInterval(UINT interval)
{
    // SDL takes -1 for adaptive sync and returns non-zero where the driver refuses it; 1 then asks
    // for a plain wait.
    if (interval == D3DPRESENT_INTERVAL_IMMEDIATE)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
}

void watchWindowEvents(const SDL_Event& event, void* user)
{
    // Receives every event the platform layer passes on. Only window events reach the device,
    // which checks the window ID itself.
    if (event.type == SDL_WINDOWEVENT)
        static_cast<GLDevice*>(user)->onWindowEvent(event.window);
}

void flipRows(std::vector<uint8_t>& pixels, UINT width, UINT height)
{
    // Swaps row y with row height - 1 - y through one spare row, turning GL's bottom-up read into
    // top-down order. With an odd height the middle row stays where it is. It assumes 4 bytes per
    // pixel.
    size_t row = (size_t)width * 4;
    std::vector<uint8_t> swap(row);
    for (UINT y = 0; y < height / 2; ++y)
    {
        uint8_t* a = pixels.data() + y * row;
        uint8_t* b = pixels.data() + (height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}
} // namespace

// ---- creation and teardown ----------------------------------------------------

GLDevice::GLDevice(GLDirect3D* direct3d, HWND window) : direct3d(direct3d), window(window)
{
    // The device holds a reference on its Direct3D object for its whole life, and the destructor
    // releases it. The state tables stay zero until create fills them through setDefaultState.
    direct3d->AddRef();
    std::memset(renderStates, 0, sizeof(renderStates));
    std::memset(samplerStates, 0, sizeof(samplerStates));
}

SDL_Window* GLDevice::sdlWindow() const
{
    return platformSdlWindow(window);
}

SDL_Window* GLDevice::glWindow() const
{
    // GL draws into the separate drawable window when the window layer made one, else into the
    // game's window itself.
    SDL_Window* drawable = platformDrawableWindow(window);
    return drawable ? drawable : sdlWindow();
}

void GLDevice::fitDrawableWindow(SDL_Window* drawable, int* width, int* height)
{
    // No larger than the window may be: the GL's limit, and the displays,
    // past which the window layer brings the window back. A window forced
    // larger meanwhile is not drawn at that size (at the GL's limit of
    // 16384 pixels square a software swap alone takes seconds).
    int mostWidth = 0, mostHeight = 0;
    // A non-positive answer means the window layer knows no largest size, and the GL limits found
    // in create stand in.
    platformWindowLargestSize(window, &mostWidth, &mostHeight);
    if (mostWidth <= 0 || mostHeight <= 0)
    {
        mostWidth = drawableLimitWidth;
        mostHeight = drawableLimitHeight;
    }
    // The drawable is sized within those bounds, and the size it takes comes back through width
    // and height.
    platformFitDrawableWindow(drawable, sdlWindow(), mostWidth, mostHeight, width, height);
}

HRESULT GLDevice::create(const D3DPRESENT_PARAMETERS& parameters)
{
    SDL_Window* sdl = sdlWindow();
    // Without an SDL window behind the handle there is nothing to draw into.
    if (!sdl)
        return D3DERR_INVALIDCALL;
    // Multisampling is checked before the window is placed or a context is made, so a refused
    // request changes nothing.
    if (parameters.MultiSampleType != D3DMULTISAMPLE_NONE && !direct3d->multisampleSupported(parameters.MultiSampleType))
        return D3DERR_INVALIDCALL;
    // The window takes its place and size before the context: the GL makes
    // the window's buffers at the window's size of that moment, and the first
    // frame needs no black swap to size them again (see Present).
    if (parameters.BackBufferWidth && parameters.BackBufferHeight)
        platformPlaceWindow(window, !parameters.Windowed, (int)parameters.BackBufferWidth, (int)parameters.BackBufferHeight);
    const GLCapabilities& gl = glCapabilities();
    // The drawable can be no larger than the smallest of the renderbuffer, viewport and texture
    // limits. The same limits also cap an automatic back buffer size in createBackBuffer.
    drawableLimitWidth = std::min({gl.maxRenderbufferSize, gl.maxViewportWidth, gl.maxTextureSize});
    drawableLimitHeight = std::min({gl.maxRenderbufferSize, gl.maxViewportHeight, gl.maxTextureSize});
    setContextAttributes();
    // A context made earlier for probing is reused when it goes current on the game's window;
    // otherwise it is deleted. The probe window is dropped either way, and a new context is made
    // on the game's window when none is left.
    context = takeProbeContext();
    if (context && SDL_GL_MakeCurrent(sdl, context) != 0)
    {
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    dropProbeWindow();
    if (!context)
        context = SDL_GL_CreateContext(sdl);
    // Having no context at all is the only failure here answered with D3DERR_NOTAVAILABLE.
    if (!context)
        return D3DERR_NOTAVAILABLE;
    // The GL draws into a window of its own inside the game's, sized by the
    // device alone (see platformCreateDrawableWindow); where there is none,
    // or the context cannot draw into it, into the game's window.
    platformSetWindowMaximumSize(window, drawableLimitWidth, drawableLimitHeight);
    // A new drawable window is fitted first, and its size becomes the swapped size. If the context
    // will not go current on it, it is dropped and drawing falls back to the game's window.
    if (SDL_Window* drawable = platformMakeDrawableWindow(window))
    {
        fitDrawableWindow(drawable, &swappedWidth, &swappedHeight);
        if (SDL_GL_MakeCurrent(drawable, context) != 0)
            platformDropDrawableWindow(window);
    }
    SDL_GL_MakeCurrent(glWindow(), context);
    // When the game's window is drawn into directly, the swapped size is that window's drawable
    // size, so the first Present needs no black swap.
    if (!platformDrawableWindow(window))
        platformDrawableSize(sdl, &swappedWidth, &swappedHeight);
    // The swap interval applies to the current context, so it is set only after MakeCurrent.
    applySwapInterval(parameters.PresentationInterval);

    // Direct3D's depth runs from 0 at the near plane to 1 at the far one.
    if (glCapabilities().clipControl)
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    // Direct3D culls counter-clockwise triangles by default: clockwise is front.
    glFrontFace(GL_CW);
    // The vertex array, the draw and read framebuffers and one sampler object per stage live as
    // long as the context. Each sampler stays bound to the texture unit of its own index, so a
    // stage's sampler states apply to whatever texture SetTexture binds there.
    glGenVertexArrays(1, &vertexArray);
    glGenFramebuffers(1, &drawFramebuffer);
    glGenFramebuffers(1, &readFramebuffer);
    glGenSamplers(DEVICE_SAMPLERS, samplers);
    for (int i = 0; i < DEVICE_SAMPLERS; ++i)
        glBindSampler(i, samplers[i]);
    createPresentProgram();

    // A back buffer whose framebuffer is not complete fails creation with D3DERR_OUTOFVIDEOMEMORY.
    if (!createBackBuffer(parameters))
        return D3DERR_OUTOFVIDEOMEMORY;
    // The default state needs the back buffer, because the viewport and the scissor rectangle take
    // its size.
    setDefaultState();
    // From here on, window events track minimising and focus for device loss; the destructor stops
    // watching them.
    platformWatchEvents(watchWindowEvents, this);
    return D3D_OK;
}

bool GLDevice::createBackBuffer(const D3DPRESENT_PARAMETERS& parameters)
{
    SDL_Window* sdl = sdlWindow();
    // The parameters are kept with the sizes and formats actually used. setDefaultState reads
    // EnableAutoDepthStencil from them and windowAway reads Windowed.
    presentParameters = parameters;
    UINT width = parameters.BackBufferWidth, height = parameters.BackBufferHeight;
    // A zero width or height takes the window's drawable size, cut to the GL limit and at least 1.
    // For example, a zero width on a 1920x1080 drawable gives 1920, while a given height is kept
    // as it is.
    if (width == 0 || height == 0)
    {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(sdl, &w, &h);
        if (drawableLimitWidth > 0 && drawableLimitHeight > 0)
        {
            w = std::min(w, drawableLimitWidth);
            h = std::min(h, drawableLimitHeight);
        }
        width = width ? width : (UINT)std::max(w, 1);
        height = height ? height : (UINT)std::max(h, 1);
    }
    presentParameters.BackBufferWidth = width;
    presentParameters.BackBufferHeight = height;
    if (presentParameters.BackBufferFormat == D3DFMT_UNKNOWN)
        presentParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (presentParameters.BackBufferCount == 0)
        presentParameters.BackBufferCount = 1;

    // NONMASKABLE becomes 4 samples, or the GL's maximum if that is lower. A numbered type gives
    // its own count, so D3DMULTISAMPLE_4_SAMPLES gives 4. NONE, which is 0, gives a single-sampled
    // renderbuffer.
    int samples = 0;
    if (parameters.MultiSampleType == D3DMULTISAMPLE_NONMASKABLE)
        samples = std::min(4, glCapabilities().maxSamples);
    else if (parameters.MultiSampleType >= D3DMULTISAMPLE_2_SAMPLES)
        samples = parameters.MultiSampleType;

    backBuffer = new RenderbufferSurface(this, width, height, presentParameters.BackBufferFormat, samples,
                                         D3DUSAGE_RENDERTARGET);
    // implicit marks these surfaces as the device's own; the destructor turns it off for one the
    // application still holds.
    backBuffer->implicit = true;
    if (parameters.EnableAutoDepthStencil)
    {
        automaticDepth = new RenderbufferSurface(this, width, height, parameters.AutoDepthStencilFormat, samples,
                                                 D3DUSAGE_DEPTHSTENCIL);
        automaticDepth->implicit = true;
    }
    // presentedTexture is a single-level RGBA8 copy of the frame at back-buffer size. Present
    // resolves the back buffer into it through presentedFramebuffer, the window is drawn from it,
    // and readPresented reads it back.
    glGenTextures(1, &presentedTexture);
    glBindTexture(GL_TEXTURE_2D, presentedTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Binding the new texture replaced the application's stage-0 texture on the active unit, so
    // that texture is bound back at once.
    glBindTexture(GL_TEXTURE_2D, platformGLTexture(textures[0]));
    glGenFramebuffers(1, &presentedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, presentedFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, presentedTexture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Nothing can be read back until the next Present resolves a frame into the new texture.
    presentedOnce = false;

    currentTarget = backBuffer;
    currentDepth = automaticDepth;
    framebufferDirty = true;
    // Binding the new back buffer here lets its framebuffer be checked for completeness now rather
    // than at the first draw.
    bindTargetFramebuffer();
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // The frame keeps its size and is scaled into the window, which covers
    // the display for a full-screen device.
    platformPlaceWindow(window, !parameters.Windowed, (int)width, (int)height);
    return complete;
}

void GLDevice::destroyBackBuffer()
{
    // The current target and depth are cleared with the surfaces, because the device holds them as
    // plain pointers and they may name these surfaces.
    releaseAndClear(backBuffer);
    releaseAndClear(automaticDepth);
    currentTarget = nullptr;
    currentDepth = nullptr;
    // The zero checks and the zeroing afterwards let a later createBackBuffer or the destructor
    // follow this call.
    if (presentedFramebuffer)
        glDeleteFramebuffers(1, &presentedFramebuffer);
    if (presentedTexture)
        glDeleteTextures(1, &presentedTexture);
    presentedFramebuffer = 0;
    presentedTexture = 0;
}

GLDevice::~GLDevice()
{
    // Events are unwatched first, so no window event reaches a device being torn down.
    platformUnwatchEvents(watchWindowEvents, this);
    SDL_Window* sdl = glWindow();
    // GL objects are deleted only when the context can be made current; otherwise only the
    // bookkeeping is undone and the objects go with the context.
    bool current = context && sdl && SDL_GL_MakeCurrent(sdl, context) == 0;
    if (context)
    {
        // Surfaces the application still holds outlive the device as orphans.
        if (backBuffer && backBuffer->referenceCount() > 1)
            backBuffer->implicit = false;
        if (automaticDepth && automaticDepth->referenceCount() > 1)
            automaticDepth->implicit = false;
        destroyBackBuffer();
        // The loop walks a copy of the set and cuts every remaining resource from the device. A
        // resource's GL objects are freed only while the context is current.
        std::set<ResourceLink*> left = resources;
        for (ResourceLink* resource : left)
        {
            if (current)
                resource->releaseGL();
            resource->device = nullptr;
        }
        resources.clear();
        if (current)
        {
            glDeleteVertexArrays(1, &vertexArray);
            glDeleteFramebuffers(1, &drawFramebuffer);
            glDeleteFramebuffers(1, &readFramebuffer);
            glDeleteSamplers(DEVICE_SAMPLERS, samplers);
            glDeleteVertexArrays(1, &presentArray);
            glDeleteSamplers(1, &presentSampler);
            if (presentProgram)
                glDeleteProgram(presentProgram);
        }
        // The context is made not current before it is deleted.
        SDL_GL_MakeCurrent(sdl, nullptr);
        SDL_GL_DeleteContext(context);
    }
    // The window goes back to the window layer even when no context was ever made.
    platformUnplaceWindow(window);
    // Releases the reference taken in the constructor.
    direct3d->Release();
}

HRESULT GLDevice::GetDirect3D(IDirect3D9** out)
{
    if (!out)
        return D3DERR_INVALIDCALL;
    // The caller gets a reference of its own.
    direct3d->AddRef();
    *out = direct3d;
    return D3D_OK;
}

HRESULT GLDevice::GetDeviceCaps(D3DCAPS9* caps)
{
    // The device reports the capabilities of adapter 0's HAL device, the only pairing the layer
    // offers.
    return direct3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, caps);
}

// ---- state --------------------------------------------------------------------------

void GLDevice::setDefaultState()
{
    // Direct3D 9's state after creation and after every reset.
    std::memset(renderStates, 0, sizeof(renderStates));
    // The depth test starts on only when an automatic depth buffer was asked for.
    renderStates[D3DRS_ZENABLE] = presentParameters.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    renderStates[D3DRS_FILLMODE] = D3DFILL_SOLID;
    renderStates[D3DRS_SHADEMODE] = 2; // Gouraud
    renderStates[D3DRS_ZWRITEENABLE] = TRUE;
    renderStates[D3DRS_LASTPIXEL] = TRUE;
    renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
    renderStates[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    renderStates[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    renderStates[D3DRS_LIGHTING] = TRUE;
    renderStates[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
    renderStates[D3DRS_COLORWRITEENABLE] = 0xF;
    renderStates[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    renderStates[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
    renderStates[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
    renderStates[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;
    // Every render state is pushed to GL, including those applyRenderState only stores. GL then
    // matches the table after creation or a Reset, whatever earlier frames left behind.
    for (int state = 0; state < DEVICE_RENDER_STATES; ++state)
        applyRenderState((D3DRENDERSTATETYPE)state, renderStates[state]);

    // Each sampler's table starts at zero and then takes the defaults: wrap on every axis, point
    // filtering with no mips, and anisotropy 1. Each state from 1 upward is applied, because 0
    // names no sampler state.
    for (int s = 0; s < DEVICE_SAMPLERS; ++s)
    {
        std::memset(samplerStates[s], 0, sizeof(samplerStates[s]));
        samplerStates[s][D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        samplerStates[s][D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        samplerStates[s][D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        samplerStates[s][D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        samplerStates[s][D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        samplerStates[s][D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        samplerStates[s][D3DSAMP_MAXANISOTROPY] = 1;
        for (int type = 1; type < DEVICE_SAMPLER_STATES; ++type)
            applySamplerState(s, (D3DSAMPLERSTATETYPE)type, samplerStates[s][type]);
        // Every stage loses its texture, so nothing bound before a Reset stays bound.
        SetTexture(s, nullptr);
    }

    // The geometry bindings are dropped, and the vertex array is marked to be rebuilt at the next
    // draw.
    declaration = nullptr;
    streamBuffer = nullptr;
    indexBuffer = nullptr;
    streamOffset = streamStride = 0;
    geometryDirty = true;
    currentTarget = backBuffer;
    currentDepth = automaticDepth;
    framebufferDirty = true;
    viewport = {0, 0, backBuffer->width(), backBuffer->height(), 0.0f, 1.0f};
    scissor = {0, 0, (LONG)backBuffer->width(), (LONG)backBuffer->height()};
    applyViewport();
}

void GLDevice::applyRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    // Reads the whole table and not only value, because some GL calls combine several states.
    // Callers store the new value in renderStates before calling.
    const DWORD* rs = renderStates;
    switch (state)
    {
    case D3DRS_ZENABLE:
        if (value != D3DZB_FALSE)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        break;
    case D3DRS_ZWRITEENABLE:
        glDepthMask(value ? GL_TRUE : GL_FALSE);
        break;
    case D3DRS_ZFUNC:
        glDepthFunc(glCompare(value));
        break;
    case D3DRS_FILLMODE:
        glPolygonMode(GL_FRONT_AND_BACK, value == D3DFILL_POINT ? GL_POINT : value == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
        break;
    case D3DRS_CULLMODE:
        // Front faces are the clockwise ones (glFrontFace(GL_CW)).
        if (value == D3DCULL_NONE)
            glDisable(GL_CULL_FACE);
        else
        {
            glEnable(GL_CULL_FACE);
            // D3DCULL_CW culls clockwise triangles, which are GL's front faces here. D3DCULL_CCW,
            // the default, culls GL's back faces.
            glCullFace(value == D3DCULL_CW ? GL_FRONT : GL_BACK);
        }
        break;
    case D3DRS_ALPHABLENDENABLE:
        if (value)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        break;
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_SRCBLENDALPHA:
    case D3DRS_DESTBLENDALPHA:
    case D3DRS_SEPARATEALPHABLENDENABLE:
    case D3DRS_BLENDOP:
    case D3DRS_BLENDOPALPHA:
    {
        // Any of these seven states rebuilds the whole blend setup from the table. With separate
        // alpha blending off, alpha uses the colour factors and operation, so setting
        // SRCBLENDALPHA alone has no effect until SEPARATEALPHABLENDENABLE is set.
        bool separate = rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
        glBlendFuncSeparate(glBlendFactor(rs[D3DRS_SRCBLEND]), glBlendFactor(rs[D3DRS_DESTBLEND]),
                            glBlendFactor(separate ? rs[D3DRS_SRCBLENDALPHA] : rs[D3DRS_SRCBLEND]),
                            glBlendFactor(separate ? rs[D3DRS_DESTBLENDALPHA] : rs[D3DRS_DESTBLEND]));
        glBlendEquationSeparate(glBlendOperation(rs[D3DRS_BLENDOP]),
                                glBlendOperation(separate ? rs[D3DRS_BLENDOPALPHA] : rs[D3DRS_BLENDOP]));
        break;
    }
    case D3DRS_COLORWRITEENABLE:
        glColorMask((value & D3DCOLORWRITEENABLE_RED) != 0, (value & D3DCOLORWRITEENABLE_GREEN) != 0,
                    (value & D3DCOLORWRITEENABLE_BLUE) != 0, (value & D3DCOLORWRITEENABLE_ALPHA) != 0);
        break;
    case D3DRS_SCISSORTESTENABLE:
        if (value)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        break;
    case D3DRS_MULTISAMPLEANTIALIAS:
        if (value)
            glEnable(GL_MULTISAMPLE);
        else
            glDisable(GL_MULTISAMPLE);
        break;
    case D3DRS_DEPTHBIAS:
    case D3DRS_SLOPESCALEDEPTHBIAS:
    {
        // Direct3D's bias is in depth units; GL's in steps of the depth buffer.
        float bias = floatBits(rs[D3DRS_DEPTHBIAS]);
        float slope = floatBits(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
        // The offset is on only while either value is non-zero. A depth bias of 0.0001 becomes
        // 0.0001 * 65535, about 6.55 GL units.
        if (bias != 0.0f || slope != 0.0f)
        {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(slope, bias * 65535.0f);
        }
        else
            glDisable(GL_POLYGON_OFFSET_FILL);
        break;
    }
    default:
        // Kept for GetRenderState and the effects; no GL state behind it.
        break;
    }
}

HRESULT GLDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    // The unsigned cast also turns negative values away.
    if ((unsigned)state >= DEVICE_RENDER_STATES)
        return D3DERR_INVALIDCALL;
    // An unchanged value skips GL entirely, so the table and GL must agree. Code that changes GL
    // state behind the table, such as Clear and Present, puts it back from the table.
    if (renderStates[state] == value)
        return D3D_OK;
    // The value is stored before it is applied, because applyRenderState reads the table.
    renderStates[state] = value;
    applyRenderState(state, value);
    return D3D_OK;
}

HRESULT GLDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    if ((unsigned)state >= DEVICE_RENDER_STATES || !value)
        return D3DERR_INVALIDCALL;
    *value = renderStates[state];
    return D3D_OK;
}

void GLDevice::applySamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    GLuint s = samplers[sampler];
    const DWORD* st = samplerStates[sampler];
    switch (type)
    {
    case D3DSAMP_ADDRESSU: glSamplerParameteri(s, GL_TEXTURE_WRAP_S, glAddress(value)); break;
    case D3DSAMP_ADDRESSV: glSamplerParameteri(s, GL_TEXTURE_WRAP_T, glAddress(value)); break;
    case D3DSAMP_ADDRESSW: glSamplerParameteri(s, GL_TEXTURE_WRAP_R, glAddress(value)); break;
    case D3DSAMP_BORDERCOLOR:
    {
        // The colour is 0xAARRGGBB and GL wants RGBA floats, so 0xFF0000FF becomes (0, 0, 1, 1).
        float color[4] = {((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f, (value & 0xff) / 255.0f,
                          ((value >> 24) & 0xff) / 255.0f};
        glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, color);
        break;
    }
    case D3DSAMP_MAGFILTER:
        // NONE and POINT magnify with the nearest texel; LINEAR and ANISOTROPIC filter linearly.
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, value == D3DTEXF_POINT || value == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR);
        break;
    case D3DSAMP_MINFILTER:
    case D3DSAMP_MIPFILTER:
    {
        // GL folds minification and mip filtering into one parameter, so either state rebuilds it
        // from both table entries. MINFILTER LINEAR with MIPFILTER POINT gives
        // GL_LINEAR_MIPMAP_NEAREST, and MIPFILTER NONE uses no mips at all.
        bool linear = st[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
        GLenum filter;
        switch (st[D3DSAMP_MIPFILTER])
        {
        case D3DTEXF_NONE: filter = linear ? GL_LINEAR : GL_NEAREST; break;
        case D3DTEXF_POINT: filter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST; break;
        default: filter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR; break;
        }
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
        break;
    }
    case D3DSAMP_MIPMAPLODBIAS: glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, floatBits(value)); break;
    // The value becomes GL's smallest LOD, with level 0 the full size, so 2 keeps sampling at
    // level 2 or smaller.
    case D3DSAMP_MAXMIPLEVEL: glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, (float)value); break;
    // MAXANISOTROPY and any other state is only kept in the table.
    default: break;
    }
}

HRESULT GLDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    // Sampler and state are range-checked before they index the tables.
    if (sampler >= DEVICE_SAMPLERS || (unsigned)type >= DEVICE_SAMPLER_STATES)
        return D3DERR_INVALIDCALL;
    if (samplerStates[sampler][type] == value)
        return D3D_OK;
    samplerStates[sampler][type] = value;
    applySamplerState(sampler, type, value);
    return D3D_OK;
}

HRESULT GLDevice::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value)
{
    if (sampler >= DEVICE_SAMPLERS || (unsigned)type >= DEVICE_SAMPLER_STATES || !value)
        return D3DERR_INVALIDCALL;
    *value = samplerStates[sampler][type];
    return D3D_OK;
}

HRESULT GLDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture)
{
    if (stage >= DEVICE_SAMPLERS)
        return D3DERR_INVALIDCALL;
    // The device keeps a plain pointer and takes no reference; forgetTexture removes a texture
    // from every stage that holds it.
    textures[stage] = texture;
    glActiveTexture(GL_TEXTURE0 + stage);
    glBindTexture(GL_TEXTURE_2D, platformGLTexture(texture));
    // Unit 0 is left active, so later binds that name no unit land on unit 0.
    glActiveTexture(GL_TEXTURE0);
    return D3D_OK;
}

HRESULT GLDevice::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture)
{
    if (stage >= DEVICE_SAMPLERS || !texture)
        return D3DERR_INVALIDCALL;
    *texture = textures[stage];
    // The caller gets its own reference; an empty stage gives null with D3D_OK.
    if (*texture)
        (*texture)->AddRef();
    return D3D_OK;
}

// ---- render targets, viewport, clearing ------------------------------------------

void GLDevice::bindTargetFramebuffer()
{
    // The device's draw framebuffer is bound on every call, because other code binds other
    // framebuffers. Its attachments are rebuilt only after the target or the depth surface
    // changed.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    if (!framebufferDirty)
        return;
    framebufferDirty = false;
    if (currentTarget)
        currentTarget->attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    else
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    // The combined depth-stencil point is emptied first, so a D24S8 surface attached earlier does
    // not linger under a depth-only surface or none. Only D24S8 goes to the combined point.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (currentDepth)
    {
        bool stencil = currentDepth->format() == D3DFMT_D24S8;
        currentDepth->attach(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT);
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
}

void GLDevice::applyViewport()
{
    UINT targetHeight = currentTarget ? currentTarget->height() : 0;
    // GL counts viewport rows from the bottom: in a 768-high target, Y 100 and height 200 give a
    // GL y of 768 - 300 = 468. The scissor box depends on the target height as well, so it is set
    // again here.
    glViewport(viewport.X, (GLint)targetHeight - (GLint)(viewport.Y + viewport.Height), viewport.Width, viewport.Height);
    glDepthRange(viewport.MinZ, viewport.MaxZ);
    glScissorBox(scissor.left, scissor.top, scissor.right, scissor.bottom, targetHeight);
}

HRESULT GLDevice::SetRenderTarget(DWORD index, IDirect3DSurface9* surface)
{
    // Only index 0 and this device's surfaces with render-target usage are accepted. A null
    // surface fails the cast and is refused.
    GLSurface* target = dynamic_cast<GLSurface*>(surface);
    if (index != 0 || !target || target->owner() != this)
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    target->GetDesc(&desc);
    if (!(desc.Usage & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    // No reference is taken; forgetSurface moves the device back to the back buffer when this
    // surface goes.
    currentTarget = target;
    framebufferDirty = true;
    // As in Direct3D, a new render target resets the viewport and the scissor
    // rectangle to the whole of it.
    viewport = {0, 0, target->width(), target->height(), 0.0f, 1.0f};
    scissor = {0, 0, (LONG)target->width(), (LONG)target->height()};
    applyViewport();
    return D3D_OK;
}

HRESULT GLDevice::GetRenderTarget(DWORD index, IDirect3DSurface9** surface)
{
    if (index != 0 || !surface)
        return D3DERR_INVALIDCALL;
    // There is no target only after the back buffer itself was forgotten or destroyed.
    if (!currentTarget)
        return D3DERR_NOTFOUND;
    currentTarget->AddRef();
    *surface = currentTarget;
    return D3D_OK;
}

HRESULT GLDevice::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    GLSurface* depth = dynamic_cast<GLSurface*>(surface);
    // Null is allowed and detaches depth; any other surface must be this device's own and in a
    // depth format.
    if (surface && (!depth || depth->owner() != this || !glFormatOf(depth->format()).depth))
        return D3DERR_INVALIDCALL;
    currentDepth = depth;
    framebufferDirty = true;
    return D3D_OK;
}

HRESULT GLDevice::GetDepthStencilSurface(IDirect3DSurface9** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = currentDepth;
    // With no depth surface the out value is null and the answer is D3DERR_NOTFOUND.
    if (!currentDepth)
        return D3DERR_NOTFOUND;
    currentDepth->AddRef();
    return D3D_OK;
}

HRESULT GLDevice::GetBackBuffer(UINT swapChain, UINT index, DWORD, IDirect3DSurface9** surface)
{
    // Only swap chain 0 and back buffer 0 exist; the type argument is ignored.
    if (swapChain != 0 || index != 0 || !surface || !backBuffer)
        return D3DERR_INVALIDCALL;
    backBuffer->AddRef();
    *surface = backBuffer;
    return D3D_OK;
}

HRESULT GLDevice::SetViewport(const D3DVIEWPORT9* newViewport)
{
    // A viewport reaching past the current target is refused. For example, X 100 with width 1000
    // on a 1024-wide target reaches 1100.
    if (!newViewport || !currentTarget || newViewport->X + newViewport->Width > currentTarget->width() ||
        newViewport->Y + newViewport->Height > currentTarget->height())
        return D3DERR_INVALIDCALL;
    viewport = *newViewport;
    applyViewport();
    return D3D_OK;
}

HRESULT GLDevice::GetViewport(D3DVIEWPORT9* out)
{
    if (!out)
        return D3DERR_INVALIDCALL;
    *out = viewport;
    return D3D_OK;
}

HRESULT GLDevice::SetScissorRect(const RECT* rect)
{
    if (!rect)
        return D3DERR_INVALIDCALL;
    // The rectangle is taken as given, without a check against the target. It is sent to GL even
    // while the scissor test is off, when GL ignores it.
    scissor = *rect;
    applyViewport();
    return D3D_OK;
}

HRESULT GLDevice::GetScissorRect(RECT* rect)
{
    if (!rect)
        return D3DERR_INVALIDCALL;
    *rect = scissor;
    return D3D_OK;
}

HRESULT GLDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    // A positive count needs rectangles, a target must exist, and clearing depth or stencil needs
    // a depth surface.
    if ((count > 0 && !rects) || !currentTarget)
        return D3DERR_INVALIDCALL;
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !currentDepth)
        return D3DERR_INVALIDCALL;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET)
    {
        mask |= GL_COLOR_BUFFER_BIT;
        // GL's clear obeys the write masks, so the colour and depth masks are opened for it; both
        // are restored from the table at the end.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(((color >> 16) & 0xff) / 255.0f, ((color >> 8) & 0xff) / 255.0f, (color & 0xff) / 255.0f,
                     ((color >> 24) & 0xff) / 255.0f);
    }
    if (flags & D3DCLEAR_ZBUFFER)
    {
        mask |= GL_DEPTH_BUFFER_BIT;
        glDepthMask(GL_TRUE);
        glClearDepth(z);
    }
    // Stencil is cleared only when the depth surface has stencil bits (D24S8); otherwise that flag
    // is ignored.
    if ((flags & D3DCLEAR_STENCIL) && currentDepth->format() == D3DFMT_D24S8)
    {
        mask |= GL_STENCIL_BUFFER_BIT;
        glStencilMask(0xFF);
        glClearStencil((GLint)stencil);
    }
    // The target framebuffer must be bound with current attachments before glClear.
    bindTargetFramebuffer();

    // Clearing covers the viewport (and the scissor rectangle while the test
    // is on), cut down to each rectangle given.
    LONG areaLeft = viewport.X, areaTop = viewport.Y;
    LONG areaRight = viewport.X + viewport.Width, areaBottom = viewport.Y + viewport.Height;
    if (renderStates[D3DRS_SCISSORTESTENABLE])
    {
        areaLeft = std::max(areaLeft, scissor.left);
        areaTop = std::max(areaTop, scissor.top);
        areaRight = std::min(areaRight, scissor.right);
        areaBottom = std::min(areaBottom, scissor.bottom);
    }
    UINT targetHeight = currentTarget->height();
    // The scissor test is forced on so that each glClear touches only its own box.
    glEnable(GL_SCISSOR_TEST);
    // A count of 0 clears the whole area once.
    if (count == 0)
    {
        glScissorBox(areaLeft, areaTop, areaRight, areaBottom, targetHeight);
        glClear(mask);
    }
    for (DWORD i = 0; i < count; ++i)
    {
        // Each rectangle is cut to the area: on a viewport 800 wide, x1 700 and x2 900 give 700 to
        // 800. A rectangle left empty is skipped.
        LONG left = std::max(areaLeft, rects[i].x1), top = std::max(areaTop, rects[i].y1);
        LONG right = std::min(areaRight, rects[i].x2), bottom = std::min(areaBottom, rects[i].y2);
        if (left >= right || top >= bottom)
            continue;
        glScissorBox(left, top, right, bottom, targetHeight);
        glClear(mask);
    }

    // Back to the states the application set.
    applyRenderState(D3DRS_SCISSORTESTENABLE, renderStates[D3DRS_SCISSORTESTENABLE]);
    glScissorBox(scissor.left, scissor.top, scissor.right, scissor.bottom, targetHeight);
    applyRenderState(D3DRS_COLORWRITEENABLE, renderStates[D3DRS_COLORWRITEENABLE]);
    applyRenderState(D3DRS_ZWRITEENABLE, renderStates[D3DRS_ZWRITEENABLE]);
    return D3D_OK;
}

// ---- scenes and drawing ----------------------------------------------------------------

HRESULT GLDevice::BeginScene()
{
    // Scenes do not nest: a second BeginScene before EndScene is refused.
    if (inScene)
        return D3DERR_INVALIDCALL;
    // A failure set in the test settings is returned instead, and the device stays outside a
    // scene.
    if (FAILED(d3d9TestSettings().beginSceneResult))
        return d3d9TestSettings().beginSceneResult;
    inScene = true;
    return D3D_OK;
}

HRESULT GLDevice::EndScene()
{
    if (!inScene)
        return D3DERR_INVALIDCALL;
    inScene = false;
    return D3D_OK;
}

HRESULT GLDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** out)
{
    if (!elements || !out)
        return D3DERR_INVALIDCALL;
    std::vector<D3DVERTEXELEMENT9> list;
    // The array must end with D3DDECL_END (Stream 0xFF), and the list does not keep that marker.
    for (const D3DVERTEXELEMENT9* e = elements; e->Stream != 0xFF; ++e)
    {
        // Two elements feeding the same input are refused, as Direct3D does.
        for (const D3DVERTEXELEMENT9& other : list)
            if (other.Usage == e->Usage && other.UsageIndex == e->UsageIndex)
                return D3DERR_INVALIDCALL;
        // Types from D3DDECLTYPE_UNUSED up are refused here; other types with no GL mapping are
        // skipped later in prepareGeometry.
        if (e->Type >= D3DDECLTYPE_UNUSED)
            return D3DERR_INVALIDCALL;
        list.push_back(*e);
    }
    *out = new GLVertexDeclaration(this, std::move(list));
    return D3D_OK;
}

HRESULT GLDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* newDeclaration)
{
    // Only declarations made by this layer pass the cast, and null clears the binding. A changed
    // pointer marks the vertex array to be rebuilt.
    GLVertexDeclaration* d = dynamic_cast<GLVertexDeclaration*>(newDeclaration);
    if (newDeclaration && !d)
        return D3DERR_INVALIDCALL;
    if (d != declaration)
        geometryDirty = true;
    declaration = d;
    return D3D_OK;
}

HRESULT GLDevice::GetVertexDeclaration(IDirect3DVertexDeclaration9** out)
{
    if (!out)
        return D3DERR_INVALIDCALL;
    *out = declaration;
    if (declaration)
        declaration->AddRef();
    return D3D_OK;
}

HRESULT GLDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride)
{
    GLVertexBuffer* b = dynamic_cast<GLVertexBuffer*>(buffer);
    // Only stream 0 exists. Any change of buffer, offset or stride marks the vertex array to be
    // rebuilt at the next draw.
    if (stream != 0 || (buffer && !b))
        return D3DERR_INVALIDCALL;
    if (b != streamBuffer || offset != streamOffset || stride != streamStride)
        geometryDirty = true;
    streamBuffer = b;
    streamOffset = offset;
    streamStride = stride;
    return D3D_OK;
}

HRESULT GLDevice::SetIndices(IDirect3DIndexBuffer9* indices)
{
    GLIndexBuffer* b = dynamic_cast<GLIndexBuffer*>(indices);
    if (indices && !b)
        return D3DERR_INVALIDCALL;
    // Index buffer bindings live in the vertex array, so a new one also forces a rebuild.
    if (b != indexBuffer)
        geometryDirty = true;
    indexBuffer = b;
    return D3D_OK;
}

bool GLDevice::prepareGeometry()
{
    // A draw needs a declaration and a stream-0 buffer with GL storage; without them the draw
    // calls answer D3DERR_INVALIDCALL.
    if (!declaration || !streamBuffer || !streamBuffer->buffer)
        return false;
    // One vertex array serves every layout, and its pointers are set again only after something in
    // the geometry changed.
    glBindVertexArray(vertexArray);
    if (geometryDirty)
    {
        geometryDirty = false;
        glBindBuffer(GL_ARRAY_BUFFER, streamBuffer->buffer);
        int used = 0;
        for (const D3DVERTEXELEMENT9& e : declaration->elements)
        {
            // Each element goes to the attribute location given by its usage and index. Elements
            // with no location, or on another stream, are skipped.
            int location = platformAttributeLocation(e.Usage, e.UsageIndex);
            if (e.Stream != 0 || location < 0)
                continue;
            // UBYTE4 and SHORT4 keep the default size of 4; UBYTE4 reaches the shader
            // unnormalised.
            GLint size = 4;
            GLenum type = GL_FLOAT;
            GLboolean normalized = GL_FALSE;
            switch (e.Type)
            {
            case D3DDECLTYPE_FLOAT1: size = 1; break;
            case D3DDECLTYPE_FLOAT2: size = 2; break;
            case D3DDECLTYPE_FLOAT3: size = 3; break;
            case D3DDECLTYPE_FLOAT4: size = 4; break;
            // B, G, R, A bytes: GL reads them in that order when the size is GL_BGRA.
            case D3DDECLTYPE_D3DCOLOR: size = GL_BGRA; type = GL_UNSIGNED_BYTE; normalized = GL_TRUE; break;
            case D3DDECLTYPE_UBYTE4: type = GL_UNSIGNED_BYTE; break;
            case D3DDECLTYPE_UBYTE4N: type = GL_UNSIGNED_BYTE; normalized = GL_TRUE; break;
            case D3DDECLTYPE_SHORT2: size = 2; type = GL_SHORT; break;
            case D3DDECLTYPE_SHORT4: type = GL_SHORT; break;
            default: continue;
            }
            // The attribute starts at the stream offset plus the element's offset, so stream
            // offset 64 and element offset 12 read from byte 76, with the stride between vertices.
            glVertexAttribPointer(location, size, type, normalized, streamStride,
                                  reinterpret_cast<const void*>((uintptr_t)(streamOffset + e.Offset)));
            glEnableVertexAttribArray(location);
            used |= 1 << location;
        }
        // Locations the last layout enabled and this one does not are disabled, so an old pointer
        // never feeds the program. Both used and enabledAttributes hold one bit per location from
        // 0 to 15.
        for (int location = 0; location < 16; ++location)
            if ((enabledAttributes & (1 << location)) && !(used & (1 << location)))
                glDisableVertexAttribArray(location);
        enabledAttributes = used;
        // The element buffer binding is part of the vertex array, so it is set together with the
        // pointers.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer ? indexBuffer->buffer : 0);
    }
    // The target is bound last, so drawing reaches the current target even after Present or a
    // readback bound other framebuffers.
    bindTargetFramebuffer();
    return true;
}

HRESULT GLDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    GLenum mode;
    GLsizei vertices;
    if (!glPrimitive(type, primitiveCount, &mode, &vertices) || !prepareGeometry())
        return D3DERR_INVALIDCALL;
    // startVertex counts from the stream offset already built into the attribute pointers.
    glDrawArrays(mode, startVertex, vertices);
    return D3D_OK;
}

HRESULT GLDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT, UINT, UINT startIndex,
                                       UINT primitiveCount)
{
    GLenum mode;
    GLsizei indices;
    if (!indexBuffer || !indexBuffer->buffer || !glPrimitive(type, primitiveCount, &mode, &indices) ||
        !prepareGeometry())
        return D3DERR_INVALIDCALL;
    bool wide = indexBuffer->format == D3DFMT_INDEX32;
    size_t indexSize = wide ? 4 : 2;
    // The indices drawn must lie inside the buffer: 16-bit indices from startIndex 10, 30 of them,
    // need (10 + 30) * 2 = 80 bytes.
    if ((startIndex + (size_t)indices) * indexSize > indexBuffer->length)
        return D3DERR_INVALIDCALL;
    // baseVertexIndex is added to every index read. minVertexIndex and numVertices are not used.
    glDrawElementsBaseVertex(mode, indices, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>((uintptr_t)(startIndex * indexSize)), baseVertexIndex);
    return D3D_OK;
}

// ---- resources ------------------------------------------------------------------------------

HRESULT GLDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                IDirect3DTexture9** texture, void**)
{
    return makeTexture(width, height, levels, usage, format, pool, nullptr, texture);
}

HRESULT GLDevice::makeTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              std::vector<uint8_t>* pixels, IDirect3DTexture9** texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // Sizes must run from 1 to the GL's texture limit, and the format must have a GL colour
    // equivalent; depth formats are refused.
    GLFormat gl = glFormatOf(format);
    int maxSize = glCapabilities().maxTextureSize;
    if (width == 0 || height == 0 || (int)width > maxSize || (int)height > maxSize || gl.internalFormat == 0 ||
        gl.depth)
        return D3DERR_INVALIDCALL;
    // Render targets live in the default pool only, as in Direct3D.
    if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    // Scratch-pool textures are not offered.
    if (pool == D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    // When given, pixels supply the first contents. A texture whose GL object could not be made is
    // released and answered with D3DERR_OUTOFVIDEOMEMORY.
    GLTexture* created = new GLTexture(this, width, height, levels, usage, format, pool, pixels);
    if (!created->texture)
    {
        created->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *texture = created;
    return D3D_OK;
}

HRESULT GLDevice::createTextureWith(UINT width, UINT height, D3DFORMAT format, std::vector<uint8_t>& pixels,
                                    IDirect3DTexture9** texture)
{
    // Makes a single-level managed texture from pixels.
    return makeTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &pixels, texture);
}

HRESULT GLDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                                     void**)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // A zero length or the scratch pool is refused. The FVF code is ignored, because layouts come
    // only from declarations.
    if (length == 0 || pool == D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    *buffer = new GLVertexBuffer(this, length, usage, pool);
    return D3D_OK;
}

HRESULT GLDevice::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer9** buffer, void**)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // Only 16-bit and 32-bit index formats are accepted.
    if (length == 0 || pool == D3DPOOL_SCRATCH || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    *buffer = new GLIndexBuffer(this, length, usage, format, pool);
    return D3D_OK;
}

HRESULT GLDevice::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                     DWORD, BOOL, IDirect3DSurface9** surface, void**)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    GLFormat gl = glFormatOf(format);
    // multisampleSupported judges every type, NONE included. A numbered type gives its sample
    // count, while NONE and NONMASKABLE give a single-sampled surface; the quality and lockable
    // arguments are ignored.
    if (width == 0 || height == 0 || gl.internalFormat == 0 || gl.depth || !direct3d->multisampleSupported(multiSample))
        return D3DERR_INVALIDCALL;
    int samples = multiSample >= D3DMULTISAMPLE_2_SAMPLES ? (int)multiSample : 0;
    *surface = new RenderbufferSurface(this, width, height, format, samples, D3DUSAGE_RENDERTARGET);
    return D3D_OK;
}

HRESULT GLDevice::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                            DWORD, BOOL, IDirect3DSurface9** surface, void**)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    // Only depth formats pass; the quality and discard arguments are ignored.
    if (width == 0 || height == 0 || !glFormatOf(format).depth || !direct3d->multisampleSupported(multiSample))
        return D3DERR_INVALIDCALL;
    int samples = multiSample >= D3DMULTISAMPLE_2_SAMPLES ? (int)multiSample : 0;
    *surface = new RenderbufferSurface(this, width, height, format, samples, D3DUSAGE_DEPTHSTENCIL);
    return D3D_OK;
}

void GLDevice::removeResource(ResourceLink* resource)
{
    // Takes a resource off the set that the destructor walks.
    resources.erase(resource);
}

void GLDevice::forgetTexture(GLTexture* texture)
{
    // Unbinds a texture from every stage that still names it.
    for (int stage = 0; stage < DEVICE_SAMPLERS; ++stage)
        if (textures[stage] == texture)
            SetTexture(stage, nullptr);
}

void GLDevice::forgetSurface(GLSurface* surface)
{
    if (currentTarget == surface)
    {
        // A forgotten render target falls back to the back buffer, with the viewport and scissor
        // reset to its size. When the back buffer itself goes, no target is left and the viewport
        // is not touched.
        currentTarget = surface == backBuffer ? nullptr : backBuffer;
        framebufferDirty = true;
        if (currentTarget)
        {
            viewport = {0, 0, currentTarget->width(), currentTarget->height(), 0.0f, 1.0f};
            scissor = {0, 0, (LONG)currentTarget->width(), (LONG)currentTarget->height()};
            applyViewport();
        }
    }
    if (currentDepth == surface)
    {
        currentDepth = nullptr;
        framebufferDirty = true;
    }
}

void GLDevice::forgetVertexBuffer(GLVertexBuffer* buffer)
{
    // A forgotten buffer or declaration is unbound and the vertex array is marked to be rebuilt,
    // as in the two functions below.
    if (streamBuffer == buffer)
    {
        streamBuffer = nullptr;
        geometryDirty = true;
    }
}

void GLDevice::forgetIndexBuffer(GLIndexBuffer* buffer)
{
    if (indexBuffer == buffer)
    {
        indexBuffer = nullptr;
        geometryDirty = true;
    }
}

void GLDevice::forgetDeclaration(GLVertexDeclaration* d)
{
    if (declaration == d)
    {
        declaration = nullptr;
        geometryDirty = true;
    }
}

int GLDevice::defaultPoolObjectsHeld() const
{
    int held = 0;
    for (const ResourceLink* resource : resources)
        if (resource->pool == D3DPOOL_DEFAULT && resource->heldByApplication())
            ++held;
    return held;
}

// ---- presentation and device loss ----------------------------------------------------------

namespace
{
// The frame scaled into the picture's rectangle of the window: one triangle
// that covers the viewport, the frame sampled bilinearly.
const char* const presentVertexSource = R"(#version 330 core
out vec2 texCoord;
void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) * 2), float((gl_VertexID >> 1) * 2));
    texCoord = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Samples through whatever sampler is bound to unit 0, which is presentSampler during the present
// draw.
const char* const presentFragmentSource = R"(#version 330 core
uniform sampler2D frame;
in vec2 texCoord;
out vec4 outColor;
void main()
{
    outColor = texture(frame, texCoord);
}
)";
}

void GLDevice::createPresentProgram()
{
    // A program of our own rather than a scaling framebuffer blit: the
    // software GL builds its blit code afresh in every process (some 70 ms
    // before the first picture), while it keeps a program's in its shader
    // cache. Without the program, Present blits.
    presentProgram = platformBuildProgram(presentVertexSource, presentFragmentSource);
    glGenVertexArrays(1, &presentArray);
    // Linear filtering scales the frame smoothly, and clamping stops edge texels wrapping across
    // the picture's border.
    glGenSamplers(1, &presentSampler);
    glSamplerParameteri(presentSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(presentSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(presentSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(presentSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (presentProgram)
    {
        glUseProgram(presentProgram);
        // The frame sampler reads texture unit 0.
        glUniform1i(glGetUniformLocation(presentProgram, "frame"), 0);
        glUseProgram(0);
    }
}

void GLDevice::drawFrameIntoWindow(int x, int y, int frameWidth, int frameHeight, int windowHeight)
{
    UINT width = backBuffer->width(), height = backBuffer->height();
    if (!presentProgram)
    {
        // The fallback blits the resolved copy, scaled, into the picture rectangle, with y flipped
        // into GL's bottom-up rows. Window height 1080, top 60 and height 960 give rows 60 to
        // 1020.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, presentedFramebuffer);
        glBlitFramebuffer(0, 0, width, height, x, windowHeight - y - frameHeight, x + frameWidth, windowHeight - y,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        return;
    }
    glViewport(x, windowHeight - y - frameHeight, frameWidth, frameHeight);
    // The present draw must not be depth-tested, culled, blended or drawn as lines, whatever the
    // application set; these four states are restored from the table afterwards.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glUseProgram(presentProgram);
    glBindVertexArray(presentArray);
    glBindTexture(GL_TEXTURE_2D, presentedTexture);
    glBindSampler(0, presentSampler);
    // Draws three vertices with no attributes. The vertex shader makes corners (0,0), (2,0) and
    // (0,2) from gl_VertexID 0, 1 and 2, one triangle larger than the viewport whose clipped part
    // maps texture 0..1 across the frame.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The device's own again.
    glBindSampler(0, samplers[0]);
    glBindTexture(GL_TEXTURE_2D, platformGLTexture(textures[0]));
    glBindVertexArray(vertexArray);
    glUseProgram(0);
    for (D3DRENDERSTATETYPE state : {D3DRS_ZENABLE, D3DRS_CULLMODE, D3DRS_ALPHABLENDENABLE, D3DRS_FILLMODE})
        applyRenderState(state, renderStates[state]);
}

bool GLDevice::clearWindow(SDL_Window* sdl, int* width, int* height)
{
    // The GL sizes the window's buffers by the X server's size of its
    // drawable at the first draw after a swap, here the clear. The device's
    // own drawable window follows the game's window within the limit, and
    // nothing else resizes it. Without one the game's window is looked at
    // just before the clear; a resize from outside past the limit that came
    // between the two would still reach the GL.
    if (SDL_Window* drawable = platformDrawableWindow(window))
        fitDrawableWindow(drawable, width, height);
    else
        platformDrawableSize(sdl, width, height);
    // A drawable still past the limit is left alone: nothing is cleared, and the caller skips the
    // swap.
    if (!drawableFits(*width, *height))
        return false;
    // Framebuffer 0 is the window's own. Its back buffer is cleared black over the whole window,
    // and the areas the picture does not cover stay black.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, *width, *height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

bool GLDevice::drawableFits(int width, int height) const
{
    // With no known limits, any size fits.
    if (drawableLimitWidth <= 0 || drawableLimitHeight <= 0)
        return true;
    return width <= drawableLimitWidth && height <= drawableLimitHeight;
}

bool GLDevice::windowAway() const
{
    // Only a full-screen device is lost to minimising or lost focus; a windowed one keeps working.
    return !presentParameters.Windowed && (windowMinimised || windowUnfocused);
}

void GLDevice::onWindowEvent(const SDL_WindowEvent& event)
{
    SDL_Window* sdl = sdlWindow();
    // Events of any other window are ignored.
    if (!sdl || event.windowID != SDL_GetWindowID(sdl))
        return;
    switch (event.event)
    {
    case SDL_WINDOWEVENT_MINIMIZED: windowMinimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    // Restoring or maximising ends the minimised state.
    case SDL_WINDOWEVENT_MAXIMIZED: windowMinimised = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: windowUnfocused = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: windowUnfocused = false; break;
    default: break;
    }
}

void GLDevice::scriptLoss(int lostAnswers)
{
    // Sets up a loss at the next Present. After it, TestCooperativeLevel answers D3DERR_DEVICELOST
    // lostAnswers more times, with a negative count taken as 0, and then D3DERR_DEVICENOTRESET.
    // With 2 the answers are LOST, LOST, NOTRESET.
    scriptedLostAnswers = std::max(lostAnswers, 0);
    scriptedLossPending = true;
}

HRESULT GLDevice::Present(const RECT*, const RECT*, HWND, const RGNDATA*)
{
    // A lost or not-reset device presents nothing; only Reset brings it back to Working.
    if (cooperation != Cooperation::Working)
        return D3DERR_DEVICELOST;
    // A scripted loss, or a full-screen window that is minimised or unfocused, makes the device
    // lost at this Present, which draws nothing.
    if (scriptedLossPending || windowAway())
    {
        scriptedLossPending = false;
        cooperation = Cooperation::Lost;
        return D3DERR_DEVICELOST;
    }
    UINT width = backBuffer->width(), height = backBuffer->height();

    // Keep the frame (multisampling resolved) for the window and for reading back.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    // A same-size blit copies the back buffer into presentedTexture and turns a multisampled frame
    // into single samples on the way.
    backBuffer->attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, presentedFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    // The scissor test is turned off so the blit copies the whole frame; it is restored from the
    // table at the end.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    presentedOnce = true;
    platformMarkFrame("resolve");

    // Everything else is drawn into framebuffers of the device's own; the
    // window's own buffers are touched only here. A window resized from
    // outside beyond what the GL can draw into (an X window may be 32767
    // pixels square) would have the software rasterisers crash and the X
    // libraries abort on the swap's image. The drawable window stays within
    // the limit whatever the game's window does; without one, a window past
    // it is not touched (no clear, no swap) until it is back within it,
    // which the window layer sees to in a window. The frame is kept for
    // reading back either way.
    SDL_Window* sdl = sdlWindow();
    SDL_Window* target = glWindow();
    int windowWidth = 0, windowHeight = 0;
    // show stays false with no SDL window or with a drawable past the limit. The frame was still
    // resolved above, for reading back.
    bool show = sdl && clearWindow(sdl, &windowWidth, &windowHeight);
    // The GL may keep the window's buffers at their old size until the next
    // swap (Mesa's software drivers do), so the first frame after the window
    // took the screen or was resized would be cut and shifted. A black swap
    // first lets the buffers take the window's size.
    if (show && (windowWidth != swappedWidth || windowHeight != swappedHeight))
    {
        // The swapped size is recorded so the black swap happens once per size change. A 1280x720
        // window grown to 1920x1080 swaps once in black, then clears and draws at the new size.
        SDL_GL_SwapWindow(target);
        swappedWidth = windowWidth;
        swappedHeight = windowHeight;
        show = clearWindow(sdl, &windowWidth, &windowHeight);
    }
    if (show)
    {
        // The picture rectangle is the frame's letterboxed place in the window, and
        // lastPresentRect returns it.
        presentRect = platformPictureRect(windowWidth, windowHeight, (int)width, (int)height);
        drawFrameIntoWindow(presentRect.left, presentRect.top, presentRect.right - presentRect.left,
                            presentRect.bottom - presentRect.top, windowHeight);
        SDL_GL_SwapWindow(target);
    }
    // clearWindow and the present draw changed the colour mask, viewport, scissor test and
    // framebuffer. They are put back from the device's own state so the next frame draws as the
    // application set it.
    applyRenderState(D3DRS_COLORWRITEENABLE, renderStates[D3DRS_COLORWRITEENABLE]);
    applyViewport();
    applyRenderState(D3DRS_SCISSORTESTENABLE, renderStates[D3DRS_SCISSORTESTENABLE]);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    return D3D_OK;
}

HRESULT GLDevice::TestCooperativeLevel()
{
    switch (cooperation)
    {
    case Cooperation::Working:
        // A working full-screen device also becomes lost here when its window is away, without
        // waiting for Present.
        if (windowAway())
        {
            cooperation = Cooperation::Lost;
            return D3DERR_DEVICELOST;
        }
        return D3D_OK;
    case Cooperation::Lost:
        // A scripted loss answers DEVICELOST its set number of times, and a window-driven loss,
        // with a negative count, stays lost while the window is away. Then the device moves to
        // NotReset and the count returns to -1, the mark of no scripted loss.
        if (scriptedLostAnswers > 0)
        {
            --scriptedLostAnswers;
            return D3DERR_DEVICELOST;
        }
        if (scriptedLostAnswers < 0 && windowAway())
            return D3DERR_DEVICELOST;
        scriptedLostAnswers = -1;
        cooperation = Cooperation::NotReset;
        return D3DERR_DEVICENOTRESET;
    case Cooperation::NotReset:
    default:
        // NotReset answers DEVICENOTRESET until Reset succeeds.
        return D3DERR_DEVICENOTRESET;
    }
}

HRESULT GLDevice::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    if (!parameters)
        return D3DERR_INVALIDCALL;
    // A lost device cannot be reset: TestCooperativeLevel must first have reported DEVICENOTRESET.
    if (cooperation == Cooperation::Lost)
        return D3DERR_DEVICELOST;
    // Everything in the default pool must be gone before a reset, as in
    // Direct3D; a failed reset leaves the device waiting for another.
    if (defaultPoolObjectsHeld() > 0 ||
        (parameters->MultiSampleType != D3DMULTISAMPLE_NONE && !direct3d->multisampleSupported(parameters->MultiSampleType)))
    {
        cooperation = Cooperation::NotReset;
        return D3DERR_INVALIDCALL;
    }
    // The old back buffer, depth buffer and presented copy are freed before the new ones are made
    // at the new size.
    destroyBackBuffer();
    if (!createBackBuffer(*parameters))
    {
        cooperation = Cooperation::NotReset;
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    applySwapInterval(parameters->PresentationInterval);
    // Render and sampler states go back to their defaults and any open scene is ended; only then
    // is the device Working again.
    setDefaultState();
    inScene = false;
    cooperation = Cooperation::Working;
    return D3D_OK;
}

// ---- reading back ------------------------------------------------------------------------------

bool GLDevice::readSurface(GLSurface* surface, std::vector<uint8_t>& pixels, UINT* width, UINT* height)
{
    // A null surface reads the back buffer. Depth surfaces and other devices' surfaces are
    // refused.
    GLSurface* source = surface ? surface : backBuffer;
    if (!source || source->owner() != this || glFormatOf(source->format()).depth)
        return false;
    UINT w = source->width(), h = source->height();
    GLuint resolveFramebuffer = 0, resolveRenderbuffer = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    source->attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glDisable(GL_SCISSOR_TEST);
    // glReadPixels cannot read a multisampled buffer, so the source is first resolved into a
    // temporary single-sampled RGBA8 renderbuffer, which is deleted after the read.
    if (source->samples() > 0)
    {
        glGenRenderbuffers(1, &resolveRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenFramebuffers(1, &resolveFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRenderbuffer);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    pixels.assign((size_t)w * h * 4, 0);
    // Rows are packed with no padding at 4 bytes a pixel, matching the vector's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLFormat format = glFormatOf(source->format());
    // Float targets are read as floats, and only the first channel is kept: each pixel becomes a
    // grey clamped to 0..1 and rounded, so 0.5 gives 128, with alpha 255.
    if (format.type == GL_FLOAT || format.type == GL_HALF_FLOAT)
    {
        std::vector<float> values((size_t)w * h * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_FLOAT, values.data());
        for (size_t i = 0; i < (size_t)w * h; ++i)
        {
            float v = std::min(std::max(values[i * 4], 0.0f), 1.0f);
            uint8_t byte = (uint8_t)(v * 255.0f + 0.5f);
            pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = byte;
            pixels[i * 4 + 3] = 255;
        }
    }
    else
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL returns the bottom row first; the flip gives top-down rows.
    flipRows(pixels, w, h);
    if (resolveFramebuffer)
    {
        glDeleteFramebuffers(1, &resolveFramebuffer);
        glDeleteRenderbuffers(1, &resolveRenderbuffer);
    }
    // The scissor test and the device's draw framebuffer are restored.
    applyRenderState(D3DRS_SCISSORTESTENABLE, renderStates[D3DRS_SCISSORTESTENABLE]);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    if (width)
        *width = w;
    if (height)
        *height = h;
    return true;
}

bool GLDevice::readPresented(std::vector<uint8_t>& pixels, UINT* width, UINT* height)
{
    // There is nothing to read before the first Present after creation or a Reset.
    if (!presentedOnce || !backBuffer)
        return false;
    UINT w = backBuffer->width(), h = backBuffer->height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, presentedFramebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    pixels.assign((size_t)w * h * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The presented copy is single-sampled RGBA8, so it reads straight out with no resolve.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    flipRows(pixels, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    if (width)
        *width = w;
    if (height)
        *height = h;
    return true;
}

bool GLDevice::lastPresentRect(RECT* rect) const
{
    // Gives the picture rectangle kept by the most recent Present that drew into the window.
    if (!presentedOnce || !rect)
        return false;
    *rect = presentRect;
    return true;
}

// ---- test hooks ------------------------------------------------------------------------------------

void d3d9ScriptDeviceLoss(IDirect3DDevice9* device, int lostAnswers)
{
    // Each hook does nothing, or answers false or 0, for a device this layer did not make.
    if (GLDevice* glDevice = dynamic_cast<GLDevice*>(device))
        glDevice->scriptLoss(lostAnswers);
}

int d3d9DefaultPoolObjects(IDirect3DDevice9* device)
{
    GLDevice* glDevice = dynamic_cast<GLDevice*>(device);
    return glDevice ? glDevice->defaultPoolObjectsHeld() : 0;
}

bool d3d9ReadPresentedFrame(IDirect3DDevice9* device, std::vector<uint8_t>& pixels, UINT* width, UINT* height)
{
    GLDevice* glDevice = dynamic_cast<GLDevice*>(device);
    return glDevice && glDevice->readPresented(pixels, width, height);
}

bool d3d9ReadRenderTarget(IDirect3DDevice9* device, IDirect3DSurface9* surface, std::vector<uint8_t>& pixels,
                          UINT* width, UINT* height)
{
    GLDevice* glDevice = dynamic_cast<GLDevice*>(device);
    GLSurface* glSurface = dynamic_cast<GLSurface*>(surface);
    // A null surface reads the back buffer; a surface from elsewhere is refused.
    if (!glDevice || (surface && !glSurface))
        return false;
    return glDevice->readSurface(glSurface, pixels, width, height);
}

bool d3d9LastPresentRect(IDirect3DDevice9* device, RECT* rect)
{
    GLDevice* glDevice = dynamic_cast<GLDevice*>(device);
    return glDevice && glDevice->lastPresentRect(rect);
}
