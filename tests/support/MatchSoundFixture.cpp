/*
 * Opens the sound system, then the cache and the match sounds over a data root; TearDown undoes
 * this in reverse, and each step copes with members left null.
 */
#include "support/MatchSoundFixture.h"

#include <cstdlib>

#include "support/SoundFiles.h"
#include "support/SourceFolder.h"

void MatchSoundFixture::openOnTones(float seconds)
{
    // The last argument 0 keeps a driver the test already chose.
    setenv("ALSOFT_DRIVERS", "null", 0);
    scratch.makeDirectory("resources/sounds");
    // A failing assertion here returns from openOnTones before open, so nothing is opened.
    for (const char* name : {"roll.wav", "score1.wav", "score2.wav", "kick.wav", "rodwall.wav", "ballwall.wav",
                             "applause.wav"})
        ASSERT_TRUE(writeSineWav(scratch.file(std::string("resources/sounds/") + name), 1, 22050, seconds, 440.0f, 0.5f));
    open(scratch.path() + "/resources/");
}

void MatchSoundFixture::openOnDataTree()
{
    open(sourceFolder() + "/resources/");
}

void MatchSoundFixture::open(const std::string& root)
{
    ASSERT_TRUE(sound.init());
    cache = new ZEResourceCache(widen(root), nullptr, &sound);
    sounds = new MatchSounds(cache, &sound);
}

void MatchSoundFixture::TearDown()
{
    delete sounds;
    sounds = nullptr;
    if (cache != nullptr)
        cache->releaseAll();
    delete cache;
    cache = nullptr;
    sound.close();
}

int MatchSoundFixture::busyVoices() const
{
    int busy = 0;
    for (ZESoundVoice* voice : sound.voices)
        busy += voice != nullptr;
    return busy;
}
