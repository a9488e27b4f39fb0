// ZEMesh: one named part of a model: its vertex layout, a vertex buffer and a
// 32-bit index buffer in the device's default pool, drawn as a triangle list.
// Made by ZEMeshLoader and owned by its ZEModel; the buffers and the
// declaration are null between releaseModel and the next load (device reset).
#pragma once

#include <cstdint>

struct IDirect3DVertexDeclaration9;
struct IDirect3DVertexBuffer9;
struct IDirect3DIndexBuffer9;
struct IDirect3DDevice9;

struct ZEMesh
{
    IDirect3DVertexDeclaration9* declaration = nullptr; // vertex layout; null until created
    IDirect3DVertexBuffer9* vertexBuffer = nullptr;     // all vertices, 4-byte floats in file order
    uint32_t stride = 0;                                // bytes per vertex
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    IDirect3DIndexBuffer9* indexBuffer = nullptr;       // three 32-bit indices per triangle
};

// Draws the whole mesh as a triangle list with whatever program and states are
// bound (inside an effect pass).
void drawMeshTriangles(IDirect3DDevice9* device, const ZEMesh& mesh);
