// An effect file's text through the effect reader alone (parseEffectText:
// what D3DXCreateEffectFromFileW does before it compiles), fast enough for a
// long campaign without a GL device. Beyond no crash: a text that is refused
// always says why.
#include "FuzzTarget.h"

#include "platform/D3DX9Effect.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string errors;
    if (!parseEffectText(text, "fuzz.fx", errors))
        FUZZ_CHECK(!errors.empty(), "a refused effect file says nothing about why");
    return 0;
}
