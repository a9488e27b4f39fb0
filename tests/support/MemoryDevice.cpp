/*
 * Implements a Direct3D device in memory: vertex and index buffers are plain byte vectors and
 * declarations keep a copy of their elements, so tests can read what the game wrote through bytes
 * and elements. Each object counts itself into the device's liveObjects when made and out on its
 * last Release. The device's fail flags turn creation or Lock into D3DERR_INVALIDCALL.
 */
#include "MemoryDevice.h"

namespace
{
// What every object the device makes shares: a reference count, the device
// it came from, and its place in the device's count of live objects.
template <typename Interface>
class MemoryObject : public Interface
{
public:
    // Starts at one reference, the creator's; the device must outlive every object it made, since
    // Release writes to it.
    explicit MemoryObject(MemoryDevice* device) : device(device) { device->liveObjects += 1; }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override
    {
        // Taken before the delete, so the return value does not read the freed object.
        ULONG left = --references;
        if (left == 0)
        {
            device->liveObjects -= 1;
            delete this;
        }
        return left;
    }
    HRESULT GetDevice(IDirect3DDevice9** out) override
    {
        *out = device;
        return D3D_OK;
    }

    MemoryDevice* device;
    ULONG references = 1;
};

// A buffer whose bytes live in memory; Lock hands them out.
template <typename Interface, D3DRESOURCETYPE kind>
class MemoryBuffer : public MemoryObject<Interface>
{
public:
    MemoryBuffer(MemoryDevice* device, UINT length) : MemoryObject<Interface>(device), data(length) {}
    D3DRESOURCETYPE GetType() override { return kind; }
    HRESULT Lock(UINT offset, UINT, void** out, DWORD) override
    {
        // The length argument is ignored; an offset equal to the size still succeeds, handing out
        // the end of the buffer.
        if (this->device->failLocks || offset > data.size())
            return D3DERR_INVALIDCALL;
        *out = data.data() + offset;
        return D3D_OK;
    }
    HRESULT Unlock() override { return D3D_OK; }

    std::vector<uint8_t> data;
};

class MemoryVertexBuffer : public MemoryBuffer<IDirect3DVertexBuffer9, D3DRTYPE_VERTEXBUFFER>
{
public:
    using MemoryBuffer::MemoryBuffer;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC*) override { return D3DERR_INVALIDCALL; }
};

class MemoryIndexBuffer : public MemoryBuffer<IDirect3DIndexBuffer9, D3DRTYPE_INDEXBUFFER>
{
public:
    using MemoryBuffer::MemoryBuffer;
    HRESULT GetDesc(D3DINDEXBUFFER_DESC*) override { return D3DERR_INVALIDCALL; }
};

class MemoryDeclaration : public MemoryObject<IDirect3DVertexDeclaration9>
{
public:
    MemoryDeclaration(MemoryDevice* device, const D3DVERTEXELEMENT9* list) : MemoryObject(device)
    {
        // Copies up to and including the element whose Stream is 0xFF, the list's end marker.
        for (;; ++list)
        {
            elements.push_back(*list);
            if (list->Stream == 0xFF)
                break;
        }
    }
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* out, UINT* count) override
    {
        *count = (UINT)elements.size();
        if (out != nullptr)
            for (size_t i = 0; i < elements.size(); ++i)
                out[i] = elements[i];
        return D3D_OK;
    }

    std::vector<D3DVERTEXELEMENT9> elements;
};
} // namespace

const std::vector<uint8_t>& MemoryDevice::bytes(IDirect3DVertexBuffer9* buffer)
{
    // The cast assumes a buffer made by this device.
    return static_cast<MemoryVertexBuffer*>(buffer)->data;
}

const std::vector<uint8_t>& MemoryDevice::bytes(IDirect3DIndexBuffer9* buffer)
{
    return static_cast<MemoryIndexBuffer*>(buffer)->data;
}

const std::vector<D3DVERTEXELEMENT9>& MemoryDevice::elements(IDirect3DVertexDeclaration9* declaration)
{
    return static_cast<MemoryDeclaration*>(declaration)->elements;
}

HRESULT MemoryDevice::CreateVertexBuffer(UINT length, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9** buffer, void**)
{
    // A zero length fails just as the flag does; buffersCreated counts vertex and index buffers
    // together, and only on success.
    if (failVertexBuffers || length == 0)
        return D3DERR_INVALIDCALL;
    *buffer = new MemoryVertexBuffer(this, length);
    buffersCreated += 1;
    return D3D_OK;
}

HRESULT MemoryDevice::CreateIndexBuffer(UINT length, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer9** buffer,
                                        void**)
{
    if (failIndexBuffers || length == 0)
        return D3DERR_INVALIDCALL;
    *buffer = new MemoryIndexBuffer(this, length);
    buffersCreated += 1;
    return D3D_OK;
}

HRESULT MemoryDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                              IDirect3DVertexDeclaration9** declaration)
{
    if (failDeclarations)
        return D3DERR_INVALIDCALL;
    *declaration = new MemoryDeclaration(this, elements);
    return D3D_OK;
}
