// D3D9Internal: what the rest of the platform layer (effects, textures from
// file, the sprite) needs from the Direct3D device beyond its interfaces: the
// GL declarations, the GL names behind textures and surfaces, the fixed vertex
// attribute locations, and the render-state save and restore of an effect.
// Only platform/ includes this header. Valid while the device that made the
// objects exists; every call needs the device's GL context current, which it
// is on the one game thread from CreateDevice on.
//
// GL state the device keeps track of (render states, sampler states, the
// bound framebuffer, viewport and scissor box) must be changed only through
// the device. Code of its own may bind its own GL program, vertex array,
// buffers and textures freely: the device binds its own again before it draws.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "platform/D3D9.h"

#include <string>
#include <vector>

// Vertex attribute locations. A vertex declaration feeds each element to the
// location of its usage (usage index 0 of each kind, TEXCOORD 0 to 3); effect
// GLSL declares its inputs with these locations, e.g.
// `layout(location = 0) in vec3 position;`.
enum PlatformVertexAttribute
{
    PLATFORM_ATTRIBUTE_POSITION = 0,
    PLATFORM_ATTRIBUTE_NORMAL = 1,
    PLATFORM_ATTRIBUTE_TEXCOORD0 = 2,
    PLATFORM_ATTRIBUTE_TEXCOORD1 = 3,
    PLATFORM_ATTRIBUTE_COLOR0 = 4,
    PLATFORM_ATTRIBUTE_TEXCOORD2 = 5,
    PLATFORM_ATTRIBUTE_TEXCOORD3 = 6,
    PLATFORM_ATTRIBUTE_TANGENT = 7,
};

// A managed A8R8G8B8 texture of one level whose memory becomes pixels (rows
// of width * 4 bytes, top row first), taken over rather than copied: a large
// picture costs the start-up no zeroed copy. D3DERR_INVALIDCALL for a device
// not of this layer or pixels of another size; pixels is then left as it was.
HRESULT platformCreateTextureWith(IDirect3DDevice9* device, UINT width, UINT height, std::vector<uint8_t>& pixels,
                                  IDirect3DTexture9** texture);

// A compiled GL shader of the given stage; 0 when it does not compile, with
// the compiler's messages in log when one is given.
GLuint platformCompileShader(GLenum stage, const char* source, std::string* log = nullptr);

// A GL program linked of two compiled shaders (which the caller still owns);
// 0 when they do not link, with the linker's messages in log when one is
// given.
GLuint platformLinkProgram(GLuint vertex, GLuint fragment, std::string* log = nullptr);

// A GL program of a vertex and a fragment shader in GLSL; 0 when either does
// not compile or they do not link.
GLuint platformBuildProgram(const char* vertexSource, const char* fragmentSource);

// The location an element of the given usage and usage index feeds, or -1
// when the layer has no location for it (the element is then ignored).
int platformAttributeLocation(BYTE usage, BYTE usageIndex);

// The GL texture object behind a texture; 0 for null.
GLuint platformGLTexture(IDirect3DBaseTexture9* texture);

// Whether the texture is a render target, stored in GL's orientation (row 0
// at clip-space y = -1) rather than Direct3D's.
bool platformIsRenderTargetTexture(IDirect3DBaseTexture9* texture);

// A copy of every render state and the sampler states of the first stages,
// for an effect that saves the device state around a technique.
struct PlatformStateBlock;
PlatformStateBlock* platformCaptureState(IDirect3DDevice9* device);
// Sets every captured state back on the device and frees the block.
void platformRestoreState(IDirect3DDevice9* device, PlatformStateBlock* block);
