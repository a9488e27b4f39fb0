// MatchSoundFixture: the match sound set on a real sound system, the base of
// the tests of what the simulation and the controls voice. SetUp of the test
// opens it on generated tones (the seven match sounds as sine tones of one
// length in a scratch data tree, on OpenAL's null device) or on the data
// tree's own sounds (on whatever device the test chose first, such as the
// wave backend); TearDown gives everything back: the set, the cache's
// handles and the sound system.
#pragma once

#include <gtest/gtest.h>

#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "support/ScratchDirectory.h"
#include "table/simulation/MatchSounds.h"

class MatchSoundFixture : public ::testing::Test
{
protected:
    // The seven sounds as sine tones of `seconds` each; fails the test when
    // a file cannot be written or OpenAL cannot be opened.
    void openOnTones(float seconds);
    // The data tree's sounds; fails the test when OpenAL cannot be opened.
    void openOnDataTree();
    void TearDown() override;

    // Voices lent out by the sound system right now.
    int busyVoices() const;

    ZESoundSystem sound;
    ZEResourceCache* cache = nullptr;
    MatchSounds* sounds = nullptr;

private:
    void open(const std::string& root);
    ScratchDirectory scratch;
};
