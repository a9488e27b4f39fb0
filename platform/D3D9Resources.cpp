// The device's resources on GL: textures with their level surfaces,
// renderbuffer surfaces, vertex and index buffers, vertex declarations, and
// the helpers of D3D9Internal.h that reach the GL objects behind them.
#include "platform/D3D9Objects.h"

#include <algorithm>
#include <cstring>

// ---- renderbuffer surfaces --------------------------------------------------

RenderbufferSurface::RenderbufferSurface(GLDevice* owner, UINT width, UINT height, D3DFORMAT format, int samples,
                                         DWORD usage)
    : surfaceWidth(width), surfaceHeight(height), surfaceFormat(format), sampleCount(samples), usage(usage)
{
    // Surfaces made here always live in the default pool; registration with the device happens
    // last, once the GL renderbuffer has storage.
    device = owner;
    pool = D3DPOOL_DEFAULT;
    GLFormat gl = glFormatOf(format);
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // A sample count of zero selects plain storage; any positive count asks GL for multisampled
    // storage of that count, e.g. samples = 4 gives a 4-sample renderbuffer of width by height.
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, gl.internalFormat, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, gl.internalFormat, width, height);
    // The binding is reset to zero, so GL's renderbuffer binding is left as it was before
    // construction.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    device->addResource(this);
}

RenderbufferSurface::~RenderbufferSurface()
{
    // With no device, nothing is forgotten, deleted or deregistered. Otherwise the order is: the
    // device forgets the surface, then the GL object is deleted, then the resource is removed.
    if (device)
    {
        device->forgetSurface(this);
        releaseGL();
        device->removeResource(this);
    }
}

void RenderbufferSurface::releaseGL()
{
    // Only a nonzero name is deleted and the name is then zeroed, so a second call does nothing.
    if (renderbuffer)
        glDeleteRenderbuffers(1, &renderbuffer);
    renderbuffer = 0;
}

HRESULT RenderbufferSurface::GetDevice(IDirect3DDevice9** out)
{
    if (!out || !device)
        return D3DERR_INVALIDCALL;
    // The device is AddRef'd before it is handed out, so the caller holds its own reference and
    // must Release it.
    device->AddRef();
    *out = device;
    return D3D_OK;
}

HRESULT RenderbufferSurface::GetDesc(D3DSURFACE_DESC* desc)
{
    // The sample count is cast straight to D3DMULTISAMPLE_TYPE, which matches because that enum's
    // values for 2 to 16 samples equal their counts and 0 is D3DMULTISAMPLE_NONE. Quality is
    // always reported as 0.
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = {surfaceFormat, D3DRTYPE_SURFACE, usage, pool, (D3DMULTISAMPLE_TYPE)sampleCount, 0,
             surfaceWidth, surfaceHeight};
    return D3D_OK;
}

void RenderbufferSurface::attach(GLenum target, GLenum attachment)
{
    // Attaches to whatever framebuffer is currently bound at target, so the caller must bind it
    // first.
    glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, renderbuffer);
}

// ---- texture level surfaces ---------------------------------------------------

ULONG TextureLevelSurface::AddRef()
{
    // A level surface keeps no count of its own: every reference counts on the texture, so a held
    // surface keeps the whole texture and all its levels alive.
    return texture->AddRef();
}

ULONG TextureLevelSurface::Release()
{
    // The texture's destructor deletes every level surface, so a final Release through a surface
    // frees this object as well.
    return texture->Release();
}

HRESULT TextureLevelSurface::GetDevice(IDirect3DDevice9** device)
{
    return texture->GetDevice(device);
}

HRESULT TextureLevelSurface::GetDesc(D3DSURFACE_DESC* desc)
{
    // The level range check is done by the texture, so an out-of-range level fails there.
    return texture->GetLevelDesc(level, desc);
}

HRESULT TextureLevelSurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    return texture->LockRect(level, locked, rect, flags);
}

HRESULT TextureLevelSurface::UnlockRect()
{
    return texture->UnlockRect(level);
}

UINT TextureLevelSurface::width() const
{
    // The size comes from the texture's shifted size for this level, e.g. level 2 of a 256-wide
    // texture gives 64.
    return texture->levelWidth(level);
}

UINT TextureLevelSurface::height() const
{
    return texture->levelHeight(level);
}

D3DFORMAT TextureLevelSurface::format() const
{
    // Every level shares the texture's single format.
    return texture->format;
}

void TextureLevelSurface::attach(GLenum target, GLenum attachment)
{
    // The level index doubles as the GL mip level, e.g. level 1 of a 256x128 texture attaches its
    // 128x64 image.
    glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture->texture, level);
}

GLDevice* TextureLevelSurface::owner() const
{
    return texture->device;
}

// ---- textures -------------------------------------------------------------------

static UINT fullChainLevels(UINT width, UINT height)
{
    // Counts one level per halving of the larger side down to 1. For 256x64: 256, 128, 64, 32, 16,
    // 8, 4, 2, 1 gives 9. For 300 wide: 300, 150, 75, 37, 18, 9, 4, 2, 1 also gives 9. A 1x1
    // texture has 1 level.
    UINT levels = 1;
    for (UINT size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

GLTexture::GLTexture(GLDevice* owner, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                     D3DPOOL texturePool, std::vector<uint8_t>* pixels)
    : width(width), height(height), usage(usage), format(format), glFormat(glFormatOf(format))
{
    device = owner;
    pool = texturePool;
    UINT chain = fullChainLevels(width, height);
    // A level count of zero, or one larger than the chain allows, both mean the full chain, e.g.
    // levels = 0 on 256x64 gives 9.
    levelCount = (levels == 0 || levels > chain) ? chain : levels;
    // A render-target texture always ends up with a single level, whatever count was asked for.
    if (usage & D3DUSAGE_RENDERTARGET)
        levelCount = 1;
    // Only textures outside the default pool, or dynamic ones, keep a CPU copy of each level.
    // Static default-pool textures have an empty levelData, and LockRect refuses them.
    bool lockable = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC);
    if (lockable)
    {
        levelData.resize(levelCount);
        for (UINT l = 0; l < levelCount; ++l)
        {
            // Rows are packed with no padding, e.g. level 1 of a 256x64 A8R8G8B8 texture is 128 *
            // 32 * 4 = 16384 bytes.
            const size_t size = (size_t)levelWidth(l) * levelHeight(l) * glFormat.bytesPerPixel;
            // The caller's pixels are taken by swap only for level 0 and only when their size
            // matches exactly; the caller's vector then comes back empty. Otherwise the level
            // starts zeroed and the caller's vector is left untouched.
            if (l == 0 && pixels && pixels->size() == size)
                levelData[l].swap(*pixels);
            else
                levelData[l].assign(size, 0);
        }
    }
    locked.assign(levelCount, false);
    // The surfaces are made once, one per level; the texture owns them and deletes them in its
    // destructor.
    for (UINT l = 0; l < levelCount; ++l)
        surfaces.push_back(new TextureLevelSurface(this, l));

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The level copies are tightly packed (pitch = width * bytes per pixel), so GL must not assume
    // its default 4-byte row alignment, e.g. an R5G6B5 row 3 pixels wide is 6 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Every level gets storage. Textures that cannot be locked pass null, so their storage starts
    // with undefined contents.
    for (UINT l = 0; l < levelCount; ++l)
        glTexImage2D(GL_TEXTURE_2D, l, glFormat.internalFormat, levelWidth(l), levelHeight(l), 0, glFormat.format,
                     glFormat.type, lockable ? levelData[l].data() : nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // GL's max level is limited to the levels that exist. Without this, a texture with fewer than
    // the full chain would be incomplete for mipmapped sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levelCount - 1);
    // The swizzle makes GL's stored channels read as the Direct3D format means them, e.g. L8
    // stored in red reads as (r, r, r, 1).
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, glFormat.swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    device->addResource(this);
}

GLTexture::~GLTexture()
{
    // The device forgets the texture and each of its level surfaces before the GL texture is
    // deleted and the resource removed.
    if (device)
    {
        device->forgetTexture(this);
        for (TextureLevelSurface* surface : surfaces)
            device->forgetSurface(surface);
        releaseGL();
        device->removeResource(this);
    }
    // The surfaces are deleted even with no device, because the texture owns them in every case.
    for (TextureLevelSurface* surface : surfaces)
        delete surface;
}

void GLTexture::releaseGL()
{
    if (texture)
        glDeleteTextures(1, &texture);
    texture = 0;
}

UINT GLTexture::levelWidth(UINT level) const
{
    // The shift can reach zero and is clamped to 1, e.g. width 300 at level 3 gives 37, and at
    // level 10 gives 1.
    return std::max(1u, width >> level);
}

UINT GLTexture::levelHeight(UINT level) const
{
    return std::max(1u, height >> level);
}

HRESULT GLTexture::GetDevice(IDirect3DDevice9** out)
{
    if (!out || !device)
        return D3DERR_INVALIDCALL;
    device->AddRef();
    *out = device;
    return D3D_OK;
}

HRESULT GLTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (!desc || level >= levelCount)
        return D3DERR_INVALIDCALL;
    *desc = {format, D3DRTYPE_SURFACE, usage, pool, D3DMULTISAMPLE_NONE, 0, levelWidth(level), levelHeight(level)};
    return D3D_OK;
}

HRESULT GLTexture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface)
{
    if (!surface || level >= levelCount)
        return D3DERR_INVALIDCALL;
    // The texture is AddRef'd because a level surface counts its references on the texture;
    // releasing the returned surface releases the texture.
    AddRef();
    *surface = surfaces[level];
    return D3D_OK;
}

HRESULT GLTexture::LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD)
{
    // The call fails for an out-of-range level, a texture with no CPU copy, or a level that is
    // already locked. The flags are ignored.
    if (!lockedRect || level >= levelCount || levelData.empty() || locked[level])
        return D3DERR_INVALIDCALL;
    // The pitch is always a full level row, even when a sub-rectangle is locked, so the caller
    // steps rows by Pitch.
    UINT pitch = levelWidth(level) * glFormat.bytesPerPixel;
    size_t offset = 0;
    if (rect)
    {
        // Right and bottom are exclusive, and an empty or inverted rectangle is rejected, e.g.
        // left = right fails.
        if (rect->left < 0 || rect->top < 0 || rect->right > (LONG)levelWidth(level) ||
            rect->bottom > (LONG)levelHeight(level) || rect->left >= rect->right || rect->top >= rect->bottom)
            return D3DERR_INVALIDCALL;
        // For example, top 2 and left 3 on a 64-wide A8R8G8B8 level give a pitch of 256 and an
        // offset of 2 * 256 + 3 * 4 = 524.
        offset = (size_t)rect->top * pitch + (size_t)rect->left * glFormat.bytesPerPixel;
    }
    locked[level] = true;
    // Once any level above 0 has been locked, UnlockRect never generates mipmaps for this texture
    // again.
    if (level > 0)
        levelsWrittenByHand = true;
    lockedRect->Pitch = (INT)pitch;
    lockedRect->pBits = levelData[level].data() + offset;
    return D3D_OK;
}

HRESULT GLTexture::UnlockRect(UINT level)
{
    if (level >= levelCount || !locked[level])
        return D3DERR_INVALIDCALL;
    // The lock flag clears even when no upload can happen, so the level can be locked again.
    locked[level] = false;
    if (!device || !texture)
        return D3D_OK;
    // Row 0 of the memory (the top row) becomes GL's row 0, which texture
    // coordinate v = 0 reads: Direct3D's coordinates work unchanged.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The whole level is uploaded, not only the rectangle that was locked.
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, levelWidth(level), levelHeight(level), glFormat.format,
                    glFormat.type, levelData[level].data());
    // Lower levels are regenerated from level 0 only while the application has never written them
    // itself; a single-level texture skips this.
    if (level == 0 && levelCount > 1 && !levelsWrittenByHand)
        glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return D3D_OK;
}

// ---- buffers ---------------------------------------------------------------------

void BufferData::create(GLDevice* owner, GLenum target, UINT bufferLength, DWORD bufferUsage, D3DPOOL bufferPool)
{
    device = owner;
    pool = bufferPool;
    length = bufferLength;
    usage = bufferUsage;
    // The CPU copy has the buffer's full length and starts zeroed; these zeros are also the GL
    // buffer's first contents.
    data.assign(length, 0);
    glGenBuffers(1, &buffer);
    // Bind through the device's vertex array only for vertex data; an element
    // buffer is bound while no vertex array is, so no vertex array keeps it.
    glBindVertexArray(0);
    glBindBuffer(target, buffer);
    // D3DUSAGE_DYNAMIC selects the GL_DYNAMIC_DRAW hint; every other usage gets GL_STATIC_DRAW.
    glBufferData(target, length, data.data(), (usage & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    device->addResource(this);
}

HRESULT BufferData::lock(UINT offset, UINT size, void** out, DWORD)
{
    // Only one lock may be open at a time; a second Lock before Unlock fails. An offset equal to
    // length is accepted.
    if (!out || isLocked || offset > length)
        return D3DERR_INVALIDCALL;
    // A size of zero means up to the end, e.g. length 1024 with offset 256 gives 768.
    if (size == 0)
        size = length - offset;
    // offset <= length was checked above, so the subtraction cannot wrap.
    if (size > length - offset)
        return D3DERR_INVALIDCALL;
    isLocked = true;
    lockOffset = offset;
    lockSize = size;
    *out = data.data() + offset;
    return D3D_OK;
}

HRESULT BufferData::unlock(GLenum target)
{
    if (!isLocked)
        return D3DERR_INVALIDCALL;
    isLocked = false;
    // A zero-size lock, with offset equal to length, skips the upload.
    if (!device || !buffer || lockSize == 0)
        return D3D_OK;
    glBindVertexArray(0);
    glBindBuffer(target, buffer);
    // Only the locked range is sent from the CPU copy, so bytes written outside [lockOffset,
    // lockOffset + lockSize) stay CPU-only until a later lock covers them.
    glBufferSubData(target, lockOffset, lockSize, data.data() + lockOffset);
    glBindBuffer(target, 0);
    return D3D_OK;
}

void BufferData::releaseGL()
{
    if (buffer)
        glDeleteBuffers(1, &buffer);
    // The name is zeroed after deletion, so repeated calls do nothing.
    buffer = 0;
}

GLVertexBuffer::GLVertexBuffer(GLDevice* owner, UINT length, DWORD usage, D3DPOOL pool)
{
    // Vertex data goes to GL_ARRAY_BUFFER, both here and in Unlock.
    create(owner, GL_ARRAY_BUFFER, length, usage, pool);
}

GLVertexBuffer::~GLVertexBuffer()
{
    if (device)
    {
        // Same order as the other resources: forget, delete the GL buffer, then deregister.
        device->forgetVertexBuffer(this);
        releaseGL();
        device->removeResource(this);
    }
}

HRESULT GLVertexBuffer::GetDevice(IDirect3DDevice9** out)
{
    if (!out || !device)
        return D3DERR_INVALIDCALL;
    device->AddRef();
    *out = device;
    return D3D_OK;
}

HRESULT GLVertexBuffer::Lock(UINT offset, UINT size, void** out, DWORD flags)
{
    return lock(offset, size, out, flags);
}

HRESULT GLVertexBuffer::Unlock()
{
    return unlock(GL_ARRAY_BUFFER);
}

HRESULT GLVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc)
{
    // Vertex buffers carry no format of their own, so D3DFMT_UNKNOWN is reported.
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = {D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, usage, pool, length, 0};
    return D3D_OK;
}

GLIndexBuffer::GLIndexBuffer(GLDevice* owner, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : format(format)
{
    // The index format is kept from construction and reported by GetDesc.
    create(owner, GL_ELEMENT_ARRAY_BUFFER, length, usage, pool);
}

GLIndexBuffer::~GLIndexBuffer()
{
    if (device)
    {
        device->forgetIndexBuffer(this);
        releaseGL();
        device->removeResource(this);
    }
}

HRESULT GLIndexBuffer::GetDevice(IDirect3DDevice9** out)
{
    if (!out || !device)
        return D3DERR_INVALIDCALL;
    device->AddRef();
    *out = device;
    return D3D_OK;
}

HRESULT GLIndexBuffer::Lock(UINT offset, UINT size, void** out, DWORD flags)
{
    return lock(offset, size, out, flags);
}

HRESULT GLIndexBuffer::Unlock()
{
    return unlock(GL_ELEMENT_ARRAY_BUFFER);
}

HRESULT GLIndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = {format, D3DRTYPE_INDEXBUFFER, usage, pool, length};
    return D3D_OK;
}

// ---- vertex declarations -----------------------------------------------------------

GLVertexDeclaration::GLVertexDeclaration(GLDevice* owner, std::vector<D3DVERTEXELEMENT9> elements)
    : elements(std::move(elements))
{
    // A declaration holds no GL object, so its destructor only forgets it and deregisters it.
    device = owner;
    pool = D3DPOOL_MANAGED;
    device->addResource(this);
}

GLVertexDeclaration::~GLVertexDeclaration()
{
    if (device)
    {
        device->forgetDeclaration(this);
        device->removeResource(this);
    }
}

HRESULT GLVertexDeclaration::GetDevice(IDirect3DDevice9** out)
{
    if (!out || !device)
        return D3DERR_INVALIDCALL;
    device->AddRef();
    *out = device;
    return D3D_OK;
}

HRESULT GLVertexDeclaration::GetDeclaration(D3DVERTEXELEMENT9* out, UINT* count)
{
    if (!count)
        return D3DERR_INVALIDCALL;
    // The count includes the D3DDECL_END terminator, e.g. 3 elements report 4.
    UINT total = (UINT)elements.size() + 1;
    // With out null, only the count is returned, so a caller can size its array first. Otherwise
    // out must hold the full count, including the terminator.
    if (out)
    {
        std::copy(elements.begin(), elements.end(), out);
        out[elements.size()] = D3DVERTEXELEMENT9 D3DDECL_END();
    }
    *count = total;
    return D3D_OK;
}

// ---- helpers for the rest of the layer ------------------------------------------------

HRESULT platformCreateTextureWith(IDirect3DDevice9* device, UINT width, UINT height, std::vector<uint8_t>& pixels,
                                  IDirect3DTexture9** texture)
{
    GLDevice* owner = dynamic_cast<GLDevice*>(device);
    // Pixels must be exactly width * height * 4 bytes, e.g. 64x32 needs 8192, and are read as
    // A8R8G8B8, that is B, G, R, A bytes.
    if (!owner || !texture || pixels.size() != (size_t)width * height * 4)
        return D3DERR_INVALIDCALL;
    return owner->createTextureWith(width, height, D3DFMT_A8R8G8B8, pixels, texture);
}

GLuint platformCompileShader(GLenum stage, const char* source, std::string* log)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // On success the shader is returned; on failure it is deleted and 0 is returned, so the caller
    // has nothing to free.
    if (compiled == GL_TRUE)
        return shader;
    if (log)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL's log length includes the terminating null. The string is sized to it, and trailing
        // nulls and newlines are then trimmed, e.g. a log ending in "\n\0" loses both characters.
        log->assign(length > 0 ? (size_t)length : 0, '\0');
        if (length > 0)
            glGetShaderInfoLog(shader, length, nullptr, &(*log)[0]);
        while (!log->empty() && (log->back() == '\0' || log->back() == '\n'))
            log->pop_back();
    }
    glDeleteShader(shader);
    return 0;
}

GLuint platformLinkProgram(GLuint vertex, GLuint fragment, std::string* log)
{
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // On failure the program is deleted, but the shaders stay with the caller, who must delete
    // them.
    if (linked == GL_TRUE)
        return program;
    if (log)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        log->assign(length > 0 ? (size_t)length : 0, '\0');
        if (length > 0)
            glGetProgramInfoLog(program, length, nullptr, &(*log)[0]);
        while (!log->empty() && (log->back() == '\0' || log->back() == '\n'))
            log->pop_back();
    }
    glDeleteProgram(program);
    return 0;
}

GLuint platformBuildProgram(const char* vertexSource, const char* fragmentSource)
{
    GLuint vertex = platformCompileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = platformCompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    // Linking is attempted only when both stages compiled; otherwise the result is 0.
    GLuint program = vertex != 0 && fragment != 0 ? platformLinkProgram(vertex, fragment) : 0;
    // GL only flags attached shaders for deletion, so the linked program keeps working after these
    // calls.
    if (vertex != 0)
        glDeleteShader(vertex);
    if (fragment != 0)
        glDeleteShader(fragment);
    return program;
}

int platformAttributeLocation(BYTE usage, BYTE usageIndex)
{
    // -1 means the element has no attribute. Position, normal, colour and tangent are mapped only
    // at usage index 0, and texture coordinates only at indices 0 to 3.
    switch (usage)
    {
    case D3DDECLUSAGE_POSITION: return usageIndex == 0 ? PLATFORM_ATTRIBUTE_POSITION : -1;
    case D3DDECLUSAGE_NORMAL: return usageIndex == 0 ? PLATFORM_ATTRIBUTE_NORMAL : -1;
    case D3DDECLUSAGE_COLOR: return usageIndex == 0 ? PLATFORM_ATTRIBUTE_COLOR0 : -1;
    case D3DDECLUSAGE_TANGENT: return usageIndex == 0 ? PLATFORM_ATTRIBUTE_TANGENT : -1;
    case D3DDECLUSAGE_TEXCOORD:
        switch (usageIndex)
        {
        case 0: return PLATFORM_ATTRIBUTE_TEXCOORD0;
        case 1: return PLATFORM_ATTRIBUTE_TEXCOORD1;
        case 2: return PLATFORM_ATTRIBUTE_TEXCOORD2;
        case 3: return PLATFORM_ATTRIBUTE_TEXCOORD3;
        default: return -1;
        }
    default: return -1;
    }
}

GLuint platformGLTexture(IDirect3DBaseTexture9* texture)
{
    GLTexture* glTexture = dynamic_cast<GLTexture*>(texture);
    // Any texture that is not a GLTexture, including null, gives 0.
    return glTexture ? glTexture->texture : 0;
}

bool platformIsRenderTargetTexture(IDirect3DBaseTexture9* texture)
{
    GLTexture* glTexture = dynamic_cast<GLTexture*>(texture);
    return glTexture && (glTexture->usage & D3DUSAGE_RENDERTARGET);
}

// A plain copy of the device's render-state and sampler-state arrays.
struct PlatformStateBlock
{
    DWORD renderStates[DEVICE_RENDER_STATES];
    DWORD samplerStates[DEVICE_SAMPLERS][DEVICE_SAMPLER_STATES];
};

PlatformStateBlock* platformCaptureState(IDirect3DDevice9* device)
{
    GLDevice* glDevice = dynamic_cast<GLDevice*>(device);
    if (!glDevice)
        return nullptr;
    // The caller owns the block, and platformRestoreState deletes it.
    PlatformStateBlock* block = new PlatformStateBlock;
    std::memcpy(block->renderStates, glDevice->renderStates, sizeof(block->renderStates));
    std::memcpy(block->samplerStates, glDevice->samplerStates, sizeof(block->samplerStates));
    return block;
}

void platformRestoreState(IDirect3DDevice9* device, PlatformStateBlock* block)
{
    GLDevice* glDevice = dynamic_cast<GLDevice*>(device);
    if (glDevice && block)
    {
        // Only the values that differ are set, and they go through SetRenderState and
        // SetSamplerState, so the device's own handling of a change runs for each.
        for (int state = 0; state < DEVICE_RENDER_STATES; ++state)
            if (glDevice->renderStates[state] != block->renderStates[state])
                glDevice->SetRenderState((D3DRENDERSTATETYPE)state, block->renderStates[state]);
        for (int sampler = 0; sampler < DEVICE_SAMPLERS; ++sampler)
            for (int type = 0; type < DEVICE_SAMPLER_STATES; ++type)
                if (glDevice->samplerStates[sampler][type] != block->samplerStates[sampler][type])
                    glDevice->SetSamplerState(sampler, (D3DSAMPLERSTATETYPE)type,
                                              block->samplerStates[sampler][type]);
    }
    // The block is deleted even when the device is not a GLDevice.
    delete block;
}
