// MatchTableScene: the table as a match shows it, on a real renderer of our
// GL layer in a hidden window: the resource cache on the source tree's data,
// the match camera and light, the shadow map, the simulation at its kick-off
// with the human player's control (the midfield rod follows the mouse) and
// the table presentation in the scene, set up the way the match screen does
// it. Shared by the picture tests and the render benchmark; header only so
// that programs outside the test suite can use it. One per process at a time;
// create, then frames, then destroy.
#pragma once

#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZECamera.h"
#include "engine/render/ZEEffect.h"
#include "engine/render/ZERenderer.h"
#include "engine/render/ZEShadowMap.h"
#include "game/match/FoosballDisplayer.h"
#include "game/match/MatchView.h"
#include "platform/D3D9Test.h"
#include "platform/Win32.h"
#include "table/control/AssistedControl.h"
#include "table/simulation/FoosballSimulation.h"

#include <cstdlib>
#include <string>

class MatchTableScene
{
public:
    HWND window = nullptr;
    ZERenderer* renderer = nullptr;
    ZEResourceCache* cache = nullptr;
    ZECamera camera;
    FoosballSimulation simulation;
    AssistedControl userControl;
    FoosballDisplayer* displayer = nullptr;
    std::string failure; // why create failed

    // The data tree of the source folder: VORLAN_SOURCE_DIR, else the
    // working directory.
    static std::wstring resourcesRoot()
    {
        const char* source = std::getenv("VORLAN_SOURCE_DIR");
        std::string root = std::string(source != nullptr ? source : ".") + "/resources/";
        return std::wstring(root.begin(), root.end());
    }

    // Only the renderer's device as the game makes it and its second stage,
    // with the cache on the data tree: no camera, light, shadow map or table
    // yet (a match screen made on it brings its own).
    bool openRenderer(bool multisampling = false, int shaderModel = 3)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        d3d9ResetTestSettings();
        if (!multisampling)
            d3d9TestSettings().multisample4 = 0;
        if (shaderModel < 3)
        {
            d3d9TestSettings().overrideShaderVersions = true;
            d3d9TestSettings().vertexShaderMajor = shaderModel;
            d3d9TestSettings().vertexShaderMinor = 0;
            d3d9TestSettings().pixelShaderMajor = shaderModel;
            d3d9TestSettings().pixelShaderMinor = 0;
        }
        // The offscreen driver's display has no mode list of its own.
        d3d9TestSettings().overrideModes = true;
        d3d9TestSettings().modes = {{1024, 768, 60, D3DFMT_X8R8G8B8}};
        d3d9TestSettings().currentMode = {1024, 768, 60, D3DFMT_X8R8G8B8};

        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_CLASSDC;
        wc.lpfnWndProc = windowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = className();
        RegisterClassExW(&wc);
        window = CreateWindowExW(0, className(), L"Vorlan", WS_OVERLAPPEDWINDOW, 100, 100, 940, 700,
                                 GetDesktopWindow(), nullptr, GetModuleHandleW(nullptr), nullptr);
        if (window == nullptr)
            return fail("no window");
        renderer = new ZERenderer();
        if (!renderer->createDevice(window))
            return fail("no device");
        cache = new ZEResourceCache(resourcesRoot(), renderer->device, nullptr);
        renderer->resources = cache;
        if (!renderer->init(window))
            return fail("the main effect did not load");
        return true;
    }

    // The renderer's device as the game makes it (multisampling only when
    // asked: tests read exact pixels), its second stage, the match camera,
    // light and shadow map, and the table in the scene at a kick-off. A
    // shader model below 3 makes the device report it, as an older card does.
    bool create(bool multisampling = false, int shaderModel = 3)
    {
        if (!openRenderer(multisampling, shaderModel))
            return false;

        // The match screen's camera, light and shadow map.
        placeMatchCamera(camera);
        renderer->camera = &camera;
        setMatchLight(renderer);
        createMatchShadowMap(renderer);
        displayer = new FoosballDisplayer(renderer, &simulation, &userControl);
        startMatch();
        return true;
    }

    // A match start as the match screen makes it: the human's control on
    // team 0 (midfield rod under the mouse), team 0 kicks off, the table in
    // the scene with the controlled rod in gold.
    void startMatch()
    {
        userControl.rods = simulation.teams[0].rods;
        userControl.simulation = &simulation;
        userControl.initStates();
        simulation.goals[0] = simulation.goals[1] = 0;
        simulation.kickOffTeam = 0;
        simulation.kickOff();
        displayer->sceneOp(0);
        userControl.controlStatesChangedListeners.push_back(displayer);
        displayer->resetBall();
        displayer->highlightControlledRods(displayer->teamModels[0]);
        displayer->update();
    }

    // Shadows on (1) or off (0), as a profile's setting does.
    void setShadowMode(int mode) { renderer->shadowMode = mode; }

    // Places the pieces from the simulation and draws one frame.
    void frame()
    {
        displayer->update();
        renderer->render();
    }

    // Where a point of the display frame lands on the screen, in pixels from
    // the top left, as the camera of the last frame saw it.
    D3DXVECTOR3 screenPoint(const D3DXVECTOR3& point)
    {
        D3DXMATRIX viewProjection;
        D3DXMatrixMultiply(&viewProjection, camera.viewMatrix(), &renderer->effect->projection);
        D3DXVECTOR3 ndc;
        D3DXVec3TransformCoord(&ndc, &point, &viewProjection);
        return D3DXVECTOR3((ndc.x + 1.0f) * 0.5f * 1024.0f, (1.0f - ndc.y) * 0.5f * 768.0f, ndc.z);
    }

    // The last presented frame, rows from the top, bytes R, G, B, A.
    bool readFrame(std::vector<uint8_t>& pixels, UINT& width, UINT& height)
    {
        return d3d9ReadPresentedFrame(renderer->device, pixels, &width, &height);
    }

    void destroy()
    {
        if (displayer != nullptr)
            displayer->removeFromScene();
        // Given back before the device that made them goes.
        delete displayer;
        displayer = nullptr;
        if (cache != nullptr)
            cache->releaseAll();
        delete cache;
        cache = nullptr;
        delete renderer; // the shadow map with it; then the device
        renderer = nullptr;
        if (window != nullptr)
            DestroyWindow(window);
        window = nullptr;
        UnregisterClassW(className(), GetModuleHandleW(nullptr));
        d3d9ResetTestSettings();
    }

private:
    static const wchar_t* className() { return L"VorlanMatchTableScene"; }
    static LRESULT windowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return DefWindowProcW(w, message, wParam, lParam);
    }
    bool fail(const char* why)
    {
        failure = why;
        return false;
    }
};
