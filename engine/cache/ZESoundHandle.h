// ZESoundHandle: the cell that names one loaded sound: the index of the
// sound system's OpenAL buffer that holds it. Created by the sound system's
// loaders, kept by the resource cache for the whole run; users keep its
// address (a ZESoundHandle*). A null ZESoundHandle* means the sound did not
// load and plays nothing.
#pragma once

#include <cstdint>

struct ZESoundHandle
{
    int32_t buffer = 0; // index 0..15 into the sound system's buffers
};
