// PictureFiles: small PNG fixtures written at run time with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes an 8-bit RGBA PNG; rgba holds width * height pixels, rows from the top.
bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgba);

// Writes a PNG of another colour type: a 8-bit grey picture with the given
// grey levels (rows from the top), to show that every PNG reads as RGBA.
bool writeGreyPng(const std::string& path, int width, int height, const std::vector<uint8_t>& grey);
