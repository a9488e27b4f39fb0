/*
 * Keeps the data folder in one variable that the whole run shares; the executable's folder comes
 * from SDL.
 */
#include "platform/PlatformPaths.h"

#include <SDL.h>

namespace
{
std::string dataFolder = "./";
}

std::string platformExecutableFolder()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return std::string();
    std::string folder = base;
    // SDL allocated base, so it is freed once the string holds its bytes.
    SDL_free(base);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

void platformSetDataFolder(const std::string& folder)
{
    dataFolder = folder;
}

const std::string& platformDataFolder()
{
    return dataFolder;
}
