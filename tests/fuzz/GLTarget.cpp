/*
 * Opens one GL-backed Direct3D device on first use, hands it out afterwards, and destroys it at
 * exit.
 */
#include "GLTarget.h"

#include "FuzzTarget.h"
#include "support/GLTestDevice.h"

#include <cstdio>
#include <cstdlib>

namespace
{
GLTestDevice* test = nullptr;

void destroyDevice()
{
    test->destroy();
    delete test;
}
} // namespace

IDirect3DDevice9* fuzzGLDevice()
{
    if (test != nullptr)
        return test->device;
    // The last argument 0 keeps any value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    fuzzQuietLog();
    test = new GLTestDevice;
    if (!test->create())
    {
        std::fprintf(stderr, "no GL device: %s\n", test->failure);
        std::abort();
    }
    // Registered only after create succeeded, so destroyDevice never runs on a failed device.
    std::atexit(destroyDevice);
    return test->device;
}
