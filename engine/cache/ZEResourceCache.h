// ZEResourceCache: loads each texture, effect, model, sound and music file of
// the data tree once, by bare file name, and keeps it for the whole run; every
// later request of the same name gets the same result, a failed load included
// (remembered as empty and not tried again, except that a device reset tries
// every texture again). Owned by the application object, created after the
// device and the sound system; everything in it is kept until its owner
// gives it back with releaseAll, before the device goes. Paths
// are root + kind folder + name, e.g. "./resources/textures/gui.png".
#pragma once

#include <map>
#include <string>

#include "engine/cache/ZESoundHandle.h"
#include "engine/cache/ZETextureHandle.h"
#include "engine/mesh/ZEModel.h"

struct IDirect3DDevice9;
struct ID3DXEffect;
class ZESoundSystem;

class ZEResourceCache
{
public:
    std::map<std::wstring, ZETextureHandle*> textures; // cells, one per name
    std::map<std::wstring, ID3DXEffect*> effects;      // null for a failed load
    std::map<std::wstring, ZEModel*> models;           // null for a failed load
    std::map<std::wstring, ZESoundHandle*> sounds;     // WAV; null for a failed load
    std::map<std::wstring, ZESoundHandle*> music;      // Ogg Vorbis; null for a failed load
    std::wstring root;                                 // with its trailing slash ("./resources/")
    IDirect3DDevice9* device;                          // not owned
    ZESoundSystem* soundSystem;                        // not owned

    ZEResourceCache(const std::wstring& root, IDirect3DDevice9* device, ZESoundSystem* soundSystem);
    ZEResourceCache(const ZEResourceCache&) = delete;
    ZEResourceCache& operator=(const ZEResourceCache&) = delete;

    // Never null: a texture that failed to load gives a cell holding null.
    ZETextureHandle* getTexture(const std::wstring& name);
    ID3DXEffect* getEffect(const std::wstring& name);
    ZEModel* getModel(const std::wstring& name);
    ZESoundHandle* getSound(const std::wstring& name);
    ZESoundHandle* getMusic(const std::wstring& name);

    // The loaders behind the getters; no caching of their own.
    IDirect3DTexture9* loadTexture(const std::wstring& name);
    // Logs the compiler's error text when there is one.
    ID3DXEffect* loadEffect(const std::wstring& name);
    // Where loadEffect reads the effect of that name: root + "effects/" + name.
    std::wstring effectPath(const std::wstring& name) const;
    ZEModel* loadModel(const std::wstring& name);
    ZESoundHandle* loadSound(const std::wstring& name);
    ZESoundHandle* loadMusic(const std::wstring& name);

    // Device reset, called by the renderer in this order: the three releases
    // (and effectsLost) before the device is reset, the three reloads after.
    // Handles and model objects stay; only what they hold changes.
    void releaseTextures();
    void releaseModels();
    void effectsLost();
    void reloadTextures();
    void reloadModels();
    void effectsReset();

    // Gives back everything the cache holds and forgets every name: textures
    // and effects are released, models emptied and deleted, texture cells and
    // sound and music handles deleted (the sound system's buffers stay its
    // own). Every handle and model handed out dies with it. Call it before the
    // device and the sound system go; the cache may load again afterwards.
    void releaseAll();
};
