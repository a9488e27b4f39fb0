// D3DX9Texture: D3DXCreateTextureFromFileW, reading a PNG file (libpng) into a
// new managed-pool D3DFMT_A8R8G8B8 texture of the file's own size with one
// level, top row first (texel row 0 is the image's top row, so texture
// coordinates need no flip). The caller owns the texture and frees it with
// Release. Needs the device's GL context current, as every device call does.
//
// What it implements: PNG files of any colour type and bit depth, converted to
// 8-bit RGBA. What it does not: other image formats, mip chains, the Ex
// variant's size, filter and colour-key arguments. Our own addition:
// platformPrefetchTextureFiles, which reads files ahead on other threads.
#pragma once

#include "platform/D3D9.h"

#include <string>
#include <vector>

// Results: D3D_OK with *texture set; D3DERR_NOTAVAILABLE for a file that is
// missing or not a readable PNG; D3DERR_INVALIDCALL for null arguments; the
// device's own failure when the texture cannot be made. *texture is null on
// every failure. Nothing is logged. srcFile holds the file name's bytes, one
// to each wide character (platformFileName), so any folder name works.
HRESULT D3DXCreateTextureFromFileW(IDirect3DDevice9* device, LPCWSTR srcFile, IDirect3DTexture9** texture);

// Starts reading each named PNG file on a thread of its own, so that the
// pictures are decoded while the caller does other work (the window and the
// device take a while to make); needs no device. A later
// D3DXCreateTextureFromFileW of the same name waits for its file if need be
// and takes the pixels instead of reading the file; a file that could not be
// read is read again there, which gives the usual answer. Each read is used
// once; pixels never asked for are dropped when the process ends. Names as
// for D3DXCreateTextureFromFileW.
void platformPrefetchTextureFiles(const std::vector<std::wstring>& files);
