#include "game/app/WinMain.h"

#include "engine/util/ZEError.h"
#include "game/app/CommandLine.h"
#include "game/app/FoosballGame.h"
#include "game/app/GameFolders.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformPaths.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The options runWinMain read, for WinMain to hand to the application object.
CommandLine startOptions;

// One running copy per save folder: held from start-up until the process
// ends, however it ends (the system lets go of it with the process).
PlatformFolderLock savesLock;

// Set while the message loop runs: from then on the game state holds what
// the player has, loaded and changed. Before it the file may not even have
// been read, and after it the way out has saved already.
bool playing = false;

// The display went away: nothing can be shown any more, but the player's
// data can still be kept. Runs inside the platform layer's display-loss
// handling, which ends the process afterwards.
void onDisplayLost()
{
    if (theGame && playing && !theGame->startUpFailed)
        theGame->gameState.save();
    logError("Lost the connection to the display; the game ends.");
}
} // namespace

int runWinMain(int argc, char** argv)
{
    // Read before anything else starts: a request for help, the version or a
    // refused line ends here, without a display, a window or a file touched.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    std::string complaint;
    switch (parseCommandLine(arguments, startOptions, complaint))
    {
    case CommandLineAction::ShowHelp:
        std::fputs(commandLineUsage(), stdout);
        return 0;
    case CommandLineAction::ShowVersion:
        std::printf("vorlan %s\n", gameVersion());
        return 0;
    case CommandLineAction::Refuse:
        std::fprintf(stderr, "vorlan: %s\n%s", complaint.c_str(), commandLineUsage());
        return kCommandLineRefused;
    case CommandLineAction::Run:
        break;
    }
    // WinMain reads no command line of its own: it takes the options read above.
    return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWDEFAULT);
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
    case WM_KILLFOCUS:
        if (theGame)
            theGame->onFocusLost();
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+Enter: full screen or a window, at any moment.
        if (wParam == VK_RETURN && (lParam & KF_ALTDOWN_BIT) != 0 && theGame)
        {
            theGame->renderer->switchDisplayMode();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Before anything that may log: the error log and the saves may belong
    // in the player's home rather than in the working folder.
    const std::optional<GameFolders> folders = setUpGameFolders();
    if (!folders)
    {
        logError("Could not initialize game.");
        return 1;
    }
    // Two copies on one save folder would each save what it has, and the
    // one that saved last would drop the other's profiles. A second copy
    // ends here, before the file is read or written.
    if (!savesLock.take(folders->saves))
    {
        std::string where = folders->saves.empty() ? platformWorkingFolder() : folders->saves;
        if (where.size() > 1 && where.back() == '/')
            where.pop_back();
        const std::string message = "Vorlan is already running with these saves (" + where +
                                    "); this copy ends without touching them.";
        logError(message);
        MessageBoxA(nullptr, message.c_str(), "Error", MB_ICONHAND);
        return 1;
    }
    // With the lock no other copy can be saving here: the temporary files
    // beside the saves are a killed run's, however young.
    if (savesLock.held())
        GameState::removeCrashLeftovers(folders->stateFile());
    platformSetDataFolder(folders->data);
    theGame = new FoosballGame(startOptions, *folders);
    platformSetDisplayLostHandler(onDisplayLost);

    HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_CLASSDC;
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(1));
    // The icons' pictures are data files like the others: one that cannot be
    // read is named, and the window shows the ones that could.
    for (const PlatformFileProblem& problem : platformIconProblems())
        logError("Could not load " + problem.path + ": " + problem.reason);
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    windowClass.lpszClassName = L"Vorlan";
    RegisterClassExW(&windowClass);

    HWND window = CreateWindowExW(0, L"Vorlan", L"Vorlan", WS_OVERLAPPEDWINDOW, 100, 100, 940, 700,
        GetDesktopWindow(), nullptr, module, nullptr);
    // Read while the device is made, for a sooner first picture. Not before
    // the window: bringing video up may fork (D-Bus starting its session
    // bus), and a child forked while these threads allocate can inherit an
    // allocator's lock held for good, as the sanitizers' allocator does.
    if (window)
        FoosballGame::prefetchStartUpPictures(*folders);

    const bool started = theGame->init(window, instance);
    if (started)
    {
        ShowWindow(window, SW_SHOWDEFAULT);
        MSG message = {};
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        playing = true;
        while (message.message != WM_QUIT)
        {
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            else if (theGame && theGame->readyForFrame())
            {
                theGame->frame();
            }
        }
        playing = false;
        CloseWindow(window);
    }
    // The second stage may fail too, behind the loading screen; nothing has
    // been saved then either.
    const bool failed = !started || theGame->startUpFailed;
    if (failed)
        logError("Could not initialize game.");

    delete theGame;
    theGame = nullptr;
    UnregisterClassW(L"Vorlan", module);
    // A start-up that failed is no success to the shell that started us.
    return failed ? 1 : 0;
}
