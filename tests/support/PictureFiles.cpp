/*
 * Writes PNG fixtures through libpng's simplified write API: both public functions reduce their
 * pixels to one packed buffer and pass it, with its pixel format and row stride, to one shared
 * helper.
 */
#include "PictureFiles.h"

#include <png.h>

#include <cstring>

namespace
{
bool write(const std::string& path, int width, int height, png_uint_32 format, const void* pixels, int stride)
{
    png_image image;
    // libpng's simplified API expects a zeroed png_image with its version set before it will
    // write.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)width;
    image.height = (png_uint_32)height;
    image.format = format;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels, stride, nullptr) != 0;
}
} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgba)
{
    // 0xRRGGBBAA values to the bytes R, G, B, A.
    std::vector<uint8_t> bytes;
    for (uint32_t p : rgba)
    {
        // The most significant byte comes first, so 0x11223344 becomes the bytes 0x11, 0x22, 0x33,
        // 0x44.
        bytes.push_back((uint8_t)(p >> 24));
        bytes.push_back((uint8_t)(p >> 16));
        bytes.push_back((uint8_t)(p >> 8));
        bytes.push_back((uint8_t)p);
    }
    // A stride of width * 4 means the rows are packed with no padding, so rgba must hold width *
    // height values.
    return write(path, width, height, PNG_FORMAT_RGBA, bytes.data(), width * 4);
}

bool writeGreyPng(const std::string& path, int width, int height, const std::vector<uint8_t>& grey)
{
    return write(path, width, height, PNG_FORMAT_GRAY, grey.data(), width);
}
