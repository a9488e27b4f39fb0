// WinMain: the game's program entry. runWinMain is what the process's main
// calls on Linux; it hands over to WinMain, which builds the application
// object, opens the window, runs the message loop and tears everything down.
#pragma once

int runWinMain(int argc, char** argv);
