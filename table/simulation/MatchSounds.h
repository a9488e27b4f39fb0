// MatchSounds: the seven sounds of a match (rolling ball, kick, rod against
// the wall, ball against the wall, two goal sounds, applause) and the ones
// that take more than one call: the rolling loop that follows the ball, the
// kick, the two-part goal sound and the applause. Created and owned by the
// match screen for the whole run and also held, not owned, by the
// simulation, where a null set means silence. Positions are in the
// table-centred frame: (simulation x - length/2, y, simulation z - width/2).
// Every volume is scaled by the sound system's master volume; a sound that
// finds no free voice, or did not load, is skipped.
#pragma once

#include "engine/util/ZEMath.h"

class ZESoundSystem;
class ZEResourceCache;
struct ZESoundVoice;
struct ZESoundHandle;

class MatchSounds
{
public:
    // Loads the seven sounds through the cache, in the order of the fields
    // below; no rolling loop yet.
    MatchSounds(ZEResourceCache* resources, ZESoundSystem* soundSystem);

    // Ends the rolling loop and forgets its voice; nothing without one.
    void stopRolling();

    // Moves the rolling loop to position and sets its volume from the
    // ball's speed (0.07 up to 10 units/s, 0.7 from 100 units/s); nothing
    // without a rolling loop.
    void updateRolling(const ZEVector3& velocity, const ZEVector3& position);

    // One kick at position, volume 0..1.
    void playKick(const ZEVector3& position, float volume);

    // The two-part goal sound at the goal line of the far end (positiveEnd)
    // or of the near end; the first part at volume, the second at 0.7.
    void playGoal(bool positiveEnd, float volume);

    // The applause at the table's centre.
    void playApplause();

    ZESoundSystem* soundSystem;  // not owned
    ZEResourceCache* resources;  // not owned
    ZESoundVoice* rollingVoice;  // running rolling loop, null when none; lives until stopRolling

    // Owned by the resource cache; null when the file did not load.
    ZESoundHandle* rollBuffer;     // "roll.wav"
    ZESoundHandle* score1Buffer;   // "score1.wav"
    ZESoundHandle* score2Buffer;   // "score2.wav"
    ZESoundHandle* kickBuffer;     // "kick.wav"
    ZESoundHandle* rodWallBuffer;  // "rodwall.wav"
    ZESoundHandle* ballWallBuffer; // "ballwall.wav"
    ZESoundHandle* applauseBuffer; // "applause.wav"
};
