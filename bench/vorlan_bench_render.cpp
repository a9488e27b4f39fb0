// Frame time of the match table as the game draws it: the renderer with the
// main effect, the shadow map and the table presentation at a kick-off, seen
// from the match camera, 1024 x 768 with the device's multisampling as the
// game asks for it (none on a software rasteriser), on whatever GL the
// process gets (run it under Mesa's software rasteriser with LP_NUM_THREADS=8
// and =2). Every frame ends with glFinish, so the time is the whole frame's.
// VORLAN_BENCH_NO_MSAA=1 draws without multisampling whatever the adapter
// offers.
//
// Against it, in the same run, a plain GL loop in a GL context of its own on
// the same window draws the same meshes with the same world matrices, the
// same GLSL (taken from the data tree's effect files) and the same uniform
// values into framebuffers of the same formats, presents the same way, and
// does nothing else: the cost of the engine's layers is the difference. The
// two take turns frame by frame, so that both see the same machine; each
// figure is the median of its frames.
//
// Where the time goes (FrameParts): frames with shadows timed part by part,
// in the same rounds; then the device made again with the other choice of
// multisampling (4x forced on when it was made without, off when with), and
// the same frame and its parts once more.
//
// Prints, last:
//   multisamples                                      the device's, as made
//   part_ms_<part>, part_ms_sum                       a frame with shadows, part by part
//   frame_ms_shadows, frame_ms_noshadows              the engine
//   frame_ms_baseline, frame_ms_baseline_noshadows    the plain loop
//   engine_over_baseline_shadows                      the first over the third
//   msaa<N>_part_ms_<part>, msaa<N>_frame_ms_shadows  the same with N samples instead
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ZESceneObject.h"
#include "engine/util/ZEString.h"
#include "scenarios/MatchTableScene.h"
#include "support/FrameTiming.h"

namespace
{
// VORLAN_BENCH_SMOKE=1 (the test suite's short run) draws two rounds only.
const bool smokeRun = std::getenv("VORLAN_BENCH_SMOKE") != nullptr;
const int warmUpFrames = smokeRun ? 1 : 10; // of each kind, before any is measured
const int measuredRounds = smokeRun ? 2 : 40; // each round draws one frame of each kind
const int width = 1024, height = 768; // the game's frame
const int shadowSize = 1024;

// ---- the effect files, read as the effect layer reads them --------------------------

struct PassSource
{
    std::string vertex, fragment;
    std::string cull = "ccw"; // none, cw or ccw, as the pass line says
};

struct EffectSource
{
    std::vector<std::string> uniforms;                       // "uniform TYPE NAME;"
    std::string shared;
    std::map<std::string, std::string> vertex, fragment;     // by shader name
    std::map<std::string, PassSource> techniques; // each technique's first (and only) pass
};

EffectSource readEffect(const std::string& path)
{
    EffectSource e;
    std::ifstream in(path, std::ios::binary);
    std::string line, section, name;
    std::string* code = nullptr;
    while (std::getline(in, line))
    {
        if (!line.empty() && line[0] == '@')
        {
            std::istringstream words(line);
            words >> section >> name;
            code = section == "@shared" ? &e.shared
                   : section == "@vertex" ? &e.vertex[name]
                   : section == "@fragment" ? &e.fragment[name] : nullptr;
            continue;
        }
        if (section == "@parameters")
        {
            std::istringstream words(line);
            std::string type, parameter;
            if ((words >> type >> parameter) && type.compare(0, 2, "//") != 0)
                e.uniforms.push_back("uniform " + type + " " + parameter + ";\n");
        }
        else if (section == "@technique" && line.compare(0, 4, "pass") == 0 && !e.techniques.count(name))
        {
            std::istringstream words(line);
            std::string word;
            PassSource pass;
            while (words >> word)
            {
                if (word.compare(0, 7, "vertex=") == 0)
                    pass.vertex = word.substr(7);
                if (word.compare(0, 9, "fragment=") == 0)
                    pass.fragment = word.substr(9);
                if (word.compare(0, 5, "cull=") == 0)
                    pass.cull = word.substr(5);
            }
            e.techniques[name] = pass;
        }
        else if (code != nullptr)
            *code += line + "\n";
    }
    return e;
}

GLuint compileShader(GLenum stage, const std::string& text)
{
    GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "baseline shader does not compile: %s\n", log);
    }
    return shader;
}

GLuint buildProgram(const EffectSource& e, const std::string& vertexName, const std::string& fragmentName)
{
    std::string common;
    for (const std::string& u : e.uniforms)
        common += u;
    std::string vs = "#version 330 core\n#define VERTEX_SHADER 1\n" + common +
                     "layout(location = 0) in vec3 inPosition;\nlayout(location = 1) in vec3 inNormal;\n"
                     "layout(location = 2) in vec2 inTexCoord0;\n" +
                     e.shared + e.vertex.at(vertexName);
    std::string fs = "#version 330 core\n#define FRAGMENT_SHADER 1\n" + common + "out vec4 outColor;\n" + e.shared +
                     e.fragment.at(fragmentName);
    GLuint program = glCreateProgram();
    GLuint v = compileShader(GL_VERTEX_SHADER, vs), f = compileShader(GL_FRAGMENT_SHADER, fs);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    return program;
}

// ---- the plain loop's own copies of the meshes and textures -------------------------

struct PlainMesh
{
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

// Reads a text mesh file (all the table's have POSITION NORMAL UV0).
std::map<std::string, PlainMesh> readModel(const std::string& path)
{
    std::map<std::string, PlainMesh> meshes;
    std::map<std::string, std::pair<std::vector<float>, std::vector<uint32_t>>> data;
    std::ifstream in(path, std::ios::binary);
    std::string line, mesh;
    int part = 0; // 1 vertices, 2 indices
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        if (first == "@mesh")
        {
            words >> mesh;
            part = 0;
        }
        else if (first == "@vertices")
            part = 1;
        else if (first == "@indices")
            part = 2;
        else if (first[0] == '@')
            part = 0;
        else if (part == 1)
        {
            data[mesh].first.push_back(std::strtof(first.c_str(), nullptr));
            float f;
            while (words >> f)
                data[mesh].first.push_back(f);
        }
        else if (part == 2)
        {
            data[mesh].second.push_back((uint32_t)std::strtoul(first.c_str(), nullptr, 10));
            uint32_t i;
            while (words >> i)
                data[mesh].second.push_back(i);
        }
    }
    for (auto& entry : data)
    {
        PlainMesh m;
        glGenVertexArrays(1, &m.vertexArray);
        glBindVertexArray(m.vertexArray);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, entry.second.first.size() * 4, entry.second.first.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, entry.second.second.size() * 4, entry.second.second.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = 32;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)12);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)24);
        glBindVertexArray(0);
        m.indexCount = (GLsizei)entry.second.second.size();
        meshes[entry.first] = m;
    }
    return meshes;
}

GLuint readTexture(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Row 0 at texture coordinate 0: the picture's top, as the game's textures.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

// ---- the plain loop ---------------------------------------------------------------------

class PlainLoop
{
public:
    bool make(MatchTableScene& scene, int samples)
    {
        this->scene = &scene;
        std::string root = narrow(MatchTableScene::resourcesRoot());
        EffectSource main = readEffect(root + "effects/TexturesAndColors.fx");
        EffectSource caster = readEffect(root + "effects/ShadowCaster.fx");
        for (int t = 0; t < ZEEffect::TECHNIQUE_COUNT; ++t)
        {
            PassSource pass = main.techniques.at(ZEEffect::techniqueNames[t]);
            programs[t] = buildProgram(main, pass.vertex, pass.fragment);
            culls[t] = pass.cull;
        }
        PassSource shadow = caster.techniques.at("Shadow");
        casterProgram = buildProgram(caster, shadow.vertex, shadow.fragment);
        casterCull = shadow.cull;
        casterWvp = glGetUniformLocation(casterProgram, "wvp");

        for (auto& model : scene.cache->models)
            if (model.second != nullptr)
                meshes[model.second] = readModel(root + "models/" + narrow(model.first));
        for (auto& texture : scene.cache->textures)
            textures[texture.second] = readTexture(root + "textures/" + narrow(texture.first));

        glGenSamplers(1, &linearWrap);
        glSamplerParameteri(linearWrap, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(linearWrap, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(linearWrap, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(linearWrap, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glGenSamplers(1, &pointClamp);
        glSamplerParameteri(pointClamp, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(pointClamp, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(pointClamp, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(pointClamp, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        // The shadow map and its depth, the frame and its depth, the resolved frame.
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, shadowSize, shadowSize, 0, GL_RED, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        shadowFramebuffer = framebuffer(0, shadowSize, shadowSize, GL_DEPTH_COMPONENT16, 0, shadowTexture);
        frameFramebuffer = framebuffer(GL_RGBA8, width, height, GL_DEPTH_COMPONENT16, samples, 0);
        resolvedFramebuffer = framebuffer(GL_RGBA8, width, height, 0, 0, 0);
        return glGetError() == GL_NO_ERROR;
    }

    void frame(bool shadows)
    {
        ZERenderer* renderer = scene->renderer;
        ZEShadowMap* map = renderer->shadowMap;
        scene->displayer->update();
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glFrontFace(GL_CW);

        D3DXMATRIX lightViewProj = map->lightView * map->lightProjection;
        if (shadows)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
            glViewport(0, 0, shadowSize, shadowSize);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, shadowSize - 824, shadowSize, 624);
            glClearColor(1, 1, 1, 1);
            glClearDepth(1.0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            setCull(casterCull);
            glUseProgram(casterProgram);
            for (ZESceneObject* object : renderer->sceneObjects)
            {
                if (object->model == nullptr)
                    continue;
                D3DXMATRIX wvp = object->world * lightViewProj;
                for (auto& mesh : meshes[object->model])
                {
                    ZEMaterial* material = object->material(mesh.first);
                    if (material == nullptr || !material->castsShadow)
                        continue;
                    glUniformMatrix4fv(casterWvp, 1, GL_FALSE, wvp);
                    draw(mesh.second);
                }
            }
        }

        glBindFramebuffer(GL_FRAMEBUFFER, frameFramebuffer);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ZEEffect* effect = renderer->effect;
        D3DXMATRIX view = *scene->camera.viewMatrix();
        D3DXMATRIX viewProjection = view * effect->projection;
        D3DXVECTOR4 camera(scene->camera.position, 1.0f);
        for (ZESceneObject* object : renderer->sceneObjects)
        {
            if (object->model == nullptr)
                continue;
            D3DXMATRIX wvp = object->world * viewProjection;
            for (auto& mesh : meshes[object->model])
            {
                ZEMaterial* m = object->material(mesh.first);
                if (m == nullptr)
                    continue;
                bool shadowed = shadows && m->receivesShadow;
                int t = ZEEffect::chooseTechnique(m->shadingMode, shadowed, m->texture != nullptr);
                GLuint program = programs[t];
                setCull(culls[t]);
                glUseProgram(program);
                glUniformMatrix4fv(glGetUniformLocation(program, "world"), 1, GL_FALSE, object->world);
                glUniformMatrix4fv(glGetUniformLocation(program, "wvp"), 1, GL_FALSE, wvp);
                glUniform4fv(glGetUniformLocation(program, "lightSourcePosition"), 1, effect->lightPosition);
                glUniform4fv(glGetUniformLocation(program, "cameraPosition"), 1, camera);
                glUniform1f(glGetUniformLocation(program, "ambienceFactor"), m->ambience);
                glUniform1f(glGetUniformLocation(program, "specPower"), m->specPower);
                glUniform1f(glGetUniformLocation(program, "specIntensity"), m->specIntensity);
                glUniform4fv(glGetUniformLocation(program, "meshColor"), 1, m->color);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, m->texture != nullptr ? textures[m->texture] : 0);
                glBindSampler(0, linearWrap);
                glUniform1i(glGetUniformLocation(program, "meshTexture"), 0);
                if (shadowed)
                {
                    glUniformMatrix4fv(glGetUniformLocation(program, "lightViewProj"), 1, GL_FALSE, lightViewProj);
                    glActiveTexture(GL_TEXTURE1);
                    glBindTexture(GL_TEXTURE_2D, shadowTexture);
                    glBindSampler(1, pointClamp);
                    glUniform1i(glGetUniformLocation(program, "shadowMap"), 1);
                }
                draw(mesh.second);
            }
        }

        // Present as the device does: resolve, then show in the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        int windowWidth = width, windowHeight = height;
        SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        SDL_GL_SwapWindow(window);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0); // the shadow map is drawn into next frame
        glActiveTexture(GL_TEXTURE0);
    }

    // The last frame, rows from the top, bytes R, G, B, A.
    std::vector<uint8_t> read()
    {
        std::vector<uint8_t> pixels((size_t)width * height * 4), row((size_t)width * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        for (int y = 0; y < height / 2; ++y)
        {
            uint8_t* a = &pixels[(size_t)y * width * 4];
            uint8_t* b = &pixels[(size_t)(height - 1 - y) * width * 4];
            std::memcpy(row.data(), a, row.size());
            std::memcpy(a, b, row.size());
            std::memcpy(b, row.data(), row.size());
        }
        return pixels;
    }

private:
    // Direct3D's cull modes on GL with clockwise front faces.
    static void setCull(const std::string& cull)
    {
        if (cull == "none")
            glDisable(GL_CULL_FACE);
        else
        {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == "cw" ? GL_FRONT : GL_BACK);
        }
    }
    static void draw(const PlainMesh& mesh)
    {
        glBindVertexArray(mesh.vertexArray);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    static GLuint framebuffer(GLenum colourFormat, int w, int h, GLenum depthFormat, int samples, GLuint colourTexture)
    {
        GLuint fb = 0;
        glGenFramebuffers(1, &fb);
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        if (colourTexture != 0)
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
        for (GLenum format : {colourFormat, depthFormat})
        {
            if (format == 0)
                continue;
            GLuint rb = 0;
            glGenRenderbuffers(1, &rb);
            glBindRenderbuffer(GL_RENDERBUFFER, rb);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, format == depthFormat ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                                      GL_RENDERBUFFER, rb);
        }
        return fb;
    }

    MatchTableScene* scene = nullptr;
    GLuint programs[ZEEffect::TECHNIQUE_COUNT] = {};
    std::string culls[ZEEffect::TECHNIQUE_COUNT];
    GLuint casterProgram = 0;
    std::string casterCull;
    GLint casterWvp = -1;
    std::map<ZEModel*, std::map<std::string, PlainMesh>> meshes;
    std::map<ZETextureHandle*, GLuint> textures;
    GLuint linearWrap = 0, pointClamp = 0;
    GLuint shadowTexture = 0, shadowFramebuffer = 0, frameFramebuffer = 0, resolvedFramebuffer = 0;
};

// One frame in the given GL context, finished; milliseconds.
template <typename Frame>
double timeFrame(SDL_Window* window, SDL_GLContext context, Frame frame)
{
    SDL_GL_MakeCurrent(window, context);
    return finishedFrameMs(frame);
}
} // namespace

int main()
{
    MatchTableScene scene;
    if (!scene.create(std::getenv("VORLAN_BENCH_NO_MSAA") == nullptr))
    {
        std::fprintf(stderr, "vorlan_bench_render: %s\n", scene.failure.c_str());
        return 1;
    }
    if (scene.renderer->shadowMap == nullptr)
    {
        std::fprintf(stderr, "vorlan_bench_render: no shadow map on this device\n");
        return 1;
    }
    D3DPRESENT_PARAMETERS parameters;
    scene.renderer->fillPresentParameters(&parameters);
    int samples = parameters.MultiSampleType >= D3DMULTISAMPLE_2_SAMPLES ? (int)parameters.MultiSampleType : 0;

    // The plain loop's own context: GL state is per context, so neither
    // disturbs what the other has bound.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext engineContext = SDL_GL_GetCurrentContext();
    SDL_GLContext plainContext = SDL_GL_CreateContext(window);
    PlainLoop plain;
    if (plainContext == nullptr || !plain.make(scene, samples))
    {
        std::fprintf(stderr, "vorlan_bench_render: the plain loop could not be set up\n");
        return 1;
    }

    auto engineFrame = [&](int shadowMode) {
        return timeFrame(window, engineContext, [&] {
            scene.setShadowMode(shadowMode);
            scene.frame();
        });
    };
    auto plainFrame = [&](bool shadows) { return timeFrame(window, plainContext, [&] { plain.frame(shadows); }); };

    FrameParts parts;
    auto timedEngineFrame = [&] {
        SDL_GL_MakeCurrent(window, engineContext);
        scene.setShadowMode(1);
        parts.time([&] { scene.displayer->update(); }, [&] { scene.renderer->render(); });
    };

    std::vector<double> times[4]; // engine with and without shadows, plain loop with and without
    for (int round = -warmUpFrames; round < measuredRounds; ++round)
    {
        double t[4] = {engineFrame(1), plainFrame(true), engineFrame(0), plainFrame(false)};
        if (round >= 0)
        {
            for (int k = 0; k < 4; ++k)
                times[k].push_back(t[k]);
            timedEngineFrame();
        }
    }
    double shadows = median(times[0]), baseline = median(times[1]);
    double noShadows = median(times[2]), baselineNoShadows = median(times[3]);

    // Both drew the same picture: count the pixels that differ visibly.
    plainFrame(true);
    std::vector<uint8_t> plainPixels = plain.read();
    engineFrame(1);
    std::vector<uint8_t> enginePixels;
    UINT w = 0, h = 0;
    scene.readFrame(enginePixels, w, h);
    long differing = 0;
    for (size_t i = 0; i + 3 < enginePixels.size() && i + 3 < plainPixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs((int)enginePixels[i + c] - (int)plainPixels[i + c]) > 8)
            {
                ++differing;
                break;
            }

    // The other choice of multisampling, on the same machine minutes later.
    int otherSamples = samples > 0 ? 0 : 4;
    FrameParts otherParts;
    std::vector<double> otherTimes;
    SDL_GL_MakeCurrent(window, engineContext);
    bool otherMade = resetWithSamples(scene.renderer, otherSamples);
    for (int round = -warmUpFrames; otherMade && round < measuredRounds; ++round)
    {
        double t = engineFrame(1);
        if (round >= 0)
        {
            otherTimes.push_back(t);
            otherParts.time([&] { scene.displayer->update(); }, [&] { scene.renderer->render(); });
        }
    }

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("renderer: %s\n", (const char*)glGetString(GL_RENDERER));
    std::printf("lp_num_threads: %s\n", threads != nullptr ? threads : "default");
    std::printf("pixels_differing_from_baseline: %ld\n", differing);
    if (otherMade)
    {
        std::string prefix = "msaa" + std::to_string(otherSamples) + "_";
        otherParts.print(prefix);
        std::printf("%sframe_ms_shadows: %.2f\n", prefix.c_str(), median(otherTimes));
    }
    else
        std::printf("msaa%d: not available\n", otherSamples);
    std::printf("multisamples: %d\n", samples);
    parts.print("");
    std::printf("frame_ms_shadows: %.2f\n", shadows);
    std::printf("frame_ms_noshadows: %.2f\n", noShadows);
    std::printf("frame_ms_baseline: %.2f\n", baseline);
    std::printf("frame_ms_baseline_noshadows: %.2f\n", baselineNoShadows);
    std::printf("engine_over_baseline_shadows: %.3f\n", shadows / baseline);
    std::fflush(stdout);
    SDL_GL_DeleteContext(plainContext);
    SDL_GL_MakeCurrent(window, engineContext);
    scene.destroy();
    return 0;
}
