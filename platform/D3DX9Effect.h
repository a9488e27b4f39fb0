// D3DX9Effect: effects read from our own text effect files and compiled to GL
// programs: D3DXCreateEffectFromFileW, ID3DXEffect and ID3DXBuffer. An effect
// is made on a device and owned by whoever created it (the resource cache);
// it needs the device's GL context current whenever it is called.
//
// The effect file format (each file also describes it in its header):
//
//   Lines before the first section are the file's header comment.
//   A line starting with "@" in its first column opens a section; the sections are
//     @parameters      one declaration per line: TYPE NAME [= VALUES] [OPTIONS]
//                      TYPE is float, vec2, vec3, vec4, mat4, int, bool or
//                      sampler2D. VALUES are the starting numbers, separated
//                      by spaces (a matrix: 16 numbers, row by row as D3DX
//                      writes it). A sampler2D takes the options
//                      filter=linear|point and address=wrap|clamp (default
//                      linear, wrap). Blank lines and "//" lines are skipped.
//     @shared          GLSL put into every shader after the declarations.
//     @vertex NAME     GLSL of one vertex shader (with its main).
//     @fragment NAME   GLSL of one fragment shader (with its main).
//     @technique NAME  one line per pass, in order:
//                      pass vertex=NAME fragment=NAME [cull=none|cw|ccw]
//                           [zenable=true|false] [zwrite=true|false]
//                           [blend=off|alpha|add]
//   Every shader is compiled as GLSL 3.30 core with, before its own code: a
//   uniform for each parameter; in a vertex shader the inputs inPosition
//   (vec3, location 0), inNormal (vec3, 1), inTexCoord0 (vec2, 2),
//   inTexCoord1 (vec2, 3), inColor (vec4, 4), inTexCoord2 (vec2, 5),
//   inTexCoord3 (vec2, 6), inTangent (vec3, 7); in a fragment shader the
//   output outColor (vec4). The macro VERTEX_SHADER or FRAGMENT_SHADER tells
//   shared code which stage it is in; the macros given at creation are defined
//   too. Matrices arrive as D3DX holds them and are applied as M * v
//   (`wvp * vec4(inPosition, 1.0)`).
//
// What it implements: techniques and top-level parameters by name (a missing
// name gives a null handle; any call with a null handle fails harmlessly);
// values kept in the effect across technique changes and uploaded at
// BeginPass (and by CommitChanges); Begin with flags 0 saves the device's
// render and sampler states and End restores them; compile errors as text in
// the error buffer; OnLostDevice/OnResetDevice keep every handle and value.
// What it does not: effect pools, include handlers, annotations, nested
// parameters, state blocks, shaders in HLSL.
#pragma once

#include "platform/D3D9.h"
#include "platform/D3DX9Math.h"

#include <string>

// A handle names a technique or a parameter; null means none. As in D3DX, a
// name string may be passed where a handle is expected.
typedef const char* D3DXHANDLE;

// Begin flags.
constexpr DWORD D3DXFX_DONOTSAVESTATE = 1 << 0;
constexpr DWORD D3DXFX_DONOTSAVESHADERSTATE = 1 << 1;
constexpr DWORD D3DXFX_DONOTSAVESAMPLERSTATE = 1 << 2;

// The effect file could not be read or compiled.
constexpr HRESULT D3DXERR_INVALIDDATA = (HRESULT)0x88760B59u;

// A macro definition for D3DXCreateEffectFromFileW: a list closed by {null, null}.
struct D3DXMACRO
{
    LPCSTR Name;
    LPCSTR Definition;
};

struct ID3DXInclude;
struct ID3DXEffectPool;

// A block of bytes handed back by D3DX (here: compile error text, NUL-terminated).
struct ID3DXBuffer : IUnknown
{
    virtual LPVOID GetBufferPointer() = 0;
    virtual DWORD GetBufferSize() = 0;
};

struct ID3DXEffect : IUnknown
{
    virtual D3DXHANDLE GetTechniqueByName(LPCSTR name) = 0;
    // parent must be null: only top-level parameters exist.
    virtual D3DXHANDLE GetParameterByName(D3DXHANDLE parent, LPCSTR name) = 0;
    virtual HRESULT SetTechnique(D3DXHANDLE technique) = 0;
    virtual D3DXHANDLE GetCurrentTechnique() = 0;

    virtual HRESULT SetFloat(D3DXHANDLE parameter, FLOAT value) = 0;
    virtual HRESULT SetInt(D3DXHANDLE parameter, INT value) = 0;
    virtual HRESULT SetBool(D3DXHANDLE parameter, BOOL value) = 0;
    virtual HRESULT SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* vector) = 0;
    virtual HRESULT SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* matrix) = 0;
    // Holds a reference to the texture until it is replaced or the effect goes.
    virtual HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT GetFloat(D3DXHANDLE parameter, FLOAT* value) = 0;
    virtual HRESULT GetVector(D3DXHANDLE parameter, D3DXVECTOR4* vector) = 0;
    virtual HRESULT GetMatrix(D3DXHANDLE parameter, D3DXMATRIX* matrix) = 0;

    // Starts the current technique: *passes receives its pass count. flags 0
    // saves the device state for End to restore; D3DXFX_DONOTSAVESTATE does not.
    virtual HRESULT Begin(UINT* passes, DWORD flags) = 0;
    // Sets the pass's render states, binds its GL program and uploads every value.
    virtual HRESULT BeginPass(UINT pass) = 0;
    // Uploads values changed since BeginPass.
    virtual HRESULT CommitChanges() = 0;
    virtual HRESULT EndPass() = 0;
    virtual HRESULT End() = 0;

    // Around a device reset: the GL programs are let go and built again.
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// Reads and compiles an effect file. D3D_OK with *effect set; otherwise
// *effect is null and the result is D3DERR_NOTFOUND for a file that cannot be
// read (no error buffer), D3DXERR_INVALIDDATA for a file that does not parse
// or compile (the error text in *compilationErrors, when asked for), or
// D3DERR_INVALIDCALL for missing arguments or no GL context. include, flags
// and pool are ignored. srcFile holds the file name's bytes, one to each wide
// character (platformFileName), so any folder name works.
HRESULT D3DXCreateEffectFromFileW(IDirect3DDevice9* device, LPCWSTR srcFile, const D3DXMACRO* defines,
                                  ID3DXInclude* include, DWORD flags, ID3DXEffectPool* pool, ID3DXEffect** effect,
                                  ID3DXBuffer** compilationErrors);

// Parses an effect file's text as D3DXCreateEffectFromFileW does, without
// compiling it: no device or GL context is needed. False with the messages in
// errors for a text that the creation would refuse before compiling. Lets the
// effect files be checked (and fuzzed) apart from a GL device.
bool parseEffectText(const std::string& text, const std::string& fileName, std::string& errors);
