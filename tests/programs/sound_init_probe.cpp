// Starts the sound system once, as the game does, then makes each call the
// game makes (a voice, a sound and music loaded from the files named by the
// second and third arguments and played, the listener, the reaping) and
// closes it again. Exits 0 when a device came up, 1 when the system stayed
// silent and every call was safe, 2 when a silent system lent out a voice or
// loaded a sound. The error log goes to the file named by the first
// argument. Run as a process of its own because OpenAL reads its driver
// choice once per process.
#include "engine/audio/ZESoundSystem.h"
#include "engine/render/ZECamera.h"
#include "engine/util/ZEError.h"

#include <memory>
#include <string>

namespace
{
std::wstring wide(const char* text)
{
    std::string narrowText = text;
    return std::wstring(narrowText.begin(), narrowText.end());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        errorLogPath = wide(argv[1]);
    ZESoundSystem sound;
    bool started = sound.init();
    bool lent = false;
    if (argc > 3)
    {
        std::unique_ptr<ZESoundHandle> effect(sound.loadWav(wide(argv[2])));
        std::unique_ptr<ZESoundHandle> music(sound.loadOgg(wide(argv[3])));
        ZESoundVoice* oneShot = sound.createVoice({50, 0, 10});
        ZESoundVoice* looping = sound.createVoice({0, 0, 0});
        sound.play(oneShot, effect.get(), true, 0.7f, false);
        sound.play(looping, music.get(), false, 0.6f, true);
        sound.setVoiceUnscaled(looping, {0, 0, 0}, 0.3f);
        ZECamera camera{};
        sound.updateListener(camera);
        sound.releaseFinishedVoices();
        sound.stopVoice(looping);
        sound.releaseVoice(looping);
        lent = effect != nullptr || music != nullptr || oneShot != nullptr || looping != nullptr;
    }
    sound.close();
    if (started)
        return 0;
    return lent ? 2 : 1;
}
