#include "FuzzTarget.h"

#include "engine/util/ZEError.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#if defined(VORLAN_FUZZ_CAMPAIGN)
// A campaign's program is built with AddressSanitizer: its runtime keeps its
// hands off __tls_get_addr, as in every sanitizer run of the tests
// (tests/CMakeLists.txt says why). The replay main has options of its own.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

namespace
{
std::string scratchFolder;

void removeScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder, ignored);
}
} // namespace

void fuzzCheckFailed(const char* condition, const std::string& message, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n  %s\n", file, line, condition, message.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string fuzzInputFile(const char* name, const uint8_t* data, std::size_t size)
{
    if (scratchFolder.empty())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlan-fuzz-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr)
        {
            std::perror("mkdtemp");
            std::abort();
        }
        scratchFolder = pattern;
        std::atexit(removeScratchFolder);
    }
    const std::string path = scratchFolder + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void fuzzQuietLog()
{
    errorLogPath.clear();
}
