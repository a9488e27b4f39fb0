#include "game/app/WinMain.h"

int runWinMain(int, char**)
{
    return 0;
}
