// Starts the sound system once and closes it again, as the game does, and
// exits 0 when it came up, 1 when not. The
// error log goes to the file named by the first argument. Run as a process of
// its own because OpenAL reads its driver choice once per process.
#include "engine/audio/ZESoundSystem.h"
#include "engine/util/ZEError.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc > 1)
    {
        std::string log = argv[1];
        errorLogPath = std::wstring(log.begin(), log.end());
    }
    ZESoundSystem sound;
    bool started = sound.init();
    sound.close();
    return started ? 0 : 1;
}
