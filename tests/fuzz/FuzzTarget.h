// FuzzTarget: what the fuzz targets in this folder share. Each target is one
// file <format>_fuzz.cpp defining LLVMFuzzerTestOneInput (and, where it needs
// a device, LLVMFuzzerInitialize), built twice: with libFuzzer for a campaign
// (VORLAN_FUZZ, clang) and with ReplayMain.cpp into an ordinary test that
// runs every file of its corpus and of its found inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A property the format promises that an input broke: says which and aborts,
// so that libFuzzer keeps the input and the replay test fails.
#define FUZZ_CHECK(condition, message)                                                                                \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            fuzzCheckFailed(#condition, message, __FILE__, __LINE__);                                                  \
    } while (false)

[[noreturn]] void fuzzCheckFailed(const char* condition, const std::string& message, const char* file, int line);

// Writes the input to a file of the given name in a folder of this process's
// own (made on first use, removed at exit) and returns its path: the game's
// loaders read files, as the game does.
std::string fuzzInputFile(const char* name, const uint8_t* data, std::size_t size);

// The error log goes to standard error only (no error.txt beside the corpus).
void fuzzQuietLog();
