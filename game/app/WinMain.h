// WinMain: the game's program entry and its window procedure. runWinMain is
// what the process's main calls on Linux; it reads the command line (answering
// --help and --version, refusing anything else it does not know with status
// 2 before any window opens) and hands over to WinMain, which
// makes the application object, opens the window, runs the message loop until
// WM_QUIT and tears everything down. Returns 0 after a normal end, 1 when
// start-up failed.
#pragma once

#include "platform/Win32.h"

int runWinMain(int argc, char** argv);

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// The window procedure of the game's window class "Vorlan".
LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
