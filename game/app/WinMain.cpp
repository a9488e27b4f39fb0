#include "game/app/WinMain.h"

#include "engine/util/ZEError.h"
#include "game/app/FoosballGame.h"

#include <string>

int runWinMain(int argc, char** argv)
{
    // The game takes no arguments; the command line is passed on as Windows would.
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandleW(nullptr), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DESTROY:
        if (theGame)
            theGame->gameState.save();
        PostQuitMessage(0);
        return 0;
    case WM_PAINT:
        if (theGame)
            theGame->frame();
        ValidateRect(window, nullptr);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    theGame = nullptr;
    theGame = new FoosballGame();

    HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_CLASSDC;
    windowClass.lpfnWndProc = WndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    windowClass.hCursor = nullptr;
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = L"Vorlan";
    RegisterClassExW(&windowClass);

    HWND window = CreateWindowExW(0, L"Vorlan", L"Vorlan", WS_OVERLAPPEDWINDOW, 100, 100, 940, 700,
        GetDesktopWindow(), nullptr, module, nullptr);

    const bool started = theGame->init(window, instance);
    if (started)
    {
        ShowWindow(window, SW_SHOWDEFAULT);
        MSG message = {};
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        while (message.message != WM_QUIT)
        {
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            else if (theGame)
            {
                theGame->frame();
            }
        }
        CloseWindow(window);
    }
    else
    {
        logError("Could not initialize game.");
    }

    delete theGame;
    theGame = nullptr;
    UnregisterClassW(L"Vorlan", module);
    // A start-up that failed is no success to the shell that started us.
    return started ? 0 : 1;
}
