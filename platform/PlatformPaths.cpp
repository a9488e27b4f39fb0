#include "platform/PlatformPaths.h"

#include <SDL.h>

std::string platformExecutableFolder()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return std::string();
    std::string folder = base;
    SDL_free(base);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}
