// ZEModel: a model read from one text mesh file: its meshes by name. Iterating
// visits the meshes in byte-wise name order, the order in which they are
// drawn; the name is also the key of the mesh's material in a scene object.
// The model owns its meshes. Models are made by ZEMeshLoader, belong to the
// resource cache and live for the whole run; a device reset empties a model
// with releaseModel and reads it again into the same object.
#pragma once

#include <map>
#include <string>

#include "engine/mesh/ZEMesh.h"

class ZEModel : public std::map<std::string, ZEMesh*>
{
};

// Releases every mesh's index buffer, vertex buffer and declaration (those
// that exist), deletes the meshes and empties the model. The model object
// stays and can be filled again by ZEMeshLoader::load.
void releaseModel(ZEModel* model);
