// Checks on the data tree under resources/: every file the game asks for is
// there and in the form its loader and its users rely on (picture sizes and
// pixel format, glyphs inside their rectangles, sound format, the music
// stream, the models as the game's own mesh reader sees them); and the
// generators in tools/ still run and still make the committed models and fonts.
#include <gtest/gtest.h>

#include <png.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/mesh/ZEMeshLoader.h"
#include "support/MemoryDevice.h"
#include "support/ScratchDirectory.h"

namespace
{

// Root of the source tree from VORLAN_SOURCE_DIR, or the current directory without it, so the
// tests must then run from the source root.
std::string sourceDir()
{
    const char* dir = std::getenv("VORLAN_SOURCE_DIR");
    return dir ? dir : ".";
}

// Path of a file under resources/; "textures/gui.png" gives the root followed by
// "/resources/textures/gui.png".
std::string resource(const std::string& relative)
{
    return sourceDir() + "/resources/" + relative;
}

// True when the file opens for binary reading; says nothing about what it holds.
bool fileExists(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

// Whole file as a byte string; a missing or unreadable file gives an empty string, which the
// callers must treat as a failure.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ------------------------------------------------------------------ pictures

struct Picture
{
    // ok becomes true only once the header was read without a libpng error; colorType -1 matches
    // no PNG colour type.
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colorType = -1;
    std::vector<uint8_t> rgba; // filled only for 8-bit RGBA pictures
};

// Reads a PNG's header and, for 8-bit RGBA only, its pixels; any other format leaves rgba empty,
// which the pixel checks assert against before indexing.
Picture readPng(const std::string& path)
{
    Picture pic;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return pic;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on a read error; the structs are freed and the file closed before a
    // picture with ok false is returned.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        pic.ok = false;
        return pic;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    pic.width = png_get_image_width(png, info);
    pic.height = png_get_image_height(png, info);
    pic.bitDepth = png_get_bit_depth(png, info);
    pic.colorType = png_get_color_type(png, info);
    if (pic.bitDepth == 8 && pic.colorType == PNG_COLOR_TYPE_RGB_ALPHA)
    {
        // Four bytes per pixel, rows top to bottom with no padding, so pixel (x, y) starts at byte
        // (y * width + x) * 4.
        pic.rgba.resize(size_t(pic.width) * pic.height * 4);
        std::vector<png_bytep> rows(pic.height);
        // Each row pointer aims into rgba itself, so png_read_image decodes straight into the
        // vector; rows of a 1024-wide picture lie 4096 bytes apart.
        for (uint32_t y = 0; y < pic.height; ++y)
            rows[y] = pic.rgba.data() + size_t(y) * pic.width * 4;
        png_read_image(png, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    pic.ok = true;
    return pic;
}

struct PictureCase
{
    const char* name;
    uint32_t width;
    uint32_t height;
};

// Each texture the game asks for, with the width and height it must have; the test below also
// wants every one to be 8-bit RGBA.
const PictureCase pictures[] = {
    {"gui.png", 1024, 1024},         {"vlfontsmall.png", 128, 128},  {"vlfontbig.png", 256, 256},
    {"opponent0.png", 128, 128},     {"opponent1.png", 128, 128},    {"opponent2.png", 128, 128},
    {"opponent3.png", 128, 128},     {"opponent4.png", 128, 128},    {"opponent5.png", 128, 128},
    {"opponent6.png", 128, 128},     {"opponent7.png", 128, 128},    {"mousepointer.png", 32, 32},
    {"orangepuppetsmall.png", 128, 128}, {"ball32.png", 32, 32},     {"loadingpic.png", 1024, 1024},
    {"winner.png", 1024, 1024},      {"balltexture.png", 512, 256},  {"playfield.png", 1024, 512},
    {"wood.png", 512, 512},          {"icon48.png", 48, 48},         {"icon32.png", 32, 32},
    {"icon16.png", 16, 16},
};

TEST(AssetFiles, EveryPictureIsEightBitRgbaAtItsSize)
{
    // An ASSERT ends the whole test, so a missing picture hides the checks of every picture after
    // it.
    for (const PictureCase& c : pictures)
    {
        Picture pic = readPng(resource(std::string("textures/") + c.name));
        ASSERT_TRUE(pic.ok) << c.name << " is missing or not a PNG";
        EXPECT_EQ(pic.width, c.width) << c.name;
        EXPECT_EQ(pic.height, c.height) << c.name;
        EXPECT_EQ(pic.bitDepth, 8) << c.name;
        EXPECT_EQ(pic.colorType, PNG_COLOR_TYPE_RGB_ALPHA) << c.name;
    }
}

// Alpha of pixel (x, y), byte 3 of its four; in the 32-wide pointer, (8, 8) is byte (8 * 32 + 8) *
// 4 + 3 = 1059. The caller must have checked that rgba is filled.
uint8_t alphaAt(const Picture& pic, int x, int y)
{
    return pic.rgba[(size_t(y) * pic.width + x) * 4 + 3];
}

TEST(AssetFiles, GuiSheetWhiteTexelAndPointerHotspot)
{
    Picture gui = readPng(resource("textures/gui.png"));
    // An empty rgba means gui.png is missing or not 8-bit RGBA, and the pixel loops below index it
    // directly.
    ASSERT_FALSE(gui.rgba.empty());
    // Every plain fill of the game stretches the texels (1, 1)-(2, 2); the
    // border around them is white too so that filtering adds no other colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(gui.rgba[(size_t(y) * gui.width + x) * 4 + c], 255) << x << "," << y;
    // The menu background is opaque where the screens draw it.
    for (int y = 350; y < 1010; y += 37)
        for (int x = 0; x < 1024; x += 41)
            EXPECT_EQ(alphaAt(gui, x, y), 255) << x << "," << y;

    // The pointer is drawn at the cursor minus 8: its tip is the pixel (8, 8)
    // and nothing lies above or left of it.
    Picture pointer = readPng(resource("textures/mousepointer.png"));
    // The same guard for the pointer before alphaAt indexes its pixels.
    ASSERT_FALSE(pointer.rgba.empty());
    // The tip must be more than half opaque, so a fully transparent pointer cannot pass on the
    // zero checks alone.
    EXPECT_GT(alphaAt(pointer, 8, 8), 128);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // Only the top eight rows and the left eight columns must be clear; the rest of the
            // picture may hold any ink.
            if (x < 8 || y < 8)
            {
                EXPECT_EQ(alphaAt(pointer, x, y), 0) << x << "," << y;
            }
        }
}

// ------------------------------------------------------------------ fonts

struct Rect
{
    // A glyph rectangle in pixels of its font picture, left and top inclusive.
    int left, top, width, height;
};

// The glyph rectangles of the two fonts, in character-map order (digits,
// capitals, small letters, then . : - , ! / ) ( ? ').
const Rect smallGlyphs[] = {
    {8, 36, 8, 11},   {0, 36, 8, 11},   {120, 25, 8, 11}, {111, 25, 9, 11}, {103, 25, 8, 11}, {94, 25, 9, 11},
    {86, 25, 8, 11},  {78, 25, 8, 11},  {70, 25, 8, 11},  {62, 25, 8, 11},  {52, 25, 10, 11}, {43, 25, 9, 11},
    {34, 25, 9, 11},  {25, 25, 9, 11},  {17, 25, 8, 11},  {9, 25, 8, 11},   {0, 25, 9, 11},   {113, 14, 8, 11},
    {110, 14, 3, 11}, {104, 14, 6, 11}, {95, 14, 9, 11},  {88, 14, 7, 11},  {76, 14, 12, 11}, {67, 14, 9, 11},
    {58, 14, 9, 11},  {50, 14, 8, 11},  {5, 0, 9, 13},    {41, 14, 9, 11},  {32, 14, 9, 11},  {24, 14, 8, 11},
    {119, 0, 9, 11},  {14, 14, 10, 11}, {0, 14, 14, 11},  {109, 0, 10, 11}, {99, 0, 10, 11},  {91, 0, 8, 11},
    {109, 36, 7, 8},  {84, 0, 7, 11},   {101, 36, 8, 8},  {77, 0, 7, 11},   {93, 36, 7, 8},   {72, 0, 5, 11},
    {14, 0, 9, 12},   {65, 0, 7, 11},   {62, 0, 3, 11},   {0, 0, 5, 15},    {54, 0, 8, 11},   {51, 0, 3, 11},
    {81, 36, 12, 8},  {74, 36, 7, 8},   {66, 36, 8, 8},   {44, 0, 7, 11},   {36, 0, 7, 11},   {121, 14, 5, 9},
    {58, 36, 7, 8},   {31, 0, 5, 11},   {51, 36, 7, 8},   {42, 36, 8, 8},   {30, 36, 12, 8},  {22, 36, 7, 8},
    {23, 0, 8, 11},   {16, 36, 6, 8},   {116, 40, 6, 4},  {121, 40, 6, 9},  {0, 50, 9, 2},    {8, 50, 4, 5},
    {11, 50, 4, 13},  {18, 51, 10, 14}, {27, 51, 5, 14},  {31, 51, 5, 14},  {38, 49, 8, 11},  {8, 50, 4, 5},
};

// The big font's first 36 glyph rectangles, in the same character-map order as the first 36
// entries of smallGlyphs.
const Rect bigCapitals[] = {
    {125, 137, 25, 32}, {100, 137, 25, 32}, {76, 137, 24, 32},  {51, 137, 25, 32},  {26, 137, 25, 32},
    {0, 137, 26, 32},   {225, 105, 25, 32}, {202, 105, 23, 32}, {177, 105, 25, 32}, {153, 105, 24, 32},
    {124, 105, 27, 32}, {98, 105, 26, 32},  {71, 105, 27, 32},  {45, 105, 26, 32},  {22, 105, 23, 32},
    {0, 105, 22, 32},   {223, 73, 26, 32},  {198, 73, 25, 32},  {241, 0, 7, 32},    {182, 73, 16, 32},
    {156, 73, 26, 32},  {136, 73, 20, 32},  {102, 73, 34, 32},  {78, 73, 24, 32},   {51, 73, 27, 32},
    {26, 73, 25, 32},   {13, 0, 27, 38},    {0, 73, 26, 32},    {221, 41, 26, 32},  {198, 41, 23, 32},
    {173, 41, 25, 32},  {145, 41, 28, 32},  {104, 41, 41, 32},  {75, 41, 29, 32},   {47, 41, 28, 32},
    {22, 41, 25, 32},
};

// 36 entries from bigCapitals followed by 26 from smallGlyphs, 62 rectangles in all.
std::vector<Rect> bigGlyphs()
{
    // The big font's small letters use the small font's rectangles.
    std::vector<Rect> all(std::begin(bigCapitals), std::end(bigCapitals));
    // Entries 36 to 61 of smallGlyphs are the small letters, which follow the 10 digits and 26
    // capitals.
    all.insert(all.end(), smallGlyphs + 36, smallGlyphs + 62);
    return all;
}

// Counts inked pixels outside every rectangle, and inked pixels that are
// not white.
void checkFont(const std::string& file, const std::vector<Rect>& glyphs, uint32_t size)
{
    // An ASSERT failure here returns only from checkFont, so a broken small font still lets the
    // test check the big one.
    Picture pic = readPng(resource("textures/" + file));
    ASSERT_FALSE(pic.rgba.empty()) << file;
    // The mask and the pixel loops below treat the picture as size by size pixels.
    ASSERT_EQ(pic.width, size);
    // One flag per pixel, set for each pixel covered by at least one rectangle; overlapping
    // rectangles simply set it again.
    std::vector<bool> inside(size_t(size) * size, false);
    for (const Rect& r : glyphs)
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x)
                inside[size_t(y) * size + x] = true;
    int stray = 0, coloured = 0, inked = 0;
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x)
        {
            const uint8_t* p = &pic.rgba[(size_t(y) * size + x) * 4];
            // A fully transparent pixel is not ink, whatever its colour channels hold.
            if (p[3] == 0)
                continue;
            ++inked;
            if (!inside[size_t(y) * size + x])
                ++stray;
            if (p[0] != 255 || p[1] != 255 || p[2] != 255)
                ++coloured;
        }
    EXPECT_EQ(stray, 0) << file << ": ink outside the glyph rectangles";
    EXPECT_EQ(coloured, 0) << file << ": glyph pixels must be white, the shape is in alpha";
    // Every glyph that the fonts draw has ink (a blank font would pass the rest).
    for (size_t k = 0; k < 36; ++k)
    {
        // Each of the first 36 glyphs, the digits and capitals, needs more than four pixels with
        // alpha above 128.
        const Rect& r = glyphs[k];
        int sum = 0;
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x)
                sum += alphaAt(pic, x, y) > 128;
        EXPECT_GT(sum, 4) << file << " glyph " << k << " is empty";
    }
    EXPECT_GT(inked, 0);
}

TEST(AssetFiles, FontInkStaysInsideTheGlyphRectangles)
{
    // The small font is checked against all 72 of its rectangles, the big one against the 62 from
    // bigGlyphs.
    checkFont("vlfontsmall.png", std::vector<Rect>(std::begin(smallGlyphs), std::end(smallGlyphs)), 128);
    checkFont("vlfontbig.png", bigGlyphs(), 256);
}

// ------------------------------------------------------------------ sounds

struct Wave
{
    // format, channels, bits and rate come straight from the fmt chunk; ok is set only once a
    // 16-bit data chunk after it has been copied.
    bool ok = false;
    int format = 0, channels = 0, bits = 0, rate = 0;
    std::vector<int16_t> samples;
};

// Builds a little-endian value byte by byte, whatever the host's byte order; each char goes
// through uint8_t so a byte above 127 does not sign-extend.
uint32_t le32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t le16(const std::string& b, size_t at)
{
    // The same for two bytes: 0x01 then 0x00 give 1.
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

Wave readWave(const std::string& path)
{
    Wave w;
    std::string b = fileBytes(path);
    // The 12-byte header must start with "RIFF" and hold "WAVE" at offset 8; the size between them
    // is not checked.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return w;
    size_t at = 12;
    bool haveFormat = false;
    // Each chunk is a four-byte id, a little-endian length and its body; the walk stops when fewer
    // than 8 bytes remain for a chunk header.
    while (at + 8 <= b.size())
    {
        std::string id = b.substr(at, 4);
        uint32_t length = le32(b, at + 4);
        size_t body = at + 8;
        // A chunk claiming more bytes than the file holds ends the walk, returning whatever was
        // read so far.
        if (body + length > b.size())
            return w;
        // Format tag at offset 0 of the fmt body, channels at 2, sample rate at 4 and bits per
        // sample at 14.
        if (id == "fmt " && length >= 16)
        {
            w.format = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = int(le32(b, body + 4));
            w.bits = le16(b, body + 14);
            haveFormat = true;
        }
        else if (id == "data" && haveFormat && w.bits == 16)
        {
            // length / 2 samples: a 1001-byte data chunk gives 500, and its odd last byte is left
            // out.
            w.samples.resize(length / 2);
            std::memcpy(w.samples.data(), b.data() + body, w.samples.size() * 2);
            w.ok = true;
        }
        // An odd-length body is followed by one pad byte, so a 5-byte chunk at 12 moves the walk
        // to 12 + 8 + 5 + 1 = 26.
        at = body + length + (length & 1);
    }
    return w;
}

TEST(AssetFiles, SoundsAreMonoSixteenBitPcm)
{
    struct Case
    {
        const char* name;
        double minSeconds, maxSeconds;
    };
    // Each sound with the shortest and longest length in seconds it may have.
    const Case cases[] = {
        {"roll.wav", 0.5, 5.0},   {"kick.wav", 0.03, 1.0},    {"rodwall.wav", 0.03, 1.0}, {"ballwall.wav", 0.03, 1.0},
        {"score1.wav", 0.3, 4.0}, {"score2.wav", 0.3, 4.0},   {"applause.wav", 3.0, 4.0},
    };
    for (const Case& c : cases)
    {
        Wave w = readWave(resource(std::string("sounds/") + c.name));
        ASSERT_TRUE(w.ok) << c.name;
        EXPECT_EQ(w.format, 1) << c.name << ": PCM";
        EXPECT_EQ(w.channels, 1) << c.name;
        EXPECT_EQ(w.bits, 16) << c.name;
        // Mono, so the sample count is the frame count: 11025 samples at 22050 Hz last 0.5 s.
        double seconds = double(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        int peak = 0;
        for (int16_t s : w.samples)
            peak = std::max(peak, std::abs(int(s)));
        // The loudest sample must pass 3000, roughly 9% of the 16-bit range.
        EXPECT_GT(peak, 3000) << c.name << " is (nearly) silent";
    }
}

TEST(AssetFiles, RollingSoundLoopsWithoutAClick)
{
    Wave w = readWave(resource("sounds/roll.wav"));
    ASSERT_TRUE(w.ok);
    // At least three samples, so there are steps inside the loop to measure the seam against.
    ASSERT_GT(w.samples.size(), 2u);
    int largestStep = 0;
    for (size_t i = 1; i < w.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(int(w.samples[i]) - int(w.samples[i - 1])));
    // The jump heard when the loop wraps from its last sample back to its first.
    int seam = std::abs(int(w.samples.front()) - int(w.samples.back()));
    EXPECT_LE(seam, largestStep) << "the jump from the last sample to the first is larger than any inside the loop";
}

TEST(AssetFiles, MusicIsStereoVorbisOfOneToTwoMinutes)
{
    OggVorbis_File vf;
    // ov_fopen returns 0 on success; the music is an Ogg Vorbis stream stored as
    // precalc/precalc.dat.
    ASSERT_EQ(ov_fopen(resource("precalc/precalc.dat").c_str(), &vf), 0);
    vorbis_info* info = ov_info(&vf, -1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->channels, 2);
    const long rate = info->rate; // info belongs to the stream and goes with ov_clear
    double seconds = ov_time_total(&vf, -1);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    std::vector<char> buffer(65536);
    long total = 0;
    int section = 0;
    std::vector<int16_t> head, tail;
    for (;;)
    {
        // Asks for little-endian (0), 16-bit (2), signed (1) samples; got is a byte count, 0 at
        // the end of the stream and negative on a decoding error.
        long got = ov_read(&vf, buffer.data(), int(buffer.size()), 0, 2, 1, &section);
        ASSERT_GE(got, 0) << "decoding failed";
        if (got == 0)
            break;
        const int16_t* s = reinterpret_cast<const int16_t*>(buffer.data());
        for (long i = 0; i < got / 2; ++i)
        {
            // head keeps the first two samples and tail the last two; in stereo these are the left
            // and right of the first and last frames.
            if (head.size() < 2)
                head.push_back(s[i]);
            tail.push_back(s[i]);
            if (tail.size() > 2)
                tail.erase(tail.begin());
        }
        total += got;
    }
    ov_clear(&vf);
    // A stereo 16-bit frame is 4 bytes, so 90 s at 44100 Hz decode to 15,876,000 bytes; the
    // decoded length must agree with the reported one within 0.1 s.
    EXPECT_NEAR(double(total) / (4.0 * rate), seconds, 0.1);
    // The piece loops: its last frame runs on into its first.
    ASSERT_EQ(head.size(), 2u);
    ASSERT_EQ(tail.size(), 2u);
    // Each channel's step from the last frame to the first must stay under 4000.
    EXPECT_LT(std::abs(int(tail[0]) - int(head[0])), 4000);
    EXPECT_LT(std::abs(int(tail[1]) - int(head[1])), 4000);
}

// ------------------------------------------------------------------ models

struct ModelCase
{
    const char* file;
    // The exact set of mesh names the model must hold; a missing or an extra mesh both fail.
    std::set<std::string> meshes;
};

const ModelCase modelCases[] = {
    {"ball.zemt", {"sphere"}},
    {"playfield.zemt", {"playfield", "innerwalls", "top"}},
    {"rim.zemt", {"default"}},
    {"bearing.zemt", {"cyltop", "cylinder"}},
    {"puppet.zemt", {"default"}},
    {"rod.zemt", {"rodcyltop", "rodcylinder", "cyltop", "cylinder", "cylbottom"}},
    {"terminal.zemt", {"cyltop", "cylbottom", "cylinder"}},
};

class ModelFiles : public ::testing::Test
{
protected:
    // The positions of every vertex of a mesh (POSITION first in our layout).
    std::vector<float> positions(ZEMesh* mesh)
    {
        // MemoryDevice keeps each buffer's bytes in memory, which lets the test read back what the
        // loader uploaded.
        const std::vector<uint8_t>& bytes = MemoryDevice::bytes(mesh->vertexBuffer);
        std::vector<float> all(bytes.size() / 4);
        std::memcpy(all.data(), bytes.data(), all.size() * 4);
        std::vector<float> out;
        // stride is in bytes: with the 32-byte layout a vertex is 8 floats, of which the first 3
        // are copied.
        size_t floats = mesh->stride / 4;
        // The v + floats bound drops a trailing partial vertex.
        for (size_t v = 0; v + floats <= all.size(); v += floats)
            out.insert(out.end(), all.begin() + v, all.begin() + v + 3);
        return out;
    }
    ZEModel* load(const std::string& file)
    {
        // A fresh loader for each call, on the fixture's memory device.
        ZEMeshLoader loader(&device);
        return loader.loadModel(widen(resource("models/" + file)));
    }

    ScratchDirectory scratch; // catches the error log
    MemoryDevice device;
};

TEST_F(ModelFiles, EveryModelReadsWithItsMeshesAndIndicesInRange)
{
    for (const ModelCase& c : modelCases)
    {
        // Checked first, so a missing file shows as missing rather than as a failed load.
        ASSERT_TRUE(fileExists(resource(std::string("models/") + c.file))) << c.file;
        ZEModel* model = load(c.file);
        ASSERT_NE(model, nullptr) << c.file;
        std::set<std::string> names;
        for (auto& entry : *model)
        {
            names.insert(entry.first);
            ZEMesh* mesh = entry.second;
            // 32 bytes per vertex: three floats of position, three of normal and two of texture
            // coordinates.
            EXPECT_EQ(mesh->stride, 32u) << c.file << " " << entry.first << ": POSITION NORMAL UV0";
            EXPECT_GT(mesh->triangleCount, 0u);
            // Indices are read as 32-bit integers, and each must name a vertex of the same mesh.
            const std::vector<uint8_t>& bytes = MemoryDevice::bytes(mesh->indexBuffer);
            std::vector<int32_t> indices(bytes.size() / 4);
            std::memcpy(indices.data(), bytes.data(), indices.size() * 4);
            for (int32_t i : indices)
                ASSERT_TRUE(i >= 0 && uint32_t(i) < mesh->vertexCount) << c.file << " " << entry.first;
        }
        EXPECT_EQ(names, c.meshes) << c.file;
        // Each model is released and deleted before the next one loads.
        releaseModel(model);
        delete model;
    }
    // The loader must have logged no error for any of the models.
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST_F(ModelFiles, BallIsASphereOfRadiusOnePointEight)
{
    ZEModel* model = load("ball.zemt");
    ASSERT_NE(model, nullptr);
    std::vector<float> p = positions(model->at("sphere"));
    for (size_t i = 0; i < p.size(); i += 3)
        ASSERT_NEAR(std::sqrt(p[i] * p[i] + p[i + 1] * p[i + 1] + p[i + 2] * p[i + 2]), 1.8f, 1e-3f);
    releaseModel(model);
    delete model;
}

TEST_F(ModelFiles, PuppetsFootIsWhereThePhysicsKicks)
{
    // The simulation's foot: a sphere of radius 1.5 whose centre is 5 below
    // the rod axis; the figure stays clear of its neighbours and of the
    // ball's path along the rod.
    ZEModel* model = load("puppet.zemt");
    ASSERT_NE(model, nullptr);
    std::vector<float> p = positions(model->at("default"));
    // front and back start on the axis, z = 0; only vertices in the band at the foot centre's
    // height move them.
    float lowest = 1e9f, highest = -1e9f, front = 0.0f, back = 0.0f;
    for (size_t i = 0; i < p.size(); i += 3)
    {
        float x = p[i], y = p[i + 1], z = p[i + 2];
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        // The whole figure fits within 2 across and 3.2 along the rod's z.
        EXPECT_LE(std::fabs(x), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(z), 3.2f + 1e-4f);
        // Below y = -5 every vertex must lie inside the foot sphere centred at (0, -5, 0).
        if (y < -5.0f)
        {
            EXPECT_LE(std::sqrt(x * x + (y + 5.0f) * (y + 5.0f) + z * z), 1.5f + 1e-3f);
        }
        // The band within 0.05 of the foot centre's height gives the foot's extent along z, which
        // must run from -1.5 to 1.5.
        if (std::fabs(y + 5.0f) < 0.05f)
        {
            front = std::min(front, z);
            back = std::max(back, z);
        }
    }
    // -5 - 1.5: the bottom of the foot sphere is the figure's lowest point.
    EXPECT_NEAR(lowest, -6.5f, 1e-3f);
    EXPECT_LE(highest, 6.5f);
    EXPECT_NEAR(front, -1.5f, 0.02f);
    EXPECT_NEAR(back, 1.5f, 0.02f);
    releaseModel(model);
    delete model;
}

TEST_F(ModelFiles, RodTerminalAndBearingFitTheTable)
{
    // Smallest and largest y of a mesh's vertices; i starts at 1 to take the second float of each
    // position.
    auto yRange = [&](ZEModel* model, const std::string& mesh) {
        std::vector<float> p = positions(model->at(mesh));
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = 1; i < p.size(); i += 3)
        {
            lo = std::min(lo, p[i]);
            hi = std::max(hi, p[i]);
        }
        return std::make_pair(lo, hi);
    };
    // Both are measured along y, the rods' length in these models; 35 + 18.2 = 53.2 is the reach
    // the shaft and handle must clear.
    const float wallFace = 35.0f, fullShift = 18.2f;
    ZEModel* rod = load("rod.zemt");
    ASSERT_NE(rod, nullptr);
    // At full shift toward the handle the shaft still reaches through the far
    // wall, and toward the far side the handle stays outside the near wall.
    EXPECT_LT(yRange(rod, "rodcylinder").first, -(wallFace + fullShift));
    // The handle's lowest point lies beyond 53.2, so it stays outside the near wall at full shift.
    EXPECT_GT(yRange(rod, "cylbottom").first, wallFace + fullShift);
    // The cylinder's top reaches past the start of the handle, so the two pieces overlap without a
    // gap.
    EXPECT_GT(yRange(rod, "cylinder").second, yRange(rod, "cylbottom").first);
    releaseModel(rod);
    delete rod;

    ZEModel* terminal = load("terminal.zemt");
    ASSERT_NE(terminal, nullptr);
    // The terminal spans 3 along y, from -1.5 to 1.5.
    EXPECT_NEAR(yRange(terminal, "cyltop").second, 1.5f, 1e-3f);
    EXPECT_NEAR(yRange(terminal, "cylbottom").first, -1.5f, 1e-3f);
    releaseModel(terminal);
    delete terminal;

    ZEModel* bearing = load("bearing.zemt");
    ASSERT_NE(bearing, nullptr);
    auto side = yRange(bearing, "cylinder");
    EXPECT_NEAR(side.first, -0.8f, 1e-3f);  // at the wall face
    EXPECT_NEAR(side.second, 0.2f, 1e-3f);  // 1.0 inside it
    releaseModel(bearing);
    delete bearing;
}

// ------------------------------------------------------------------ generators

int runPython(const std::string& arguments)
{
    // Runs a script with the system Python; std::system returns the shell's status, which is 0
    // when the script exits with 0.
    std::string command = "/usr/bin/python3 " + arguments;
    return std::system(command.c_str());
}

TEST(AssetGenerators, StillRunAndMakeTheCommittedModelsAndFonts)
{
    ScratchDirectory scratch;
    // Regenerates into a scratch folder, so the committed files are only read, never overwritten.
    ASSERT_EQ(runPython(sourceDir() + "/tools/regenerate.py " + scratch.path() + " --quick"), 0);
    for (const ModelCase& c : modelCases)
    {
        std::string made = fileBytes(scratch.path() + "/models/" + c.file);
        // fileBytes gives an empty string for a missing file; without this check a file missing
        // from both places would compare equal.
        ASSERT_FALSE(made.empty()) << c.file;
        // Compared byte for byte, so any change in the generator's output fails.
        EXPECT_TRUE(made == fileBytes(resource(std::string("models/") + c.file)))
            << c.file << " differs from what tools/gen_models.py makes";
    }
    for (const char* font : {"vlfontsmall.png", "vlfontbig.png"})
        EXPECT_TRUE(fileBytes(scratch.path() + "/textures/" + font) == fileBytes(resource(std::string("textures/") + font)))
            << font << " differs from what tools/gen_fonts.py makes";
    // These generated files are only checked to exist, not compared with the committed ones.
    for (const char* made : {"textures/balltexture.png", "textures/mousepointer.png", "textures/icon16.png",
                             "sounds/roll.wav", "sounds/applause.wav", "precalc/precalc.dat", "FONT-LICENSE.txt"})
        EXPECT_TRUE(fileExists(scratch.path() + "/" + made)) << made;
}

// The desktop icons of the installed game are the window icon's picture at
// the theme's sizes, committed in the theme's own layout.
TEST(AssetGenerators, MakeTheCommittedDesktopIconsAtTheSizeTheirFoldersSay)
{
    ScratchDirectory scratch;
    ASSERT_EQ(runPython(sourceDir() + "/tools/gen_icons.py " + scratch.path()), 0);
    // The theme's size folders; each committed icon's pixel size must match the folder it sits in.
    for (int size : {32, 48, 64, 128, 256})
    {
        // The folder name is the size twice, as in 48x48.
        std::string file = "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/io.github.vorlan.Vorlan.png";
        std::string committed = sourceDir() + "/packaging/icons/" + file;
        Picture pic = readPng(committed);
        ASSERT_TRUE(pic.ok) << file << " is missing or not a PNG";
        EXPECT_EQ(pic.width, uint32_t(size)) << file;
        EXPECT_EQ(pic.height, uint32_t(size)) << file;
        EXPECT_EQ(pic.colorType, PNG_COLOR_TYPE_RGB_ALPHA) << file;
        std::string made = fileBytes(scratch.path() + "/" + file);
        // An empty result means the generator wrote nothing at this size.
        ASSERT_FALSE(made.empty()) << file;
        EXPECT_TRUE(made == fileBytes(committed)) << file << " differs from what tools/gen_icons.py makes";
    }
}

TEST(AssetGenerators, WritesContactSheetPicturesOfTheDataToTheBuildFolder)
{
    // Written into the build folder: a sheet of every texture, a sample of
    // both fonts and a menu screen and match HUD laid out as the game does.
    const char* build = std::getenv("VORLAN_BUILD_DIR");
    // The sheets go to VORLAN_BUILD_DIR, or to the current directory without it.
    std::string out = std::string(build ? build : ".") + "/asset-sheets";
    ASSERT_EQ(runPython(sourceDir() + "/tools/contact_sheets.py " + sourceDir() + "/resources " + out), 0);
    // Each sheet must only read back as a PNG; what it shows is not checked.
    for (const char* sheet : {"textures.png", "fonts.png", "screen-menu.png", "screen-hud.png"})
        EXPECT_TRUE(readPng(out + "/" + sheet).ok) << sheet;
}

} // namespace
