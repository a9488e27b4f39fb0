// Leak reports in the GL tests need every library's name. SDL unloads the GL
// driver when its last window goes, and LeakSanitizer, which looks only at
// the process's end, then finds the driver's own allocations in "unknown
// module" frames that no suppression can name. This program therefore keeps
// every library it loads: dlclose is answered here, in the executable, which
// the dynamic linker searches before the C library, and unloads nothing.
#include <dlfcn.h>

extern "C" int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
