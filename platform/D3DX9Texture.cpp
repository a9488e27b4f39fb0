/*
 * Decodes PNG files into BGRA pixel arrays with libpng's simplified reader and turns them into
 * Direct3D 9 textures. platformPrefetchTextureFiles puts one shared entry per file name into a
 * process-wide map under a mutex and starts a thread to fill it. D3DXCreateTextureFromFileW takes
 * its name's entry, waits on the condition variable until the reader marks it done, or else
 * decodes the file itself. The pixels go to platformCreateTextureWith, or failing that into a
 * managed texture locked and filled row by row.
 */
#include "platform/D3DX9Texture.h"
#include "platform/D3D9Internal.h"
#include "platform/PlatformText.h"

#include <png.h>

#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Larger pictures than any card of the time could hold are refused before
// anything is allocated for them.
const png_uint_32 maxTextureSide = 8192;

struct Picture
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<uint8_t> pixels;  // BGRA rows, top first, no padding
};

// Decodes path into picture; false for a missing or unreadable file.
bool readPicture(const std::string& path, Picture& picture)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Sides are checked from the header alone, before any pixel buffer is allocated;
    // png_image_free releases what begin_read took.
    if (image.width == 0 || image.height == 0 || image.width > maxTextureSide || image.height > maxTextureSide)
    {
        png_image_free(&image);
        return false;
    }
    // BGRA is exactly the byte order of a locked A8R8G8B8 texel.
    image.format = PNG_FORMAT_BGRA;
    const size_t rowBytes = (size_t)image.width * 4;
    picture.pixels.assign(rowBytes * image.height, 0);
    // On failure the partial buffer is dropped and width and height stay untouched, so picture
    // never holds half-decoded data.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), (png_int_32)rowBytes, nullptr))
    {
        png_image_free(&image);
        picture.pixels.clear();
        return false;
    }
    picture.width = image.width;
    picture.height = image.height;
    return true;
}

// The files being read ahead, by name, until a texture takes each. The
// readers are joined when the process ends.
struct Prefetch
{
    // Shared by the map and its reader thread, so the reader can still fill it after
    // takePrefetched has erased it; done and read change only under the mutex.
    struct Entry
    {
        bool done = false;
        bool read = false;
        Picture picture;
    };
    std::mutex mutex;
    std::condition_variable finished;
    std::map<std::string, std::shared_ptr<Entry>> entries;
    std::vector<std::thread> readers;

    ~Prefetch()
    {
        for (std::thread& reader : readers)
            reader.join();
    }
};

Prefetch& prefetch()
{
    // Built at the first call and destroyed at exit, where its destructor joins every reader, even
    // those whose pixels were never taken.
    static Prefetch state;
    return state;
}

// The pixels read ahead for path, waiting for them if need be. False when
// nothing was read ahead for it or the read failed.
bool takePrefetched(const std::string& path, Picture& picture)
{
    Prefetch& state = prefetch();
    std::unique_lock<std::mutex> lock(state.mutex);
    auto found = state.entries.find(path);
    if (found == state.entries.end())
        return false;
    std::shared_ptr<Prefetch::Entry> entry = found->second;
    // Erased before waiting, so each prefetch serves one texture; a later request for the same
    // name reads the file itself.
    state.entries.erase(found);
    // wait releases the mutex while blocked, so the reader can take it to set done.
    state.finished.wait(lock, [&] { return entry->done; });
    if (!entry->read)
        return false;
    picture = std::move(entry->picture);
    return true;
}
} // namespace

void platformPrefetchTextureFiles(const std::vector<std::wstring>& files)
{
    Prefetch& state = prefetch();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (const std::wstring& file : files)
    {
        std::string path = platformFileName(file.c_str());
        if (state.entries.count(path) != 0)
            continue;
        auto entry = std::make_shared<Prefetch::Entry>();
        state.entries[path] = entry;
        state.readers.emplace_back([path, entry, &state] {
            Picture picture;
            bool read = readPicture(path, picture);
            // The decode ran without the lock; only the handoff is locked, and notify_all wakes
            // every waiter since each checks its own entry.
            std::lock_guard<std::mutex> done(state.mutex);
            entry->picture = std::move(picture);
            entry->read = read;
            entry->done = true;
            state.finished.notify_all();
        });
    }
}

HRESULT D3DXCreateTextureFromFileW(IDirect3DDevice9* device, LPCWSTR srcFile, IDirect3DTexture9** texture)
{
    if (texture != nullptr)
        *texture = nullptr;
    if (device == nullptr || srcFile == nullptr || texture == nullptr)
        return D3DERR_INVALIDCALL;

    std::string path = platformFileName(srcFile);
    Picture image;
    // A missing or failed prefetch falls back to a fresh read, so the answer matches reading
    // without prefetch.
    if (!takePrefetched(path, image) && !readPicture(path, image))
        return D3DERR_NOTAVAILABLE;
    if (SUCCEEDED(platformCreateTextureWith(device, image.width, image.height, image.pixels, texture)))
        return D3D_OK;
    const size_t rowBytes = (size_t)image.width * 4;
    const std::vector<uint8_t>& pixels = image.pixels;

    IDirect3DTexture9* made = nullptr;
    HRESULT result = device->CreateTexture(image.width, image.height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made,
                                           nullptr);
    if (FAILED(result) || made == nullptr)
        return FAILED(result) ? result : D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked = {};
    result = made->LockRect(0, &locked, nullptr, 0);
    // A pitch shorter than a decoded row would make each copy overrun its row, so it is refused; a
    // lock that succeeded is undone before the texture is released.
    if (FAILED(result) || locked.pBits == nullptr || locked.Pitch < (INT)rowBytes)
    {
        if (SUCCEEDED(result))
            made->UnlockRect(0);
        made->Release();
        return FAILED(result) ? result : D3DERR_INVALIDCALL;
    }
    uint8_t* target = static_cast<uint8_t*>(locked.pBits);
    // Rows go one by one because the pitch may exceed width*4: width 3 copies 12 bytes into rows
    // that may start 16 bytes apart.
    for (png_uint_32 row = 0; row < image.height; ++row)
        std::memcpy(target + (size_t)row * locked.Pitch, pixels.data() + row * rowBytes, rowBytes);
    made->UnlockRect(0);
    *texture = made;
    return D3D_OK;
}
