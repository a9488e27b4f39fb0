// The replay main: runs a fuzz target over every file of the folders (or
// files) given on its command line, in name order, without libFuzzer, so the
// corpus and every input that once failed are an ordinary test in any build.
// Fails when a target aborts (a broken check, a sanitizer's report) or when
// it found no input at all.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

#if defined(__SANITIZE_ADDRESS__)
// No single allocation may exceed the game's whole memory bound (300 MB):
// under AddressSanitizer one that would is reported at once, so an input
// that once made a loader reserve gigabytes fails here even when the memory
// is never touched. The runtime keeps its hands off __tls_get_addr, as in
// every sanitizer run of the tests (tests/CMakeLists.txt says why), also when
// a replay is started by hand.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=300:intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path place(argv[i]);
        if (std::filesystem::is_directory(place))
        {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(place))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        }
        else if (std::filesystem::is_regular_file(place))
            inputs.push_back(place);
    }
    std::sort(inputs.begin(), inputs.end());
    for (const std::filesystem::path& input : inputs)
    {
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "replaying %s (%zu bytes)\n", input.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
