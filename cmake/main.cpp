// The process entry: Linux's main hands over to the game's WinMain.
#include "game/app/WinMain.h"

int main(int argc, char** argv)
{
    return runWinMain(argc, argv);
}
