// D3D9Objects: the classes behind our Direct3D 9 interfaces (the runtime, the
// device and its resources) on OpenGL 3.3 core. Private to the Direct3D part
// of the platform layer (D3D9*.cpp); everyone else sees the interfaces of
// D3D9.h and the helpers of D3D9Internal.h.
//
// Lifetime: every object counts its references and deletes itself at zero.
// A resource knows its device while both live; a device that goes first
// orphans its remaining resources, which then only free their memory. The
// device's bindings (render target, textures, buffers, declaration) hold no
// references, as Direct3D's internal ones do not count: a resource that dies
// while bound is unbound first.
#pragma once

#include "platform/D3D9Internal.h"
#include "platform/RefCounted.h"

#include <SDL.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class GLDevice;
class GLTexture;

// What the GL context offers, asked once per process by a probe context.
struct GLCapabilities
{
    bool available = false; // a GL 3.3 core context could be made
    int maxTextureSize = 0;
    int maxRenderbufferSize = 0;
    int maxViewportWidth = 0;  // GL_MAX_VIEWPORT_DIMS
    int maxViewportHeight = 0;
    int maxSamples = 0;
    bool clipControl = false;
    std::string renderer; // GL_RENDERER: who draws (a GPU's driver or a software rasteriser)
};
const GLCapabilities& glCapabilities();
// The context the probe made, once (null after that, or when there is none):
// a device makes it current on its window instead of making its own, then
// drops the probe's hidden window.
SDL_GLContext takeProbeContext();
void dropProbeWindow();

// Whether a GL_RENDERER names one of Mesa's software rasterisers (llvmpipe,
// softpipe, swrast), which draw on the CPU.
bool glRendererIsSoftware(const std::string& renderer);

// Sets SDL's GL attributes for the contexts the layer makes: 3.3 core. The
// window's own buffers are not used for drawing (the back buffer is an
// offscreen framebuffer), so their format is left as the window has it.
void setContextAttributes();

// GL description of a Direct3D format; internalFormat 0 when unsupported.
struct GLFormat
{
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    GLint swizzle[4];
    int bytesPerPixel;
    bool depth;
};
GLFormat glFormatOf(D3DFORMAT format);

// The part every device-made object shares: its device, pool and whether it
// is one of the device's own surfaces (back buffer, automatic depth buffer).
class ResourceLink
{
public:
    GLDevice* device = nullptr; // null once the device is gone
    D3DPOOL pool = D3DPOOL_DEFAULT;
    bool implicit = false;

    virtual ~ResourceLink() = default;
    // Deletes the GL objects while the context still exists.
    virtual void releaseGL() = 0;
    // Whether the application still holds this default-pool object.
    virtual bool heldByApplication() const = 0;
};

// ---- surfaces -----------------------------------------------------------

class GLSurface : public IDirect3DSurface9
{
public:
    virtual UINT width() const = 0;
    virtual UINT height() const = 0;
    virtual D3DFORMAT format() const = 0;
    virtual int samples() const = 0;
    // Attaches the surface to the bound draw or read framebuffer.
    virtual void attach(GLenum target, GLenum attachment) = 0;
    virtual GLDevice* owner() const = 0;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
};

// A level of a texture: shares the texture's reference count.
class TextureLevelSurface : public GLSurface
{
public:
    TextureLevelSurface(GLTexture* texture, UINT level) : texture(texture), level(level) {}
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;
    UINT width() const override;
    UINT height() const override;
    D3DFORMAT format() const override;
    int samples() const override { return 0; }
    void attach(GLenum target, GLenum attachment) override;
    GLDevice* owner() const override;

    GLTexture* texture;
    UINT level;
};

// A surface of its own: a GL renderbuffer (render target or depth buffer).
class RenderbufferSurface : public RefCounted<GLSurface>, public ResourceLink
{
public:
    RenderbufferSurface(GLDevice* device, UINT width, UINT height, D3DFORMAT format, int samples, DWORD usage);
    ~RenderbufferSurface() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT*, const RECT*, DWORD) override { return D3DERR_INVALIDCALL; }
    HRESULT UnlockRect() override { return D3DERR_INVALIDCALL; }
    UINT width() const override { return surfaceWidth; }
    UINT height() const override { return surfaceHeight; }
    D3DFORMAT format() const override { return surfaceFormat; }
    int samples() const override { return sampleCount; }
    void attach(GLenum target, GLenum attachment) override;
    GLDevice* owner() const override { return device; }
    void releaseGL() override;
    bool heldByApplication() const override { return implicit ? referenceCount() > 1 : true; }

    GLuint renderbuffer = 0;
    UINT surfaceWidth, surfaceHeight;
    D3DFORMAT surfaceFormat;
    int sampleCount;
    DWORD usage;
};

// ---- textures -----------------------------------------------------------

class GLTexture : public RefCounted<IDirect3DTexture9>, public ResourceLink
{
public:
    // pixels, when given and of the first level's size, become that level's
    // memory (taken over, not copied) and the GL texture's first content.
    GLTexture(GLDevice* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
              std::vector<uint8_t>* pixels = nullptr);
    ~GLTexture() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() override { return levelCount; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    void releaseGL() override;
    bool heldByApplication() const override { return true; }

    UINT levelWidth(UINT level) const;
    UINT levelHeight(UINT level) const;

    GLuint texture = 0;
    UINT width, height, levelCount;
    DWORD usage;
    D3DFORMAT format;
    GLFormat glFormat;
    std::vector<std::vector<uint8_t>> levelData; // lockable pools keep their texels here
    std::vector<bool> locked;
    std::vector<TextureLevelSurface*> surfaces;
    bool levelsWrittenByHand = false; // a level above 0 was locked: no generated mipmaps
};

// ---- buffers and declarations ---------------------------------------------

class BufferData : public ResourceLink
{
public:
    void create(GLDevice* device, GLenum target, UINT length, DWORD usage, D3DPOOL pool);
    HRESULT lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT unlock(GLenum target);
    void releaseGL() override;
    bool heldByApplication() const override { return true; }

    GLuint buffer = 0;
    UINT length = 0;
    DWORD usage = 0;
    std::vector<uint8_t> data; // what Lock hands out; Unlock uploads the locked range
    bool isLocked = false;
    UINT lockOffset = 0, lockSize = 0;
};

class GLVertexBuffer : public RefCounted<IDirect3DVertexBuffer9>, public BufferData
{
public:
    GLVertexBuffer(GLDevice* device, UINT length, DWORD usage, D3DPOOL pool);
    ~GLVertexBuffer() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;
};

class GLIndexBuffer : public RefCounted<IDirect3DIndexBuffer9>, public BufferData
{
public:
    GLIndexBuffer(GLDevice* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    ~GLIndexBuffer() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;

    D3DFORMAT format;
};

class GLVertexDeclaration : public RefCounted<IDirect3DVertexDeclaration9>, public ResourceLink
{
public:
    GLVertexDeclaration(GLDevice* device, std::vector<D3DVERTEXELEMENT9> elements);
    ~GLVertexDeclaration() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) override;
    void releaseGL() override {}
    bool heldByApplication() const override { return false; } // not pooled: survives a reset

    std::vector<D3DVERTEXELEMENT9> elements; // without the closing D3DDECL_END
};

// ---- the runtime ----------------------------------------------------------

class GLDirect3D : public RefCounted<IDirect3D9>
{
public:
    UINT GetAdapterCount() override { return 1; }
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
    UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
    HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode) override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) override;
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                            BOOL windowed) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSampleType, DWORD* qualityLevels) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override;

    // Whether the back buffer may be multisampled this many times.
    bool multisampleSupported(D3DMULTISAMPLE_TYPE type) const;
    // The display's modes in D3DFMT_X8R8G8B8, one per size and refresh rate.
    std::vector<D3DDISPLAYMODE> displayModes() const;
};

// ---- the device -----------------------------------------------------------

constexpr int DEVICE_SAMPLERS = 16;
constexpr int DEVICE_RENDER_STATES = 256;
constexpr int DEVICE_SAMPLER_STATES = 14;

class GLDevice : public RefCounted<IDirect3DDevice9>
{
public:
    GLDevice(GLDirect3D* direct3d, HWND window);
    ~GLDevice() override;

    // Makes the context and the back buffer; false (with the result to answer)
    // when it cannot.
    HRESULT create(const D3DPRESENT_PARAMETERS& parameters);

    HRESULT GetDirect3D(IDirect3D9** direct3d) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                    const RGNDATA* dirtyRegion) override;
    HRESULT GetBackBuffer(UINT swapChain, UINT index, DWORD type, IDirect3DSurface9** surface) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void** sharedHandle) override;
    // CreateTexture for one managed level that takes over pixels (see GLTexture).
    HRESULT createTextureWith(UINT width, UINT height, D3DFORMAT format, std::vector<uint8_t>& pixels,
                              IDirect3DTexture9** texture);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                               void** sharedHandle) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void** sharedHandle) override;
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                               DWORD multisampleQuality, BOOL lockable, IDirect3DSurface9** surface,
                               void** sharedHandle) override;
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      DWORD multisampleQuality, BOOL discard, IDirect3DSurface9** surface,
                                      void** sharedHandle) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override;
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetScissorRect(const RECT* rect) override;
    HRESULT GetScissorRect(RECT* rect) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* indices) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex, UINT numVertices,
                                 UINT startIndex, UINT primitiveCount) override;

    // Resource bookkeeping.
    void addResource(ResourceLink* resource) { resources.insert(resource); }
    void removeResource(ResourceLink* resource);
    void forgetTexture(GLTexture* texture);
    void forgetSurface(GLSurface* surface);
    void forgetVertexBuffer(GLVertexBuffer* buffer);
    void forgetIndexBuffer(GLIndexBuffer* buffer);
    void forgetDeclaration(GLVertexDeclaration* declaration);
    int defaultPoolObjectsHeld() const;

    // Window events (focus, minimising) reach the device through this.
    void onWindowEvent(const SDL_WindowEvent& event);
    void scriptLoss(int lostAnswers);

    bool readSurface(GLSurface* surface, std::vector<uint8_t>& pixels, UINT* width, UINT* height);
    bool readPresented(std::vector<uint8_t>& pixels, UINT* width, UINT* height);
    bool lastPresentRect(RECT* rect) const;

    // Render states for the state blocks of effects.
    DWORD renderStates[DEVICE_RENDER_STATES];
    DWORD samplerStates[DEVICE_SAMPLERS][DEVICE_SAMPLER_STATES];

private:
    enum class Cooperation
    {
        Working,
        Lost,
        NotReset,
    };

    bool createBackBuffer(const D3DPRESENT_PARAMETERS& parameters);
    void destroyBackBuffer();
    void setDefaultState();
    void applyRenderState(D3DRENDERSTATETYPE state, DWORD value);
    void applySamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
    void applyViewport();
    void bindTargetFramebuffer();
    bool prepareGeometry();
    bool windowAway() const;
    bool drawableFits(int width, int height) const;
    HRESULT makeTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        std::vector<uint8_t>* pixels, IDirect3DTexture9** texture);
    bool clearWindow(SDL_Window* sdl, int* width, int* height);
    void createPresentProgram();
    void drawFrameIntoWindow(int x, int y, int frameWidth, int frameHeight, int windowHeight);
    SDL_Window* sdlWindow() const;
    // The window the GL draws into: the game's window's drawable window
    // (platformMakeDrawableWindow), else the game's window itself.
    SDL_Window* glWindow() const;
    // Sizes the drawable window to the game's window within the largest
    // size the window may take, and tells that size.
    void fitDrawableWindow(SDL_Window* drawable, int* width, int* height);

    GLDirect3D* direct3d;
    HWND window;
    SDL_GLContext context = nullptr;
    D3DPRESENT_PARAMETERS presentParameters{};
    std::set<ResourceLink*> resources;

    // Back buffer: the frame is drawn into backBuffer (multisampled or not)
    // with automaticDepth; Present copies it into `presented` and scales that
    // into the window.
    RenderbufferSurface* backBuffer = nullptr;
    RenderbufferSurface* automaticDepth = nullptr;
    GLuint presentedFramebuffer = 0;
    GLuint presentedTexture = 0; // the last presented frame, drawn into the window and read back
    GLuint presentProgram = 0;   // draws it into the window (0: a blit does)
    GLuint presentArray = 0;
    GLuint presentSampler = 0;
    bool presentedOnce = false;
    RECT presentRect{};
    // The window's drawable size when its GL buffers were last sized (at the
    // context's creation, then at each swap), in pixels.
    int swappedWidth = 0;
    int swappedHeight = 0;
    // The largest drawable the GL can draw into and swap, in pixels (its
    // renderbuffer, viewport and texture limits); a window beyond it is not
    // drawn into.
    int drawableLimitWidth = 0;
    int drawableLimitHeight = 0;
    GLuint drawFramebuffer = 0; // render target and depth of the moment
    GLuint readFramebuffer = 0; // read-back and blits
    bool framebufferDirty = true;

    GLSurface* currentTarget = nullptr;
    GLSurface* currentDepth = nullptr;
    D3DVIEWPORT9 viewport{};
    RECT scissor{};
    GLuint samplers[DEVICE_SAMPLERS] = {};
    IDirect3DBaseTexture9* textures[DEVICE_SAMPLERS] = {};

    GLuint vertexArray = 0;
    GLVertexDeclaration* declaration = nullptr;
    GLVertexBuffer* streamBuffer = nullptr;
    UINT streamOffset = 0, streamStride = 0;
    GLIndexBuffer* indexBuffer = nullptr;
    bool geometryDirty = true;
    int enabledAttributes = 0; // bit per location

    bool inScene = false;
    Cooperation cooperation = Cooperation::Working;
    bool windowMinimised = false;
    bool windowUnfocused = false;
    bool scriptedLossPending = false; // the next Present loses the device
    int scriptedLostAnswers = -1; // >= 0 while a scripted loss runs
};
