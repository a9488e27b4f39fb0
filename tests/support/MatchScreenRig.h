// MatchScreenRig: the game's match screen, initialised, current and ready for
// scripted frames, on an application object whose sound runs on OpenAL's
// null device (MenuSoundRig) and whose renderer has no device: the table's
// models are read into memory buffers, textures stay empty. It works in a
// scratch directory (the data tree linked in), where the saves and the error
// log go, with one profile, current, at level 0. One per fixture: create()
// in SetUp, destroy() in TearDown.
#pragma once

#include "support/MemoryDevice.h"
#include "support/MenuSoundRig.h"
#include "support/ScratchDirectory.h"

#include <string>

class FoosballGame;
class MatchScreen;
struct Profile;

class MatchScreenRig
{
public:
    // False when a step failed (OpenAL, the directory, the table's models).
    bool create(const std::string& profileName);
    // The game goes (the screen with it) and the directory is left.
    void destroy();

    ScratchDirectory scratch;
    MemoryDevice device;
    MenuSoundRig rig;
    FoosballGame* game = nullptr;
    Profile* profile = nullptr;
    MatchScreen* screen = nullptr;

private:
    std::string previousDirectory;
};
