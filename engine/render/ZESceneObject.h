// ZESceneObject: a model of the resource cache placed in the scene by a world
// matrix, with one material per mesh name. Owned by the game (the table
// presentation), which writes `world` and the materials; drawn while it is in
// the renderer's scene list. The object owns its materials and never the
// model. A null model (one that failed to load) has no meshes and no
// materials and draws nothing.
#pragma once

#include <map>
#include <string>

#include "engine/mesh/ZEModel.h"
#include "engine/render/ZEMaterial.h"
#include "platform/D3DX9Math.h"

class ZESceneObject
{
public:
    ZEModel* model;                              // owned by the resource cache; may be null
    D3DXMATRIX world;                            // model to world, written by the game
    std::map<std::string, ZEMaterial*> materials; // by mesh name, owned
    bool pendingRemoval;                         // the renderer's purge takes the object out of the scene
    // Set by the game for an object that must never be lost from sight:
    // where nearer surfaces hide it, the renderer draws its outline over them
    // in seenThroughColor (r, g, b, a, 0..1); where nothing hides it, the
    // frame is the same as without the flag.
    bool seenThroughCover = false;
    D3DXVECTOR4 seenThroughColor = D3DXVECTOR4(1, 1, 1, 1);

    // Identity world matrix and a default material for every mesh of the model.
    explicit ZESceneObject(ZEModel* model);
    // Deletes the materials; leaves the model alone.
    ~ZESceneObject();
    ZESceneObject(const ZESceneObject&) = delete;
    ZESceneObject& operator=(const ZESceneObject&) = delete;

    // The material of the named mesh; null when the object has none by that name.
    ZEMaterial* material(const std::string& meshName) const;
};
