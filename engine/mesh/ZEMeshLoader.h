// ZEMeshLoader: reads a text mesh file (".zemt") into a ZEModel, creating for
// every mesh a vertex declaration and two default-pool buffers on the device.
// Made for one file and thrown away afterwards; used by the resource cache.
//
// The format, line by line (a line is trimmed of spaces; empty lines are
// skipped but counted; tokens are separated by spaces, tabs, CR and LF):
//   @mesh NAME ELEMENT...  opens a mesh; ELEMENT is POSITION, NORMAL (3 floats
//                          each) or UV0..UV7 (2 floats), laid out as written
//   @vertices              following data lines are vertices (one float per
//                          component, in element order)
//   @indices               following data lines are triangles (three 0-based
//                          vertex indices)
//   @anything-else         closes the open mesh; data lines are ignored until
//                          the next keyword
// Sections of one mesh add up. Failures end the load and are logged in one
// line that names the file: "Could not load <path>: <message> at line N", N
// counted from 0; a file that cannot be opened, or that holds no mesh, is a
// failure too.
#pragma once

#include <string>
#include <vector>

#include "engine/mesh/ZEModel.h"

struct IDirect3DDevice9;
struct D3DVERTEXELEMENT9;

class ZEMeshLoader
{
public:
    int state = 0;                     // 0 outside, 1 after @mesh, 2 vertices, 3 indices
    IDirect3DDevice9* device;          // creates declarations and buffers; not owned
    ZEModel* model = nullptr;          // the model being filled; not owned
    ZEMesh* currentMesh = nullptr;     // the open mesh, or null
    int floatsPerVertex = 0;           // of the open mesh
    std::vector<float> vertices;       // vertex data of the open mesh
    std::vector<int32_t> indices;      // index data of the open mesh
    int lineNumber = 0;                // line being read, from 0
    int meshLineNumber = 0;            // line of the open mesh's "@mesh", for its closing messages
    std::string path;                  // the file being read, as its messages name it

    explicit ZEMeshLoader(IDirect3DDevice9* device);

    // A new model read from path, or null when the file cannot be opened,
    // holds no mesh or has a line rejected (the partly built model is
    // released and discarded).
    ZEModel* loadModel(const std::wstring& path);

    // Reads path into model (empty or just made). False, with the logged
    // line, when the file cannot be opened, holds no mesh or has a line
    // rejected; the meshes closed before that stay in the model.
    bool load(const std::wstring& path, ZEModel* model);

    bool parseLine(const std::string& line);
    bool parseDeclaration(const std::vector<std::string>& tokens);
    // The offset after the element, or -1 for a rejected name.
    int parseElement(const std::string& name, D3DVERTEXELEMENT9& element, int offset);
    bool parseVertexLine(const std::vector<std::string>& tokens);
    bool parseIndexLine(const std::vector<std::string>& tokens);
    // Closes the open mesh: fills its buffers. False (with a message) for a
    // mesh without vertices or triangles, or with an index outside the mesh.
    bool finishMesh();
    // Logs "Could not load " + path + ": " + message + " at line " + lineNumber.
    void reportError(const std::string& message);

private:
    // Logs "Could not load " + path + ": " + reason.
    void reportFileError(const std::string& reason);
    // Takes the open mesh out of the model and frees it.
    void discardOpenMesh();
};
