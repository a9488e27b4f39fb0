// input_probe: opens a window through the Win32 layer, initialises ZEInput on
// it and polls it on command, so that a test can drive the real keyboard and
// mouse (xdotool under Xvfb) and read back what the game would see.
//
// Prints "window" once its window is shown (titled "input probe"); then
// takes commands on stdin, one per line:
//   init   -> waits (up to 5 s) for the window to have the focus, initialises
//             the input reader and polls it once; prints "ready" or "failed"
//   poll   -> one poll; prints "poll <dx> <dy> <left> <right> <down...> / <pressed...>"
//             with the DIK codes (hex) down and newly pressed in this poll
//   quit   -> exits
#include "engine/input/ZEInput.h"
#include "platform/MMSystem.h"
#include "platform/Win32.h"

#include <cstdio>
#include <string>

namespace {

LRESULT probeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        ValidateRect(window, nullptr);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Lets the window take in what the X server has sent, as the game's message
// loop does between frames.
void pumpFor(DWORD milliseconds)
{
    DWORD start = timeGetTime();
    do
    {
        MSG message = {};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(2);
    } while (timeGetTime() - start < milliseconds);
}

// True once the keyboard can be read, that is once the window has the focus.
bool waitForFocus(ZEInput& input)
{
    DWORD start = timeGetTime();
    unsigned char keys[256];
    while (timeGetTime() - start < 5000)
    {
        pumpFor(10);
        if (SUCCEEDED(input.keyboardDevice->GetDeviceState(sizeof(keys), keys)))
            return true;
        input.keyboardDevice->Acquire();
    }
    return false;
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = probeWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"InputProbe";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, L"InputProbe", L"input probe", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                  GetDesktopWindow(), nullptr, instance, nullptr);
    if (!window)
    {
        std::printf("failed window\n");
        return 1;
    }
    ShowWindow(window, SW_SHOWDEFAULT);
    pumpFor(50);
    std::printf("window\n");

    ZEInput input;
    char line[256];
    while (std::fgets(line, sizeof(line), stdin))
    {
        std::string command(line);
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        if (command == "quit")
            break;
        if (command == "init")
        {
            bool ready = input.init(instance, window) && waitForFocus(input);
            if (ready)
                input.update();
            std::printf(ready ? "ready\n" : "failed\n");
            continue;
        }
        if (command != "poll")
        {
            std::printf("unknown %s\n", command.c_str());
            continue;
        }
        pumpFor(20);
        input.update();
        std::string down;
        std::string pressed;
        char code[8];
        for (int i = 0; i < 256; ++i)
        {
            std::snprintf(code, sizeof(code), " %02x", i);
            if (input.keyDown(i))
                down += code;
            if (input.keyPressed(i))
                pressed += code;
        }
        std::printf("poll %d %d %d %d%s /%s\n", (int)input.mouseDeltaX, (int)input.mouseDeltaY,
                    input.leftButtonDown() ? 1 : 0, input.rightButtonDown() ? 1 : 0, down.c_str(),
                    pressed.c_str());
    }
    DestroyWindow(window);
    return 0;
}
