// RecordingEffect: a stand-in ID3DXEffect for tests of the code that drives
// effects: it offers the techniques and parameters it is given by name, and
// records every call in order together with the last value of each
// parameter. Draws nothing; Begin reports one pass. Lives on the stack.
#pragma once

#include "platform/D3DX9Effect.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// AddRef and Release always answer 1 and free nothing, so the effect's lifetime is its scope.
// Handles are pointers into its own name lists and stay valid while it lives.
class RecordingEffect : public ID3DXEffect
{
public:
    RecordingEffect(std::vector<std::string> techniqueNames, std::vector<std::string> parameterNames)
        : techniqueNames(std::move(techniqueNames)), parameterNames(std::move(parameterNames))
    {
    }

    std::vector<std::string> calls;              // "technique X", "float X", "begin F", "pass", ...
    // The four maps hold the last value set for each parameter name; SetInt and SetBool land in
    // floats.
    std::map<std::string, float> floats;
    std::map<std::string, D3DXVECTOR4> vectors;
    std::map<std::string, D3DXMATRIX> matrices;
    std::map<std::string, IDirect3DBaseTexture9*> textures;
    std::string technique;                       // the current one, "" for none

    // Forgets the calls and values recorded so far.
    void clear()
    {
        calls.clear();
        floats.clear();
        vectors.clear();
        matrices.clear();
        textures.clear();
    }
    bool called(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }
    // Counts exact matches, so count("pass") gives the number of BeginPass calls.
    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }

    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    D3DXHANDLE GetTechniqueByName(LPCSTR name) override { return find(techniqueNames, name); }
    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, LPCSTR name) override
    {
        // Only top-level parameters are offered; any lookup under a parent finds nothing.
        return parent == nullptr ? find(parameterNames, name) : nullptr;
    }
    HRESULT SetTechnique(D3DXHANDLE handle) override
    {
        // A null handle is still recorded, as "technique " with an empty name, and then refused.
        technique = handle != nullptr ? handle : "";
        calls.push_back("technique " + technique);
        return handle != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
    }
    D3DXHANDLE GetCurrentTechnique() override { return nullptr; }
    HRESULT SetFloat(D3DXHANDLE h, FLOAT value) override { return record("float", h, floats, value); }
    HRESULT SetInt(D3DXHANDLE h, INT value) override { return record("float", h, floats, (float)value); }
    // TRUE is stored as 1.0 and FALSE as 0.0, under the same "float" kind as SetFloat.
    HRESULT SetBool(D3DXHANDLE h, BOOL value) override { return record("float", h, floats, value ? 1.0f : 0.0f); }
    HRESULT SetVector(D3DXHANDLE h, const D3DXVECTOR4* v) override { return record("vector", h, vectors, *v); }
    HRESULT SetMatrix(D3DXHANDLE h, const D3DXMATRIX* m) override { return record("matrix", h, matrices, *m); }
    HRESULT SetTexture(D3DXHANDLE h, IDirect3DBaseTexture9* t) override { return record("texture", h, textures, t); }
    // Values can be set but never read back through the effect; tests read the public maps
    // instead.
    HRESULT GetFloat(D3DXHANDLE, FLOAT*) override { return D3DERR_INVALIDCALL; }
    HRESULT GetVector(D3DXHANDLE, D3DXVECTOR4*) override { return D3DERR_INVALIDCALL; }
    HRESULT GetMatrix(D3DXHANDLE, D3DXMATRIX*) override { return D3DERR_INVALIDCALL; }
    HRESULT Begin(UINT* passes, DWORD flags) override
    {
        // The flags are recorded in decimal, e.g. "begin 0". passes must not be null, since it is
        // written unconditionally.
        calls.push_back("begin " + std::to_string(flags));
        *passes = 1;
        return D3D_OK;
    }
    HRESULT BeginPass(UINT) override
    {
        calls.push_back("pass");
        return D3D_OK;
    }
    // Neither CommitChanges nor EndPass is recorded.
    HRESULT CommitChanges() override { return D3D_OK; }
    HRESULT EndPass() override { return D3D_OK; }
    HRESULT End() override
    {
        calls.push_back("end");
        return D3D_OK;
    }
    HRESULT OnLostDevice() override { return D3D_OK; }
    HRESULT OnResetDevice() override { return D3D_OK; }

private:
    // Returns the stored string's own buffer, not the caller's, so SetTechnique and record can
    // read the name back from the handle. A null or unknown name gives null.
    static D3DXHANDLE find(const std::vector<std::string>& names, LPCSTR name)
    {
        for (const std::string& n : names)
            if (name != nullptr && n == name)
                return n.c_str();
        return nullptr;
    }
    template <typename T>
    HRESULT record(const char* kind, D3DXHANDLE handle, std::map<std::string, T>& values, const T& value)
    {
        // A null handle, such as an unknown name's, is refused without a record.
        if (handle == nullptr)
            return D3DERR_INVALIDCALL;
        calls.push_back(std::string(kind) + " " + handle);
        // Repeated sets of one parameter leave one entry holding the last value, but one call each
        // in calls.
        values[handle] = value;
        return D3D_OK;
    }

    std::vector<std::string> techniqueNames;
    std::vector<std::string> parameterNames;
};
