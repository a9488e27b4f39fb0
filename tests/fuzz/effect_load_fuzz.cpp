// An effect file through D3DXCreateEffectFromFileW on a real GL device (SDL's
// offscreen driver, Mesa's software GL), as the resource cache loads it:
// parsed, its shaders compiled and linked. Beyond no crash: a refused file
// comes with its error text; an effect that loads can run every technique
// it names, pass by pass, and goes away cleanly.
#include "FuzzTarget.h"
#include "GLTarget.h"

#include "engine/util/ZEString.h"
#include "platform/D3DX9Effect.h"

#include <sstream>
#include <string>

// The device opens before the first input, so its start-up is no input's cost.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzGLDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzInputFile("fuzz.fx", data, size);
    ID3DXEffect* effect = nullptr;
    ID3DXBuffer* errors = nullptr;
    const HRESULT result = D3DXCreateEffectFromFileW(fuzzGLDevice(), widenBytes(path).c_str(), nullptr, nullptr, 0, nullptr,
                                                     &effect, &errors);
    if (result != D3D_OK)
    {
        FUZZ_CHECK(effect == nullptr, "a failed load handed out an effect");
        FUZZ_CHECK(errors != nullptr && errors->GetBufferPointer() != nullptr &&
                       *static_cast<const char*>(errors->GetBufferPointer()) != '\0',
                   "a refused effect file came without its error text");
        errors->Release();
        return 0;
    }
    FUZZ_CHECK(effect != nullptr && errors == nullptr, "a loaded effect without the effect, or with errors");

    // Every technique the file names runs its passes.
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    fuzzGLDevice()->BeginScene();
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string keyword, name;
        // A section opens only in the first column.
        if (line.empty() || line[0] != '@' || !(words >> keyword >> name) || keyword != "@technique" ||
            name.find('\0') != std::string::npos)
            continue;
        D3DXHANDLE technique = effect->GetTechniqueByName(name.c_str());
        FUZZ_CHECK(technique != nullptr, "technique " + name + " is named in the file but not found");
        FUZZ_CHECK(effect->SetTechnique(technique) == D3D_OK, "technique " + name + " cannot be set");
        UINT passes = 0;
        FUZZ_CHECK(effect->Begin(&passes, 0) == D3D_OK, "technique " + name + " does not begin");
        for (UINT p = 0; p < passes; ++p)
        {
            FUZZ_CHECK(effect->BeginPass(p) == D3D_OK, "pass " + std::to_string(p) + " of " + name);
            effect->EndPass();
        }
        effect->End();
    }
    fuzzGLDevice()->EndScene();
    effect->Release();
    return 0;
}
