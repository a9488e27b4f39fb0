// MenuSoundRig: an application object whose sound system runs on OpenAL's
// null device (ALSOFT_DRIVERS=null), with a resource cache over the data
// tree's sounds and the GUI sound set made from it; no window, device or
// input. For tests of the menus' sounds and screen changes. One per fixture:
// create() in SetUp, destroy() in TearDown.
#pragma once

#include <vector>

class FoosballGame;
class ZEResourceCache;

class MenuSoundRig
{
public:
    // False when OpenAL could not be opened.
    bool create();
    void destroy();

    // Voices lent out by the sound system right now.
    int voicesTaken() const;
    // Whether the voice's source is playing, and looping.
    bool playing(int slot) const;
    bool looping(int slot) const;
    // The OpenAL buffer attached to the slot's source.
    unsigned bufferOf(int slot) const;
    // Gain of the slot's source.
    float gainOf(int slot) const;
    // Stops a source as if its sound had ended.
    void finish(int slot);

    // The OpenAL buffers of every voice taken since the last call, by slot;
    // the voices are ended and given back, so each sound is counted once.
    std::vector<unsigned> soundsStarted();
    // The buffers of the GUI sound set's hover and click sounds.
    unsigned hoverBuffer() const;
    unsigned clickBuffer() const;

    FoosballGame* game = nullptr;
    ZEResourceCache* cache = nullptr;

private:
    bool openedSound = false;
};
