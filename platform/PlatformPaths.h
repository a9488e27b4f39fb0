// PlatformPaths: where the program itself lies, and where the platform layer
// reads the few data files it loads on its own (the window icons). Implements
// the executable's folder through SDL_GetBasePath, which needs no SDL_Init;
// holds the data folder for the whole run.
#pragma once

#include <string>

// The folder of the running executable, symbolic links resolved, ending in
// '/'; empty when the system does not tell.
std::string platformExecutableFolder();

// The folder that holds resources/ (ending in '/'; "./" by default, the
// working folder). The icons of LoadIconW and LoadImageW are read from its
// resources/textures/. Set once at start-up, before the window class.
void platformSetDataFolder(const std::string& folder);
const std::string& platformDataFolder();
