/*
 * Turns a text mesh file into a model one line at a time: load resets the loader's fields, reads
 * and trims each line and hands it to parseLine, which switches the section state or passes data
 * lines to the vertex and index parsers. An @mesh line closes the open mesh and opens a new one
 * with its vertex declaration. The open mesh collects floats and indices in the loader's vectors
 * until finishMesh checks them and copies them into default-pool buffers. A failure logs one line
 * and takes the open mesh back out of the model, while meshes closed earlier stay.
 */
#include "engine/mesh/ZEMeshLoader.h"

#include <cstring>
#include <fstream>

#include "engine/util/ZEError.h"
#include "engine/util/ZEFileProblem.h"
#include "engine/util/ZEString.h"
#include "platform/D3D9.h"

namespace
{
// A line holding nothing but these is skipped like an empty one.
bool isBlank(const std::string& line)
{
    // True also for an empty line, because find_first_not_of then finds nothing.
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// Leaves each pointer null after its release, so calling this twice on the same mesh releases
// nothing twice.
void releaseMesh(ZEMesh* mesh)
{
    releaseAndClear(mesh->indexBuffer);
    releaseAndClear(mesh->vertexBuffer);
    releaseAndClear(mesh->declaration);
}
} // namespace

// Works on partly built models too, because releaseMesh skips the buffers a failed mesh never got.
void releaseModel(ZEModel* model)
{
    if (model == nullptr)
        return;
    for (auto& entry : *model)
    {
        releaseMesh(entry.second);
        delete entry.second;
    }
    model->clear();
}

ZEMeshLoader::ZEMeshLoader(IDirect3DDevice9* device) : device(device)
{
}

// On failure the meshes already closed are released and deleted here, so the caller gets either a
// whole model or null.
ZEModel* ZEMeshLoader::loadModel(const std::wstring& path)
{
    ZEModel* loaded = new ZEModel;
    if (load(path, loaded))
        return loaded;
    releaseModel(loaded);
    delete loaded;
    return nullptr;
}

bool ZEMeshLoader::load(const std::wstring& filePath, ZEModel* target)
{
    // Every field that tracks the file is reset, so nothing from an earlier call (an open mesh,
    // leftover data, the state) carries into this one.
    model = target;
    state = 0;
    currentMesh = nullptr;
    lineNumber = 0;
    vertices.clear();
    indices.clear();

    // The narrow form is used both to open the file and to name it in every message.
    path = narrow(filePath);
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        // Falls back to a generic reason when whyUnreadable returns an empty one.
        std::string reason = whyUnreadable(path);
        reportFileError(reason.empty() ? "the file cannot be read" : reason);
        return false;
    }
    std::string line;
    while (file && std::getline(file, line))
    {
        // getline keeps the CR of a CRLF line; it is dropped before trimming.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        trim(line);
        if (!line.empty() && !isBlank(line))
        {
            if (!parseLine(line))
            {
                // The open mesh never got its buffers: it leaves the model.
                discardOpenMesh();
                vertices.clear();
                indices.clear();
                return false;
            }
        }
        // Counted for every line, blank or not, so messages match the file's lines counted from 0.
        lineNumber += 1;
    }
    // bad() marks a read error, unlike the end of the file, which ends the loop normally.
    if (file.bad())
    {
        discardOpenMesh();
        vertices.clear();
        indices.clear();
        reportFileError(std::string("reading stopped at line ") + toString(lineNumber));
        return false;
    }
    // The last mesh has no keyword after it, so it is closed here; a failure there has already
    // logged and discarded it.
    if (!finishMesh())
        return false;
    // A model without a mesh shows nothing: an empty or cut-off file, never
    // one of ours.
    if (model->empty())
    {
        reportFileError("no mesh in the file");
        return false;
    }
    return true;
}

bool ZEMeshLoader::parseLine(const std::string& line)
{
    std::vector<std::string> tokens;
    split(line, tokens);
    if (tokens.empty())
        return true;
    const std::string& first = tokens[0];
    if (first == "@mesh")
    {
        // The open mesh is closed before the new declaration, so its vectors are empty when the
        // new mesh starts collecting.
        if (!finishMesh())
            return false;
        if (!parseDeclaration(tokens))
            return false;
        state = 1;
        return true;
    }
    if (first == "@vertices")
    {
        state = 2;
        return true;
    }
    if (first == "@indices")
    {
        state = 3;
        return true;
    }
    // Any other keyword closes the mesh; data lines after it are dropped, because currentMesh is
    // then null.
    if (first[0] == '@')
    {
        state = 0;
        return finishMesh();
    }
    // Data lines count only inside a section of an open mesh.
    if (currentMesh == nullptr)
        return true;
    if (state == 2)
        return parseVertexLine(tokens);
    if (state == 3)
        return parseIndexLine(tokens);
    // State 1 (after @mesh, before a section keyword) ignores data lines too.
    return true;
}

// Example: "@mesh hull POSITION NORMAL UV0" gives offsets 0, 12 and 24 and ends at 32, so stride
// 32 and floatsPerVertex 8.
bool ZEMeshLoader::parseDeclaration(const std::vector<std::string>& tokens)
{
    if (tokens.size() < 3)
    {
        reportError("mesh declaration line should contain at least 3 tokens");
        return false;
    }
    ZEMesh* mesh = new ZEMesh;
    std::vector<D3DVERTEXELEMENT9> elements;
    int offset = 0;
    for (size_t i = 2; i < tokens.size(); ++i)
    {
        D3DVERTEXELEMENT9 element = {};
        // Each element starts where the one before ended, so the layout follows the order written.
        offset = parseElement(tokens[i], element, offset);
        if (offset < 0)
        {
            delete mesh;
            return false;
        }
        elements.push_back(element);
    }
    D3DVERTEXELEMENT9 end = D3DDECL_END();
    elements.push_back(end);
    // Every element's size is a multiple of 4 bytes, so the division is exact.
    floatsPerVertex = offset / 4;
    mesh->stride = (uint32_t)offset;
    HRESULT created = device->CreateVertexDeclaration(elements.data(), &mesh->declaration);
    if (FAILED(created) || mesh->declaration == nullptr)
    {
        // A layout the device refuses (the same element twice) cannot be drawn.
        mesh->declaration = nullptr;
        delete mesh;
        reportError("vertex declaration cannot be created");
        return false;
    }

    const std::string& name = tokens[1];
    // A name seen twice in one file keeps only the later mesh; the earlier one's buffers are
    // freed.
    auto earlier = model->find(name);
    if (earlier != model->end())
    {
        releaseMesh(earlier->second);
        delete earlier->second;
        earlier->second = mesh;
    }
    else
    {
        (*model)[name] = mesh;
    }
    currentMesh = mesh;
    // Kept so finishMesh can report its problems at this mesh's @mesh line rather than at the line
    // that closed it.
    meshLineNumber = lineNumber;
    return true;
}

int ZEMeshLoader::parseElement(const std::string& name, D3DVERTEXELEMENT9& element, int offset)
{
    element.Stream = 0;
    element.Offset = (WORD)offset;
    element.Method = D3DDECLMETHOD_DEFAULT;
    if (name == "POSITION" || name == "NORMAL")
    {
        element.Type = D3DDECLTYPE_FLOAT3;
        element.Usage = name == "POSITION" ? D3DDECLUSAGE_POSITION : D3DDECLUSAGE_NORMAL;
        element.UsageIndex = 0;
        return offset + 12;
    }
    // Only UV followed by one digit from 0 to 7 is accepted; "UV8" or "UV10" is rejected.
    if (name.size() == 3 && name[0] == 'U' && name[1] == 'V')
    {
        if (name[2] < '0' || name[2] > '7')
        {
            reportError("unknown vertex element");
            return -1;
        }
        element.Type = D3DDECLTYPE_FLOAT2;
        element.Usage = D3DDECLUSAGE_TEXCOORD;
        element.UsageIndex = (BYTE)(name[2] - '0');
        return offset + 8;
    }
    reportError("unknown vertex element");
    return -1;
}

bool ZEMeshLoader::parseVertexLine(const std::vector<std::string>& tokens)
{
    // Each vertex line must give exactly one float per component; with floatsPerVertex 8, a line
    // of 7 or 9 tokens is rejected.
    if ((int)tokens.size() != floatsPerVertex)
    {
        reportError("bad number of tokens");
        return false;
    }
    size_t start = vertices.size();
    for (const std::string& token : tokens)
    {
        float value = 0.0f;
        if (!parseFloat(token, value))
        {
            // Drops the floats already added from this line, so vertices stays a whole number of
            // vertices.
            vertices.resize(start);
            reportError("token cannot be interpreted as a float");
            return false;
        }
        vertices.push_back(value);
    }
    return true;
}

bool ZEMeshLoader::parseIndexLine(const std::vector<std::string>& tokens)
{
    // One triangle per line; a single index or a strip is rejected.
    if (tokens.size() != 3)
    {
        reportError("bad number of tokens");
        return false;
    }
    int32_t triangle[3];
    for (int i = 0; i < 3; ++i)
    {
        int value = 0;
        if (!parseInt(tokens[i], value))
        {
            reportError("token cannot be interpreted as an int");
            return false;
        }
        triangle[i] = value;
    }
    // Indices only ever arrive three at a time, so their count is always a multiple of 3.
    indices.insert(indices.end(), triangle, triangle + 3);
    return true;
}

bool ZEMeshLoader::finishMesh()
{
    if (currentMesh == nullptr)
        return true;
    ZEMesh* mesh = currentMesh;
    // Cleared at once, so the mesh is closed even when a check below fails; the failure path puts
    // it back only to discard it.
    currentMesh = nullptr;

    // A mesh that cannot be drawn safely is refused, and the file with it:
    // buffers of zero length cannot be made, and an index past the vertices
    // would make the card read outside the vertex buffer.
    const char* problem = nullptr;
    if (vertices.empty())
        problem = "mesh has no vertices";
    else if (indices.size() < 3)
        problem = "mesh has no indices";
    // Example: 24 floats with 8 per vertex give 3 vertices, so indices 0, 1 and 2 pass and 3 is
    // out of range.
    uint32_t vertexCount = (uint32_t)(vertices.size() / (size_t)floatsPerVertex);
    if (problem == nullptr)
    {
        for (int32_t index : indices)
        {
            // Negative indices are caught before the unsigned compare, which would otherwise turn
            // them into huge values.
            if (index < 0 || (uint32_t)index >= vertexCount)
            {
                problem = "index out of range";
                break;
            }
        }
    }

    if (problem == nullptr)
    {
        mesh->vertexCount = vertexCount;
        // The vertex buffer holds exactly the collected floats, 4 bytes each.
        UINT length = (UINT)(vertices.size() * sizeof(float));
        void* data = nullptr;
        if (FAILED(device->CreateVertexBuffer(length, 0, 0, D3DPOOL_DEFAULT, &mesh->vertexBuffer, nullptr)) ||
            mesh->vertexBuffer == nullptr)
        {
            mesh->vertexBuffer = nullptr;
            problem = "vertex buffer cannot be created";
        }
        else if (FAILED(mesh->vertexBuffer->Lock(0, 0, &data, 0)) || data == nullptr)
        {
            problem = "vertex buffer cannot be locked";
        }
        else
        {
            std::memcpy(data, vertices.data(), length);
            mesh->vertexBuffer->Unlock();
        }
    }
    if (problem == nullptr)
    {
        // Example: 6 indices give 2 triangles and a 24-byte index buffer of 32-bit values.
        mesh->triangleCount = (uint32_t)(indices.size() / 3);
        UINT length = (UINT)(mesh->triangleCount * 3 * sizeof(int32_t));
        void* data = nullptr;
        if (FAILED(device->CreateIndexBuffer(length, 0, D3DFMT_INDEX32, D3DPOOL_DEFAULT, &mesh->indexBuffer,
                                             nullptr)) ||
            mesh->indexBuffer == nullptr)
        {
            mesh->indexBuffer = nullptr;
            problem = "index buffer cannot be created";
        }
        else if (FAILED(mesh->indexBuffer->Lock(0, 0, &data, 0)) || data == nullptr)
        {
            problem = "index buffer cannot be locked";
        }
        else
        {
            std::memcpy(data, indices.data(), length);
            mesh->indexBuffer->Unlock();
        }
    }
    // Cleared on success and on failure alike, so the next mesh starts with empty vectors.
    vertices.clear();
    indices.clear();

    if (problem != nullptr)
    {
        // Reported at the mesh's own "@mesh" line; the mesh leaves the model,
        // so a reload after a device reset never draws half a mesh.
        int closingLine = lineNumber;
        // lineNumber is moved for the message only and put back, because the reading loop keeps
        // counting from it.
        lineNumber = meshLineNumber;
        reportError(problem);
        lineNumber = closingLine;
        // Restored so discardOpenMesh, which works on currentMesh, can take this mesh out of the
        // model and free its buffers.
        currentMesh = mesh;
        discardOpenMesh();
        return false;
    }
    return true;
}

void ZEMeshLoader::discardOpenMesh()
{
    if (currentMesh == nullptr)
        return;
    // The model is keyed by name, so the open mesh is found by comparing pointers; at most one
    // entry holds it.
    for (auto entry = model->begin(); entry != model->end(); ++entry)
    {
        if (entry->second == currentMesh)
        {
            model->erase(entry);
            break;
        }
    }
    releaseMesh(currentMesh);
    delete currentMesh;
    currentMesh = nullptr;
}

void ZEMeshLoader::reportError(const std::string& message)
{
    // Adds the current line number to the message before it goes out as one line naming the file.
    reportFileError(message + " at line " + toString(lineNumber));
}

void ZEMeshLoader::reportFileError(const std::string& reason)
{
    logError("Could not load " + path + ": " + reason);
}
