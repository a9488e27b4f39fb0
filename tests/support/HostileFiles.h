// HostileFiles: sound files made to cost a careless loader far more than
// their size, for the tests that hold the game's bounds on them and for the
// fuzz targets' corpus (tests/programs/hostile_files writes them to disk).
#pragma once

#include <cstddef>
#include <string>

// A 20-byte RIFF/WAVE file whose "data" chunk declares 2.7 GB.
std::string oversizedWav();

// An Ogg Vorbis stream (44.1 kHz stereo) whose audio packets are one byte
// each, every one a silent long block worth 1024 frames (4096 decoded bytes):
// `packets` of them. About 2.1 file bytes per packet after 4 kB of headers,
// so 3000 packets make a 10 kB file that decodes to 12 MB and 500000 a 1 MB
// file that decodes to 2 GB.
std::string tinyPacketMusic(std::size_t packets);
