// GLTarget: the real Direct3D device of our GL layer that the effect and
// texture fuzz targets load onto: SDL's offscreen driver with Mesa's software
// GL, opened once for the whole run.
#pragma once

#include "platform/D3D9.h"

// Opens the device on first use (aborting when there is none) and hands out
// the same one afterwards.
IDirect3DDevice9* fuzzGLDevice();
