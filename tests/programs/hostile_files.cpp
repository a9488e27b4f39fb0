// Writes one of the hostile sound files of tests/support/HostileFiles to a
// path, for the end-to-end tests and the fuzz targets' corpus:
//   hostile_files wav <path>              the 20-byte WAV claiming 2.7 GB
//   hostile_files music <path> <packets>  Ogg Vorbis of one-byte packets
#include "support/HostileFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    std::string bytes;
    if (argc == 3 && std::strcmp(argv[1], "wav") == 0)
        bytes = oversizedWav();
    else if (argc == 4 && std::strcmp(argv[1], "music") == 0)
        bytes = tinyPacketMusic(std::strtoul(argv[3], nullptr, 10));
    else
    {
        std::fprintf(stderr, "usage: hostile_files wav <path> | music <path> <packets>\n");
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
