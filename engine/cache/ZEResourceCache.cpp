/*
 * Five getters share findOrLoad, which looks a name up in its map and, on a miss, calls the
 * matching loader once and stores what it returns, null included. The loaders build the path from
 * root and a kind folder and log each failure on one line through logLoadFailure. A texture is
 * reached through a heap cell, and a model through its own object, so that a device reset can swap
 * what they hold: releaseTextures, releaseModels and effectsLost come before the reset, and
 * reloadTextures, reloadModels and effectsReset refill the same objects after it. releaseAll
 * releases and deletes what the maps hold and empties them.
 */
#include "engine/cache/ZEResourceCache.h"

#include "engine/audio/ZESoundSystem.h"
#include "engine/mesh/ZEMeshLoader.h"
#include "engine/util/ZEError.h"
#include "engine/util/ZEFileProblem.h"
#include "engine/util/ZEString.h"
#include "platform/D3DX9Effect.h"
#include "platform/D3DX9Texture.h"

namespace
{
// One line per file that did not load: its path as the game looked for it
// and why.
void logLoadFailure(const std::wstring& path, const std::string& reason)
{
    logError("Could not load " + narrow(path) + ": " + reason);
}

// The value kept under name, or what load gives for it, kept from now on
// whatever it is: a failed load is remembered, not tried again.
template <typename Value, typename Load>
Value findOrLoad(std::map<std::wstring, Value>& kept, const std::wstring& name, Load load)
{
    // find comes first because a stored null is a remembered failure and must still count as
    // found; testing the stored value could not tell it from a name never asked for.
    auto found = kept.find(name);
    if (found != kept.end())
        return found->second;
    // Stored even when null, so the next request for this name takes the branch above and never
    // calls load again.
    return kept[name] = load();
}
}

ZEResourceCache::ZEResourceCache(const std::wstring& root, IDirect3DDevice9* device, ZESoundSystem* soundSystem)
    : root(root), device(device), soundSystem(soundSystem)
{
}

ZETextureHandle* ZEResourceCache::getTexture(const std::wstring& name)
{
    // The cell is allocated even when loadTexture fails, so every name has a cell whose address
    // can be handed out at once and refilled later by reloadTextures.
    return findOrLoad(textures, name, [&] {
        ZETextureHandle* cell = new ZETextureHandle;
        cell->texture = loadTexture(name);
        return cell;
    });
}

ID3DXEffect* ZEResourceCache::getEffect(const std::wstring& name)
{
    return findOrLoad(effects, name, [&] { return loadEffect(name); });
}

ZEModel* ZEResourceCache::getModel(const std::wstring& name)
{
    return findOrLoad(models, name, [&] { return loadModel(name); });
}

ZESoundHandle* ZEResourceCache::getSound(const std::wstring& name)
{
    return findOrLoad(sounds, name, [&] { return loadSound(name); });
}

ZESoundHandle* ZEResourceCache::getMusic(const std::wstring& name)
{
    return findOrLoad(music, name, [&] { return loadMusic(name); });
}

IDirect3DTexture9* ZEResourceCache::loadTexture(const std::wstring& name)
{
    IDirect3DTexture9* texture = nullptr;
    std::wstring path = root + L"textures/" + name;
    HRESULT result = D3DXCreateTextureFromFileW(device, path.c_str(), &texture);
    if (result != D3D_OK)
    {
        // A failed call may still have set texture, so it is released here rather than kept or
        // leaked.
        if (texture != nullptr)
            texture->Release();
        // A reason from whyUnreadable comes first; only when it gives none does the result code
        // choose between the two fixed texts.
        std::string reason = whyUnreadable(narrow(path));
        if (reason.empty())
            reason = result == D3DERR_NOTAVAILABLE ? "not a readable PNG image" : "the texture could not be made";
        logLoadFailure(path, reason);
        return nullptr;
    }
    return texture;
}

std::wstring ZEResourceCache::effectPath(const std::wstring& name) const
{
    return root + L"effects/" + name;
}

ID3DXEffect* ZEResourceCache::loadEffect(const std::wstring& name)
{
    ID3DXEffect* effect = nullptr;
    ID3DXBuffer* errors = nullptr;
    std::wstring path = effectPath(name);
    // No macros, include handler, flags or effect pool; the compiler's messages come back in
    // errors.
    HRESULT result = D3DXCreateEffectFromFileW(device, path.c_str(), nullptr, nullptr, 0, nullptr, &effect, &errors);
    std::string reason;
    if (FAILED(result) && errors != nullptr)
    {
        // The compiler writes one message per line; the log keeps to one
        // line per failure.
        reason = static_cast<const char*>(errors->GetBufferPointer());
        for (char& c : reason)
            if (c == '\n')
                c = ' ';
    }
    // errors is released whether the call failed or not, and before the early return below, so the
    // buffer never leaks.
    if (errors != nullptr)
        errors->Release();
    if (result != D3D_OK)
    {
        if (effect != nullptr)
            effect->Release();
        // The reason is chosen in this order: the compiler's text, then whyUnreadable's, then the
        // fixed text.
        if (reason.empty())
            reason = whyUnreadable(narrow(path));
        logLoadFailure(path, reason.empty() ? "the effect could not be made" : reason);
        return nullptr;
    }
    return effect;
}

ZEModel* ZEResourceCache::loadModel(const std::wstring& name)
{
    // A fresh loader on the stack for each model, bound to the cache's device.
    ZEMeshLoader loader(device);
    return loader.loadModel(root + L"models/" + name);
}

ZESoundHandle* ZEResourceCache::loadSound(const std::wstring& name)
{
    // Whatever the sound system returns, null included, is what getSound stores for this name.
    return soundSystem->loadWav(root + L"sounds/" + name);
}

ZESoundHandle* ZEResourceCache::loadMusic(const std::wstring& name)
{
    return soundSystem->loadOgg(root + L"precalc/" + name);
}

void ZEResourceCache::releaseTextures()
{
    for (auto& entry : textures)
    {
        // The cell is set to null so that drawing during the reset sees no texture and
        // reloadTextures does not release it a second time.
        if (entry.second->texture != nullptr)
        {
            entry.second->texture->Release();
            entry.second->texture = nullptr;
        }
    }
}

void ZEResourceCache::releaseModels()
{
    for (auto& entry : models)
        if (entry.second != nullptr)
            releaseModel(entry.second);
}

void ZEResourceCache::effectsLost()
{
    // D3DX effects need OnLostDevice before the device is reset and OnResetDevice after it; failed
    // names hold null and are skipped.
    for (auto& entry : effects)
        if (entry.second != nullptr)
            entry.second->OnLostDevice();
}

void ZEResourceCache::reloadTextures()
{
    for (auto& entry : textures)
    {
        // A cell that still holds a texture (a reset without the release
        // before it) lets go of it rather than leak it.
        if (entry.second->texture != nullptr)
            entry.second->texture->Release();
        // Every name is loaded again here, a failed one included, and a new failure is logged
        // again; the cell keeps its address.
        entry.second->texture = loadTexture(entry.first);
    }
}

void ZEResourceCache::reloadModels()
{
    for (auto& entry : models)
    {
        if (entry.second == nullptr)
            continue;
        // Same model object, so every scene object built on it stays valid.
        releaseModel(entry.second);
        ZEMeshLoader loader(device);
        // load fills the existing model object instead of returning a new one, so the pointer
        // stored under this name stays the same.
        loader.load(root + L"models/" + entry.first, entry.second);
    }
}

void ZEResourceCache::effectsReset()
{
    for (auto& entry : effects)
        if (entry.second != nullptr)
            entry.second->OnResetDevice();
}

void ZEResourceCache::releaseAll()
{
    // The textures are released through their cells before the cells themselves are deleted below.
    releaseTextures();
    for (auto& entry : textures)
        delete entry.second;
    textures.clear();
    for (auto& entry : effects)
        if (entry.second != nullptr)
            entry.second->Release();
    effects.clear();
    for (auto& entry : models)
    {
        // The model's contents are given back before the object is deleted; a null entry skips
        // both, since deleting null does nothing.
        if (entry.second != nullptr)
            releaseModel(entry.second);
        delete entry.second;
    }
    models.clear();
    // Sounds and music are both held as ZESoundHandle*, so one loop over pointers to the two maps
    // deletes their handles and empties both.
    for (auto* kind : {&sounds, &music})
    {
        for (auto& entry : *kind)
            delete entry.second;
        kind->clear();
    }
}
