/*
 * Each mesh name of the model gets its own default material, which the object owns and deletes
 * when it is destroyed.
 */
#include "engine/render/ZESceneObject.h"

ZESceneObject::ZESceneObject(ZEModel* model) : model(model), pendingRemoval(false)
{
    D3DXMatrixIdentity(&world);
    // With a null model the materials stay empty, so material() answers null for every name.
    if (model == nullptr)
        return;
    for (const auto& mesh : *model)
        materials[mesh.first] = new ZEMaterial();
}

ZESceneObject::~ZESceneObject()
{
    for (auto& entry : materials)
        delete entry.second;
}

ZEMaterial* ZESceneObject::material(const std::string& meshName) const
{
    auto found = materials.find(meshName);
    return found != materials.end() ? found->second : nullptr;
}
