// ZERenderer: the engine's one renderer. Owns the Direct3D object and the
// 1024 x 768 device it creates after a fixed series of checks (on the whole
// screen, or in a window when `windowed` says so),
// and draws one frame per call: the scene and the current screen's two 2D
// passes, then the presentation; it counts frames per second and brings a
// lost device back by releasing and reloading what lives in video memory.
// Created by the application object's constructor, finished by createDevice
// and init at start-up, destroyed by the application object's teardown. The
// game writes several fields directly (camera, current screen, cursor, shadow
// mode, shadow map, shader-model-3.0 flag, scene list).
#pragma once

#include "platform/D3D9.h"
#include "platform/Win32.h"

#include <cstdint>
#include <string>
#include <vector>

class ZECamera;
class ZEEffect;
class ZEFont;
class ZEResourceCache;
class ZEScreen;
class ZESceneObject;
class ZEShadowMap;
struct ID3DXSprite;
struct ZEImage;
struct ZETextureHandle;

class ZERenderer
{
public:
    std::vector<ZESceneObject*> sceneObjects; // drawn every frame in this order; not owned
    IDirect3DDevice9* device;                 // owned; null until createDevice succeeds
    ZEResourceCache* resources;               // set by the application before init
    ZECamera* camera;                         // set by the match screen; not owned
    ZEShadowMap* shadowMap;                   // owned; null when there is none
    float cursorX;                            // game cursor, 0..1024 pixels
    float cursorY;                            // game cursor, 0..768 pixels
    int fps;                                  // frames of the last completed second
    bool shaderModel3;                        // vertex and pixel shaders 3.0 (and, later, a shadow map)
    ZETextureHandle* pointerTexture;          // "mousepointer.png"
    ZEEffect* effect;                         // the main effect, made by init
    IDirect3D9* direct3d;                     // owned
    int shadowMode;                           // 0 shadows off, 1 on (only while a shadow map exists)
    ZEScreen* currentScreen;                  // updated and drawn; not owned
    ID3DXSprite* sprite;                      // all 2D drawing
    IDirect3DSurface9* savedRenderTarget;     // back buffer, held only during the shadow pass
    IDirect3DSurface9* savedDepthSurface;     // its depth surface, likewise
    bool deviceLost;                          // from a lost Present until the reset
    bool windowed = false;                    // the picture in a window rather than on the whole screen
    bool displaySwitchPending = false;        // switchDisplayMode asked; the next render resets the device
    bool waitForVerticalBlank = false;        // presents wait for the display's refresh; set before createDevice

    // The frames-per-second count, shared by the whole program.
    static uint32_t fpsSecondStart; // ms when the counting second began
    static int fpsLastCount;        // frames of the last completed second
    static int fpsRunningCount;     // frames begun in the current second

    ZERenderer();
    // Destroys the shadow map, then releases the device and the Direct3D
    // object when they exist (a failed start-up leaves them null).
    ~ZERenderer();
    ZERenderer(const ZERenderer&) = delete;
    ZERenderer& operator=(const ZERenderer&) = delete;

    // Creates the Direct3D object and the device (full screen, or in the
    // window when `windowed` is set) on the window
    // after the checks; each failure is logged, shown in a message box titled
    // "Error", and answered with false.
    bool createDevice(HWND window);
    // The present parameters of the device (asks for 4x multisampling each time).
    void fillPresentParameters(D3DPRESENT_PARAMETERS* parameters);
    // Adapter 0 lists 1024 x 768 in D3DFMT_X8R8G8B8, at any refresh rate.
    bool hasRequiredMode();
    // Writes the adapter's D3DFMT_X8R8G8B8 modes to the error log.
    void logDisplayModes();
    // Appends " Current display mode: " and the adapter's current mode.
    void currentModeText(std::string& message);

    // Second start-up stage, after createDevice and once `resources` is set:
    // the sprite (initSprite), then the main effect, the projection and the
    // pointer texture (loadEffect). False when the main effect could not be
    // loaded (the pointer is then not asked for).
    bool init(HWND window);
    // The sprite alone: all a screen of pictures and words draws with.
    void initSprite();
    // The main effect, the projection for the window's shape and the pointer
    // texture; false when the main effect could not be loaded (the pointer
    // is then not asked for).
    bool loadEffect(HWND window);
    // One frame; nothing is drawn while the device is lost.
    void render();
    // After the scene: the objects flagged seenThroughCover drawn again
    // with the main effect's seen-through technique, only where something
    // nearer hides them. Called only by render.
    void drawSeenThrough();
    // Brings a lost device back; called only by render.
    void resetDevice();
    // Asks for the other display mode (a window or the whole screen). The
    // next render takes the device through the steps of a lost device and
    // resets it in that mode: the current screen hears of the loss and the
    // restoration, and every texture, model and effect comes back.
    void switchDisplayMode();
    // What a lost device means for the frame's users: the sprite lets go of
    // its device objects, the current screen hears of it, and render waits
    // for the device to be reset.
    void loseDevice();
    // Lets go of the back buffer and its depth surface held across the
    // shadow pass, where they are held.
    void releaseSavedTargets();
    // Takes the objects flagged pendingRemoval out of the scene list, in
    // order, clearing their flags; they are not destroyed.
    void purgeObjects();

    // Whether this frame is drawn with shadows: the mode is on and a shadow
    // map exists whose texture, surface and depth surface all exist (a map
    // that could not be made again after a device reset turns shadows off).
    // The shadow pass, the main effect's shadow values and its choice of the
    // shadowed techniques all ask this one question.
    bool shadowsOn() const;

    // 2D drawing through the sprite, only while a sprite pass is open (from a
    // screen's render with pass 2 or 3). Positions are integer pixels of the
    // 1024 x 768 screen, top left (0, 0); colours are ARGB values that
    // multiply the texture, alpha included. A null handle, or one whose
    // texture failed to load, draws nothing.
    //
    // The whole texture at (x, y), unchanged.
    void drawTexture(ZETextureHandle* texture, int x, int y);
    // The source rectangle (srcLeft, srcTop, width, height) at (x, y), unchanged.
    void drawTextureRect(ZETextureHandle* texture, int srcLeft, int srcTop, int width, int height, int x, int y);
    // The image's rectangle at (x, y) in the colour.
    void drawImage(const ZEImage& image, int x, int y, D3DCOLOR color);
    // The source rectangle scaled onto the destination rectangle, through the
    // sprite transform, which is the identity again afterwards.
    void drawStretched(ZETextureHandle* texture, int srcLeft, int srcTop, int srcWidth, int srcHeight, int dstX,
                       int dstY, int dstWidth, int dstHeight, D3DCOLOR color);
    // One line of text with its top-left corner at (x, y); each character
    // advances by its glyph width (the space width for a blank) plus spacing.
    void drawText(ZEFont& font, int x, int y, const std::string& text, D3DCOLOR color);
    // As drawText, in the highlight colour between "[" and "]"; the brackets
    // are neither drawn nor advance, and do not nest.
    void drawMarkedText(ZEFont& font, int x, int y, const std::string& text, D3DCOLOR color, D3DCOLOR highlight);
    // Marked text broken into words and laid out in lines lineHeight apart:
    // line i wraps before a word that brings it to lineWidths[i] pixels or
    // more (lines past the list's end never wrap); a line break in the text
    // starts a new line. Every line starts in the normal colour.
    void drawWrappedText(const std::string& text, ZEFont& font, int x, int y, D3DCOLOR color, D3DCOLOR highlight,
                         const std::vector<int>& lineWidths);
};

// "width: W height: H format: F refreshRate: R", the format as its number.
std::string displayModeText(const D3DDISPLAYMODE& mode);
// " (HRESULT=" + the result's name, or its signed decimal value, + ")".
std::string hresultText(HRESULT result);
// Logs the message and shows it in a box titled "Error" without an owner.
void showError(const std::string& message);
