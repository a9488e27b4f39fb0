// GuiSounds: the menus' three sounds: the hover sound, the click sound and the
// rolling-ball loop that runs while menu screens change. Made once by the
// application at start-up (after the game state has been read) and kept for
// the whole run; widgets and screens reach it through the application object.
#pragma once

class ZEResourceCache;
class ZESoundSystem;
struct ZESoundHandle;
struct ZESoundVoice;

class GuiSounds
{
public:
    // Every interface sound plays at this volume (before the master volume), 0..1.
    static constexpr float volume = 0.7f;

    ZESoundVoice* transitionVoice = nullptr; // the running transition loop; null when none runs
    ZESoundHandle* rollSound;                // "roll.wav": the transition loop; null when it did not load
    ZESoundHandle* hoverSound;               // "kick.wav"
    ZESoundHandle* clickSound;               // "rodwall.wav"
    ZESoundSystem* soundSystem;              // not owned

    // Asks the cache for the three sounds ("roll.wav", "kick.wav",
    // "rodwall.wav", in this order); no voice is taken yet.
    GuiSounds(ZEResourceCache* resources, ZESoundSystem* soundSystem);
    GuiSounds(const GuiSounds&) = delete;
    GuiSounds& operator=(const GuiSounds&) = delete;

    // The hover or click sound once; skipped when no voice is free.
    void playHover();
    void playClick();
    // Starts the transition loop unless it already runs. When no voice is
    // free nothing plays and the next call tries again.
    void startTransition();
    // Ends the transition loop; does nothing when none runs.
    void stopTransition();

private:
    void playOnce(ZESoundHandle* sound);
};
