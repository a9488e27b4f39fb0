// ZEWaveCheck: whether the sizes a sound file's headers declare fit in the
// file, checked before ALUT reads it. ALUT allocates every chunk's declared
// size before it reads the chunk (also a chunk it only skips), so a 20-byte
// file whose data chunk claims 2.7 GB would make it reserve 2.7 GB only to
// find the bytes missing. A file that passes never makes ALUT allocate more
// than the file holds (twice that for u-law or A-law data). Used by the sound
// system.
#pragma once

#include <istream>
#include <string>

// Walks the headers the way ALUT reads the file of that name: a RIFF/WAVE
// file chunk by chunk up to its "data" chunk, or the header of a Sun/NeXT
// ".snd" file, which ALUT takes under any name, both its data offset and its
// data length. A name ending in ".raw" passes: ALUT reads such a file whole
// and headerless. False when a declared offset or size runs past the end of
// the stream, lies above 2^31 - 1 bytes (ALUT's size type) or is negative.
// Headers that are cut short, unknown formats and anything else ALUT refuses
// without allocating pass: ALUT then names the fault itself.
bool waveSizesFit(std::istream& in, const std::string& fileName);
