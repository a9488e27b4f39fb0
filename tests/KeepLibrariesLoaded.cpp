// Leak reports need every library's name. SDL unloads the GL driver when its
// last window goes, and D-Bus when its video ends, and LeakSanitizer, which
// looks only at the process's end, then finds those libraries' own
// allocations in "unknown module" frames that no suppression can name. A test
// program of the sanitizer build therefore keeps every library it loads:
// dlclose is answered here, in the executable, which the dynamic linker
// searches before the C library, and unloads nothing.
#include <dlfcn.h>

extern "C" int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
