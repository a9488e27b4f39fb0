/*
 * Binds the mesh's declaration, its vertex stream 0 and its indices, then draws all its triangles
 * in one indexed call.
 */
#include "engine/mesh/ZEMesh.h"

#include "platform/D3D9.h"

void drawMeshTriangles(IDirect3DDevice9* device, const ZEMesh& mesh)
{
    device->SetVertexDeclaration(mesh.declaration);
    device->SetStreamSource(0, mesh.vertexBuffer, 0, mesh.stride);
    device->SetIndices(mesh.indexBuffer);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, mesh.vertexCount, 0, mesh.triangleCount);
}
