/*
 * Implements D3DXCreateEffectFromFileW on GL by reading a text effect format made of sections that
 * open with @ in the first column: parameters, shared GLSL, named vertex and fragment shaders, and
 * techniques whose lines list passes. Effect parses the whole file first and collects every error
 * it can. It then compiles each shader as GLSL 330 and links one program per distinct
 * vertex/fragment pair. Parameter values live in the Effect until BeginPass or CommitChanges
 * uploads them to the bound program. Callers go through Begin, BeginPass, EndPass and End; Begin
 * captures device state unless D3DXFX_DONOTSAVESTATE is given, and End restores it.
 */
#include "platform/D3DX9Effect.h"
#include "platform/RefCounted.h"
#include "platform/PlatformText.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/D3D9Internal.h"

namespace
{

// Splits at whitespace, so a blank line gives an empty vector; for example, "pass vertex=a" gives
// {"pass", "vertex=a"}.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        out.push_back(word);
    return out;
}

// GetBufferSize counts the terminating NUL that std::string keeps after its text, so a caller
// reading that many bytes gets a C string, even when the text is empty.
class TextBuffer : public RefCounted<ID3DXBuffer>
{
public:
    explicit TextBuffer(const std::string& text) : text(text) {}
    LPVOID GetBufferPointer() override { return &text[0]; }
    DWORD GetBufferSize() override { return (DWORD)text.size() + 1; }

private:
    std::string text;
};

enum class ParameterType
{
    Float,
    Vec2,
    Vec3,
    Vec4,
    Mat4,
    Int,
    Bool,
    Sampler2D,
};

// name is both the keyword matched in @parameters and the GLSL type written into each uniform
// declaration; components is how many values an "=" initialiser must give, so sampler2D takes
// none.
struct TypeInfo
{
    const char* name;
    ParameterType type;
    int components;
};

// parseParameter matches a parameter line's whole first word against these names.
const TypeInfo typeInfos[] = {
    {"float", ParameterType::Float, 1}, {"vec2", ParameterType::Vec2, 2},   {"vec3", ParameterType::Vec3, 3},
    {"vec4", ParameterType::Vec4, 4},   {"mat4", ParameterType::Mat4, 16},  {"int", ParameterType::Int, 1},
    {"bool", ParameterType::Bool, 1},   {"sampler2D", ParameterType::Sampler2D, 0},
};

// Scalars use values[0] and vectors their first components. A mat4 stores m[r][c] at r*4+c. Int
// and Bool are kept as floats and converted only at upload.
struct Parameter
{
    std::string name; // its c_str() is the parameter's handle
    const TypeInfo* type = nullptr;
    float values[16] = {};
    IDirect3DBaseTexture9* texture = nullptr; // referenced
    // Sampler options set by filter= and address=, applied to the texture unit on every upload.
    bool linearFilter = true;
    bool wrapAddress = true;
};

// A block of GLSL with the file line its first line came from.
struct Code
{
    // The file line of the first text line after the section header, written into #line so
    // compiler messages point into the effect file.
    int firstLine = 0;
    std::string text;
};

// vertex and fragment are keys into the shader maps, and line is used for errors. program may be
// shared with other passes that name the same pair, and locations runs parallel to
// Effect::parameters.
struct Pass
{
    std::string vertex;
    std::string fragment;
    int line = 0;
    // Render states the pass sets; absent ones are left as they are.
    std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> states;
    GLuint program = 0;
    std::vector<GLint> locations; // per parameter; -1 when the program does not use it
};

// line is where @technique stood, reported when the technique has no pass.
struct Technique
{
    std::string name; // its c_str() is the technique's handle
    int line = 0;
    std::vector<Pass> passes;
};

// The destructor is private, so an Effect is made with new and ended through Release, as both
// creation paths here do.
class Effect : public RefCounted<ID3DXEffect>
{
public:
    // A null device makes an effect that is only parsed, never built.
    Effect(IDirect3DDevice9* device) : device(device)
    {
        // Balanced by the Release in the destructor.
        if (device != nullptr)
            device->AddRef();
    }

    // Parses the file's text; false with messages in errors.
    bool parse(const std::string& text, const std::string& fileName);
    // Compiles every shader and links every pass; false with messages in errors.
    bool build();

    // Each parse message has the form "file(line): message\n" and build messages have "file: ...".
    // OnResetDevice clears this text before rebuilding, so only the new build's messages remain.
    std::string errors;
    std::string fileName;
    std::string defines; // "#define" lines from the creation macros

    // Searches in declaration order and answers the stored name's c_str as the handle; parse also
    // uses this to detect a repeated technique name.
    D3DXHANDLE GetTechniqueByName(LPCSTR name) override
    {
        if (name == nullptr)
            return nullptr;
        for (auto& t : techniques)
            if (t->name == name)
                return t->name.c_str();
        return nullptr;
    }
    // Parameters are only top-level, so any non-null parent answers null.
    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, LPCSTR name) override
    {
        if (parent != nullptr || name == nullptr)
            return nullptr;
        for (auto& p : parameters)
            if (p->name == name)
                return p->name.c_str();
        return nullptr;
    }
    // Accepts a handle or a plain name. A Begin already under way keeps running its own technique,
    // because it works from active and not from current.
    HRESULT SetTechnique(D3DXHANDLE handle) override
    {
        Technique* t = findTechnique(handle);
        if (t == nullptr)
            return D3DERR_INVALIDCALL;
        current = t;
        return D3D_OK;
    }
    D3DXHANDLE GetCurrentTechnique() override { return current != nullptr ? current->name.c_str() : nullptr; }

    // Writes only values[0], so on a vector or matrix it changes just the first component;
    // findNumeric rejects sampler handles.
    HRESULT SetFloat(D3DXHANDLE handle, FLOAT value) override
    {
        Parameter* p = findNumeric(handle);
        if (p == nullptr)
            return D3DERR_INVALIDCALL;
        p->values[0] = value;
        return D3D_OK;
    }
    // Stored as float, so integers above 16777216 in magnitude are rounded.
    HRESULT SetInt(D3DXHANDLE handle, INT value) override { return SetFloat(handle, (float)value); }
    HRESULT SetBool(D3DXHANDLE handle, BOOL value) override { return SetFloat(handle, value ? 1.0f : 0.0f); }
    // Copies only as many components as the type has: a vec2 takes x and y, and a float takes x
    // alone.
    HRESULT SetVector(D3DXHANDLE handle, const D3DXVECTOR4* vector) override
    {
        Parameter* p = findNumeric(handle);
        if (p == nullptr || vector == nullptr || p->type->type == ParameterType::Mat4)
            return D3DERR_INVALIDCALL;
        const float v[4] = {vector->x, vector->y, vector->z, vector->w};
        for (int i = 0; i < p->type->components && i < 4; ++i)
            p->values[i] = v[i];
        return D3D_OK;
    }
    // Row-major copy: m[r][c] goes to values[r*4+c], and GetMatrix reverses it.
    HRESULT SetMatrix(D3DXHANDLE handle, const D3DXMATRIX* matrix) override
    {
        Parameter* p = findNumeric(handle);
        if (p == nullptr || matrix == nullptr || p->type->type != ParameterType::Mat4)
            return D3DERR_INVALIDCALL;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                p->values[r * 4 + c] = matrix->m[r][c];
        return D3D_OK;
    }
    // AddRef comes before Release, so setting the texture already held cannot drop its count to
    // zero in between; null just clears the slot.
    HRESULT SetTexture(D3DXHANDLE handle, IDirect3DBaseTexture9* texture) override
    {
        Parameter* p = findParameter(handle);
        if (p == nullptr || p->type->type != ParameterType::Sampler2D)
            return D3DERR_INVALIDCALL;
        if (texture != nullptr)
            texture->AddRef();
        if (p->texture != nullptr)
            p->texture->Release();
        p->texture = texture;
        return D3D_OK;
    }
    HRESULT GetFloat(D3DXHANDLE handle, FLOAT* value) override
    {
        Parameter* p = findNumeric(handle);
        if (p == nullptr || value == nullptr)
            return D3DERR_INVALIDCALL;
        *value = p->values[0];
        return D3D_OK;
    }
    // Components the type lacks come back as zero; for example, a vec3 answers w = 0.
    HRESULT GetVector(D3DXHANDLE handle, D3DXVECTOR4* vector) override
    {
        Parameter* p = findNumeric(handle);
        if (p == nullptr || vector == nullptr || p->type->type == ParameterType::Mat4)
            return D3DERR_INVALIDCALL;
        float v[4] = {0, 0, 0, 0};
        for (int i = 0; i < p->type->components && i < 4; ++i)
            v[i] = p->values[i];
        *vector = D3DXVECTOR4(v[0], v[1], v[2], v[3]);
        return D3D_OK;
    }
    HRESULT GetMatrix(D3DXHANDLE handle, D3DXMATRIX* matrix) override
    {
        Parameter* p = findNumeric(handle);
        if (p == nullptr || matrix == nullptr || p->type->type != ParameterType::Mat4)
            return D3DERR_INVALIDCALL;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                matrix->m[r][c] = p->values[r * 4 + c];
        return D3D_OK;
    }

    // *passes is zeroed first, so a failing call reports no passes.
    HRESULT Begin(UINT* passes, DWORD flags) override
    {
        if (passes != nullptr)
            *passes = 0;
        if (current == nullptr)
            return D3DERR_INVALIDCALL;
        // A Begin without End left a capture behind; restoring it first means the new capture
        // records the state from before the earlier Begin.
        if (savedState != nullptr)
            platformRestoreState(device, savedState);
        savedState = nullptr;
        if ((flags & D3DXFX_DONOTSAVESTATE) == 0)
            savedState = platformCaptureState(device);
        active = current;
        if (passes != nullptr)
            *passes = (UINT)current->passes.size();
        return D3D_OK;
    }
    // The pass's render states are set before the program check, so a pass whose program failed to
    // build still changes states, then answers D3DERR_INVALIDCALL with activePass set.
    HRESULT BeginPass(UINT index) override
    {
        if (active == nullptr || index >= active->passes.size())
            return D3DERR_INVALIDCALL;
        Pass& pass = active->passes[index];
        activePass = &pass;
        for (const auto& state : pass.states)
            device->SetRenderState(state.first, state.second);
        if (pass.program == 0)
            return D3DERR_INVALIDCALL;
        glUseProgram(pass.program);
        upload(pass);
        return D3D_OK;
    }
    // Re-uploads every parameter of the bound pass, so setter calls made after BeginPass take
    // effect; without this they wait for the next BeginPass.
    HRESULT CommitChanges() override
    {
        if (activePass == nullptr || activePass->program == 0)
            return D3DERR_INVALIDCALL;
        upload(*activePass);
        return D3D_OK;
    }
    // Neither unbinds the program nor undoes the pass's render states; only End restores the state
    // that Begin captured.
    HRESULT EndPass() override
    {
        if (activePass == nullptr)
            return D3DERR_INVALIDCALL;
        activePass = nullptr;
        return D3D_OK;
    }
    HRESULT End() override
    {
        if (active == nullptr)
            return D3DERR_INVALIDCALL;
        active = nullptr;
        activePass = nullptr;
        if (savedState != nullptr)
        {
            platformRestoreState(device, savedState);
            savedState = nullptr;
        }
        return D3D_OK;
    }

    // Every pass is left with program 0, so BeginPass fails until OnResetDevice has rebuilt the
    // programs.
    HRESULT OnLostDevice() override
    {
        releasePrograms();
        return D3D_OK;
    }
    // Rebuilds from the GLSL kept in the shader maps, so the file is not read again.
    HRESULT OnResetDevice() override
    {
        releasePrograms();
        errors.clear();
        return build() ? D3D_OK : D3DXERR_INVALIDDATA;
    }

private:
    // Restores the captured state if the effect ends between Begin and End.
    ~Effect() override
    {
        if (savedState != nullptr)
            platformRestoreState(device, savedState);
        releasePrograms();
        for (auto& p : parameters)
            if (p->texture != nullptr)
                p->texture->Release();
        if (device != nullptr)
            device->Release();
    }

    // Pointer identity is tried first; the name comparison then needs handle to be a
    // NUL-terminated string.
    Technique* findTechnique(D3DXHANDLE handle)
    {
        if (handle == nullptr)
            return nullptr;
        for (auto& t : techniques)
            if (t->name.c_str() == handle)
                return t.get();
        // As in D3DX, a name string works as a handle too.
        for (auto& t : techniques)
            if (t->name == handle)
                return t.get();
        return nullptr;
    }
    Parameter* findParameter(D3DXHANDLE handle)
    {
        if (handle == nullptr)
            return nullptr;
        for (auto& p : parameters)
            if (p->name.c_str() == handle)
                return p.get();
        for (auto& p : parameters)
            if (p->name == handle)
                return p.get();
        return nullptr;
    }
    // Only parameters that hold values; sampler2D ones are excluded.
    Parameter* findNumeric(D3DXHANDLE handle)
    {
        Parameter* p = findParameter(handle);
        return p != nullptr && p->type->type != ParameterType::Sampler2D ? p : nullptr;
    }

    // For example, "a.fx(12): unknown parameter type 'foo'".
    void error(int line, const std::string& message)
    {
        errors += fileName + "(" + std::to_string(line) + "): " + message + "\n";
    }
    bool parseParameter(const std::string& line, int lineNumber);
    bool parsePass(const std::string& line, int lineNumber, Technique& technique);
    std::string source(bool vertexStage, const Code& code) const;
    GLuint compile(bool vertexStage, const std::string& name, const Code& code);
    void upload(Pass& pass);
    void releasePrograms();

    IDirect3DDevice9* device;
    std::vector<std::unique_ptr<Parameter>> parameters;
    std::vector<std::unique_ptr<Technique>> techniques;
    Code shared;
    std::map<std::string, Code> vertexShaders;
    std::map<std::string, Code> fragmentShaders;
    Technique* current = nullptr;
    Technique* active = nullptr;  // between Begin and End
    Pass* activePass = nullptr;   // between BeginPass and EndPass
    PlatformStateBlock* savedState = nullptr;
};

// Reads one line of the form "type name [= v1 ... vn] [option ...]". For example, "vec2 offset =
// 0.5 1;" gives the words vec2, offset, =, 0.5 and 1, which is two values for a vec2.
bool Effect::parseParameter(const std::string& line, int lineNumber)
{
    std::string text = line;
    size_t comment = text.find("//");
    if (comment != std::string::npos)
        text.erase(comment);
    // Only trailing semicolons are removed; a semicolon in the middle stays in its word and fails
    // the number check.
    while (!text.empty() && (text.back() == ';' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    std::vector<std::string> w = words(text);
    // A line that is only a comment or blanks declares nothing.
    if (w.empty())
        return true;
    if (w.size() < 2)
    {
        error(lineNumber, "a parameter needs a type and a name");
        return false;
    }
    const TypeInfo* type = nullptr;
    for (const TypeInfo& info : typeInfos)
        if (w[0] == info.name)
            type = &info;
    if (type == nullptr)
    {
        error(lineNumber, "unknown parameter type '" + w[0] + "'");
        return false;
    }
    for (auto& p : parameters)
    {
        if (p->name == w[1])
        {
            error(lineNumber, "parameter '" + w[1] + "' declared twice");
            return false;
        }
    }
    auto parameter = std::make_unique<Parameter>();
    parameter->name = w[1];
    parameter->type = type;
    size_t at = 2;
    if (at < w.size() && w[at] == "=")
    {
        ++at;
        int count = 0;
        // Values run until the first word that contains '=', which starts the options; "sampler2D
        // t = filter=point" therefore gives zero values, as a sampler needs.
        for (; at < w.size() && w[at].find('=') == std::string::npos; ++at, ++count)
        {
            const std::string& token = w[at];
            float value = 0.0f;
            if (type->type == ParameterType::Bool && (token == "true" || token == "false"))
                value = token == "true" ? 1.0f : 0.0f;
            else
            {
                char* end = nullptr;
                value = std::strtof(token.c_str(), &end);
                // The whole word must be a number, so "1.0f" is rejected for the f that is left
                // over.
                if (end == token.c_str() || *end != 0)
                {
                    error(lineNumber, "'" + token + "' is not a number");
                    return false;
                }
            }
            // Extra values beyond 16 are still counted, so the check below reports them rather
            // than writing past the array.
            if (count < 16)
                parameter->values[count] = value;
        }
        // The count must match exactly; a mat4 needs all 16 values, and a vec3 given 2 fails.
        if (count != type->components)
        {
            error(lineNumber, "parameter '" + w[1] + "' needs " + std::to_string(type->components) + " values");
            return false;
        }
    }
    // Options are accepted only for sampler2D; any leftover word on another type is an error.
    for (; at < w.size(); ++at)
    {
        const std::string& option = w[at];
        if (type->type == ParameterType::Sampler2D && (option == "filter=linear" || option == "filter=point"))
            parameter->linearFilter = option == "filter=linear";
        else if (type->type == ParameterType::Sampler2D && (option == "address=wrap" || option == "address=clamp"))
            parameter->wrapAddress = option == "address=wrap";
        else
        {
            error(lineNumber, "unknown option '" + option + "' for parameter '" + w[1] + "'");
            return false;
        }
    }
    parameters.push_back(std::move(parameter));
    return true;
}

// Reads "pass key=value ...", where the keys are vertex, fragment, cull, zenable, zwrite and
// blend. Blank lines and lines that start with // are skipped.
bool Effect::parsePass(const std::string& line, int lineNumber, Technique& technique)
{
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0].compare(0, 2, "//") == 0)
        return true;
    if (w[0] != "pass")
    {
        error(lineNumber, "expected a pass line in technique '" + technique.name + "'");
        return false;
    }
    Pass pass;
    pass.line = lineNumber;
    for (size_t i = 1; i < w.size(); ++i)
    {
        // Splits at the first '='; a word with no '=' gets an empty value, which the check below
        // rejects.
        size_t eq = w[i].find('=');
        std::string key = w[i].substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : w[i].substr(eq + 1);
        bool ok = true;
        if (key == "vertex")
            pass.vertex = value;
        else if (key == "fragment")
            pass.fragment = value;
        else if (key == "cull")
        {
            // 0 marks an unknown value, since none of the three cull modes is 0.
            DWORD mode = value == "none" ? D3DCULL_NONE : value == "cw" ? D3DCULL_CW : value == "ccw" ? D3DCULL_CCW : 0;
            ok = mode != 0;
            pass.states.push_back({D3DRS_CULLMODE, mode});
        }
        else if (key == "zenable" || key == "zwrite")
        {
            ok = value == "true" || value == "false";
            pass.states.push_back({key == "zenable" ? D3DRS_ZENABLE : D3DRS_ZWRITEENABLE, value == "true" ? 1u : 0u});
        }
        else if (key == "blend")
        {
            // alpha sets SRCALPHA with INVSRCALPHA, add sets ONE with ONE, and off only turns
            // blending off.
            if (value == "off")
                pass.states.push_back({D3DRS_ALPHABLENDENABLE, 0});
            else if (value == "alpha" || value == "add")
            {
                pass.states.push_back({D3DRS_ALPHABLENDENABLE, 1});
                pass.states.push_back({D3DRS_SRCBLEND, value == "alpha" ? (DWORD)D3DBLEND_SRCALPHA : (DWORD)D3DBLEND_ONE});
                pass.states.push_back(
                    {D3DRS_DESTBLEND, value == "alpha" ? (DWORD)D3DBLEND_INVSRCALPHA : (DWORD)D3DBLEND_ONE});
            }
            else
                ok = false;
        }
        else
            ok = false;
        // value.empty() also catches bare keys such as "vertex" or "vertex=".
        if (!ok || value.empty())
        {
            error(lineNumber, "unknown pass setting '" + w[i] + "'");
            return false;
        }
    }
    // Only presence is checked here; parse checks that the named shaders exist after the whole
    // file is read, so they may be defined after the technique.
    if (pass.vertex.empty() || pass.fragment.empty())
    {
        error(lineNumber, "a pass needs vertex= and fragment=");
        return false;
    }
    technique.passes.push_back(pass);
    return true;
}

// Goes line by line and keeps going after errors so that all messages are collected; each "&& ok"
// puts the call first so it still runs once ok is false.
bool Effect::parse(const std::string& text, const std::string& name)
{
    fileName = name;
    enum class Section
    {
        Header,
        Parameters,
        Shared,
        Vertex,
        Fragment,
        Technique,
    };
    Section section = Section::Header;
    Code* code = nullptr;
    Technique* technique = nullptr;
    bool ok = true;

    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line))
    {
        ++lineNumber;
        // Removes the carriage return of CRLF files, so it never reaches the GLSL or the words.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> w = words(line);
        // Sections open only in the first column, so GLSL and the header
        // comment may mention them freely.
        if (!line.empty() && line[0] == '@')
        {
            // Cleared before anything else, so lines after a faulty header fall into Header and
            // are ignored.
            code = nullptr;
            technique = nullptr;
            const std::string& keyword = w[0];
            std::string sectionName = w.size() > 1 ? w[1] : std::string();
            bool needsName = keyword == "@vertex" || keyword == "@fragment" || keyword == "@technique";
            if (needsName && (w.size() != 2))
            {
                error(lineNumber, keyword + " needs one name");
                ok = false;
                section = Section::Header;
                continue;
            }
            if (keyword == "@parameters")
                section = Section::Parameters;
            else if (keyword == "@shared")
            {
                section = Section::Shared;
                if (!shared.text.empty())
                {
                    error(lineNumber, "@shared appears twice");
                    ok = false;
                }
                code = &shared;
            }
            else if (keyword == "@vertex" || keyword == "@fragment")
            {
                bool vertex = keyword == "@vertex";
                section = vertex ? Section::Vertex : Section::Fragment;
                std::map<std::string, Code>& shaders = vertex ? vertexShaders : fragmentShaders;
                // A repeated name is reported, and its text is cleared below, so the later
                // definition replaces the earlier one.
                if (shaders.count(sectionName) != 0)
                {
                    error(lineNumber, keyword.substr(1) + " shader '" + sectionName + "' defined twice");
                    ok = false;
                }
                // operator[] creates the map entry for a new name.
                code = &shaders[sectionName];
                code->text.clear();
            }
            else if (keyword == "@technique")
            {
                section = Section::Technique;
                if (GetTechniqueByName(sectionName.c_str()) != nullptr)
                {
                    error(lineNumber, "technique '" + sectionName + "' defined twice");
                    ok = false;
                }
                // A duplicate technique is still added, so its pass lines are parsed and checked
                // too.
                techniques.push_back(std::make_unique<Technique>());
                technique = techniques.back().get();
                technique->name = sectionName;
                technique->line = lineNumber;
            }
            else
            {
                error(lineNumber, "unknown section '" + keyword + "'");
                ok = false;
                section = Section::Header;
            }
            if (code != nullptr)
                code->firstLine = lineNumber + 1;
            continue;
        }
        switch (section)
        {
        case Section::Header:
            break;
        case Section::Parameters:
            if (!w.empty() && w[0].compare(0, 2, "//") != 0)
                ok = parseParameter(line, lineNumber) && ok;
            break;
        case Section::Shared:
        case Section::Vertex:
        case Section::Fragment:
            // Lines are kept as they are, blank ones included, so the lines after #line stay in
            // step with the file.
            code->text += line + "\n";
            break;
        case Section::Technique:
            // technique is set whenever section is Technique, since both are assigned together at
            // the header.
            ok = parsePass(line, lineNumber, *technique) && ok;
            break;
        }
    }
    for (auto& t : techniques)
    {
        if (t->passes.empty())
        {
            error(t->line, "technique '" + t->name + "' has no pass");
            ok = false;
        }
        for (Pass& pass : t->passes)
        {
            if (vertexShaders.count(pass.vertex) == 0)
            {
                error(pass.line, "no vertex shader '" + pass.vertex + "'");
                ok = false;
            }
            if (fragmentShaders.count(pass.fragment) == 0)
            {
                error(pass.line, "no fragment shader '" + pass.fragment + "'");
                ok = false;
            }
        }
    }
    // The first technique becomes current, so SetTechnique is optional; this happens only when the
    // parse has succeeded.
    if (ok && !techniques.empty())
        current = techniques.front().get();
    return ok;
}

// Builds one shader's text in this order: the version line, the stage define, the creation macros,
// a uniform for every parameter, then fixed attribute inputs or the colour output, then the shared
// code and the stage's own code. Every parameter is declared in every shader, so a program that
// does not use one gets location -1 for it.
std::string Effect::source(bool vertexStage, const Code& code) const
{
    std::string s = "#version 330 core\n";
    s += vertexStage ? "#define VERTEX_SHADER 1\n" : "#define FRAGMENT_SHADER 1\n";
    s += defines;
    for (const auto& p : parameters)
        s += std::string("uniform ") + p->type->name + " " + p->name + ";\n";
    if (vertexStage)
    {
        s += "layout(location = 0) in vec3 inPosition;\n"
             "layout(location = 1) in vec3 inNormal;\n"
             "layout(location = 2) in vec2 inTexCoord0;\n"
             "layout(location = 3) in vec2 inTexCoord1;\n"
             "layout(location = 4) in vec4 inColor;\n"
             "layout(location = 5) in vec2 inTexCoord2;\n"
             "layout(location = 6) in vec2 inTexCoord3;\n"
             "layout(location = 7) in vec3 inTangent;\n";
    }
    else
    {
        s += "out vec4 outColor;\n";
    }
    // #line keeps the compiler's line numbers those of the effect file.
    if (!shared.text.empty())
        s += "#line " + std::to_string(shared.firstLine) + "\n" + shared.text;
    s += "#line " + std::to_string(code.firstLine) + "\n" + code.text;
    return s;
}

// Answers 0 on failure after adding the compiler log to errors.
GLuint Effect::compile(bool vertexStage, const std::string& name, const Code& code)
{
    std::string text = source(vertexStage, code);
    std::string log;
    GLuint shader =
        platformCompileShader(vertexStage ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, text.c_str(), &log);
    if (shader == 0)
        errors += fileName + ": " + (vertexStage ? "vertex" : "fragment") + " shader '" + name +
                  "' does not compile:\n" + log + "\n";
    return shader;
}

// Compiles every shader, including ones no pass names, and keeps going after failures so that
// every message is collected.
bool Effect::build()
{
    std::map<std::string, GLuint> vertexObjects;
    std::map<std::string, GLuint> fragmentObjects;
    bool ok = true;
    for (const auto& v : vertexShaders)
    {
        GLuint s = compile(true, v.first, v.second);
        ok = ok && s != 0;
        vertexObjects[v.first] = s;
    }
    for (const auto& f : fragmentShaders)
    {
        GLuint s = compile(false, f.first, f.second);
        ok = ok && s != 0;
        fragmentObjects[f.first] = s;
    }
    // Passes that pair the same shaders share one program.
    std::map<std::pair<std::string, std::string>, GLuint> programs;
    for (auto& t : techniques)
    {
        for (Pass& pass : t->passes)
        {
            // operator[] gives 0 for a shader that failed, and the pass is then skipped with
            // program 0, so its BeginPass fails.
            GLuint vs = vertexObjects[pass.vertex];
            GLuint fs = fragmentObjects[pass.fragment];
            if (vs == 0 || fs == 0)
                continue;
            auto key = std::make_pair(pass.vertex, pass.fragment);
            auto found = programs.find(key);
            GLuint program = 0;
            if (found != programs.end())
                program = found->second;
            else
            {
                std::string log;
                program = platformLinkProgram(vs, fs, &log);
                if (program == 0)
                {
                    errors += fileName + ": technique '" + t->name + "' does not link (vertex '" + pass.vertex +
                              "', fragment '" + pass.fragment + "'):\n" + log + "\n";
                    ok = false;
                }
                // A failed link is stored as 0 too, so each pair is linked and reported only once.
                programs[key] = program;
            }
            pass.program = program;
            pass.locations.clear();
            for (auto& p : parameters)
                pass.locations.push_back(program != 0 ? glGetUniformLocation(program, p->name.c_str()) : -1);
        }
    }
    // Linked programs keep what they need, so the shader objects are deleted once all linking is
    // done.
    for (const auto& s : vertexObjects)
        if (s.second != 0)
            glDeleteShader(s.second);
    for (const auto& s : fragmentObjects)
        if (s.second != 0)
            glDeleteShader(s.second);
    return ok;
}

// Texture units go to sampler parameters in declaration order, counting only those this program
// uses. For example, if samplers a and b are declared and the pass uses only b, then b gets unit
// 0.
void Effect::upload(Pass& pass)
{
    DWORD unit = 0;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        GLint location = pass.locations[i];
        if (location < 0)
            continue;
        const Parameter& p = *parameters[i];
        switch (p.type->type)
        {
        case ParameterType::Float:
            glUniform1f(location, p.values[0]);
            break;
        case ParameterType::Vec2:
            glUniform2fv(location, 1, p.values);
            break;
        case ParameterType::Vec3:
            glUniform3fv(location, 1, p.values);
            break;
        case ParameterType::Vec4:
            glUniform4fv(location, 1, p.values);
            break;
        case ParameterType::Mat4:
            // D3DX's row-major memory read as GL's column-major is the
            // transpose, so GLSL's M * v is D3DX's v * M.
            glUniformMatrix4fv(location, 1, GL_FALSE, p.values);
            break;
        case ParameterType::Int:
        case ParameterType::Bool:
            // The float is truncated toward zero, so a stored 2.7 uploads as 2.
            glUniform1i(location, (GLint)p.values[0]);
            break;
        case ParameterType::Sampler2D:
        {
            DWORD filter = p.linearFilter ? D3DTEXF_LINEAR : D3DTEXF_POINT;
            DWORD address = p.wrapAddress ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
            device->SetTexture(unit, p.texture);
            device->SetSamplerState(unit, D3DSAMP_MINFILTER, filter);
            device->SetSamplerState(unit, D3DSAMP_MAGFILTER, filter);
            device->SetSamplerState(unit, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
            device->SetSamplerState(unit, D3DSAMP_ADDRESSU, address);
            device->SetSamplerState(unit, D3DSAMP_ADDRESSV, address);
            glUniform1i(location, (GLint)unit);
            ++unit;
            break;
        }
        }
    }
}

// Programs can be shared between passes, so each is deleted once; every pass is then left with
// program 0 and a location of -1 for each parameter.
void Effect::releasePrograms()
{
    std::vector<GLuint> deleted;
    for (auto& t : techniques)
    {
        for (Pass& pass : t->passes)
        {
            if (pass.program != 0)
            {
                bool already = false;
                for (GLuint d : deleted)
                    already = already || d == pass.program;
                if (!already)
                {
                    glDeleteProgram(pass.program);
                    deleted.push_back(pass.program);
                }
            }
            pass.program = 0;
            pass.locations.assign(parameters.size(), -1);
        }
    }
}

} // namespace

// include, flags and pool are ignored. Both outputs are nulled first, so a failure never leaves a
// stale pointer behind.
HRESULT D3DXCreateEffectFromFileW(IDirect3DDevice9* device, LPCWSTR srcFile, const D3DXMACRO* defines,
                                  ID3DXInclude* include, DWORD flags, ID3DXEffectPool* pool, ID3DXEffect** effect,
                                  ID3DXBuffer** compilationErrors)
{
    (void)include;
    (void)flags;
    (void)pool;
    if (effect != nullptr)
        *effect = nullptr;
    if (compilationErrors != nullptr)
        *compilationErrors = nullptr;
    if (device == nullptr || srcFile == nullptr || effect == nullptr)
        return D3DERR_INVALIDCALL;
    // Shaders are GL objects: without the device's context there is nothing
    // to compile them into.
    if (SDL_GL_GetCurrentContext() == nullptr)
        return D3DERR_INVALIDCALL;

    // The file is read in binary mode, and parse strips the carriage returns itself.
    std::string path = platformFileName(srcFile);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return D3DERR_NOTFOUND;
    std::stringstream contents;
    contents << file.rdbuf();

    // Keeps the text after the last '/', so "effects/a.fx" gives "a.fx"; with no '/' the npos+1
    // wraps to 0 and the whole path is kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    Effect* made = new Effect(device);
    // The macro list ends at the first entry with a null Name, and a null Definition gives
    // "#define Name " with nothing after it.
    for (const D3DXMACRO* m = defines; m != nullptr && m->Name != nullptr; ++m)
        made->defines += std::string("#define ") + m->Name + " " + (m->Definition != nullptr ? m->Definition : "") + "\n";
    // build runs only after a successful parse, since it relies on the shader names every pass
    // refers to.
    bool ok = made->parse(contents.str(), name) && made->build();
    if (!ok)
    {
        // One message per line, without a line break after the last, so the
        // text can go to a log line by line as it is.
        std::string text = made->errors;
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        if (compilationErrors != nullptr)
            *compilationErrors = new TextBuffer(text);
        made->Release();
        return D3DXERR_INVALIDDATA;
    }
    *effect = made;
    return D3D_OK;
}

// Checks a file's text without a device or GL context: the effect is only parsed and never built,
// so errors holds parse messages only.
bool parseEffectText(const std::string& text, const std::string& fileName, std::string& errors)
{
    Effect* parsed = new Effect(nullptr);
    const bool ok = parsed->parse(text, fileName);
    errors = parsed->errors;
    parsed->Release();
    return ok;
}
