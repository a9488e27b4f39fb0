/*
 * Tests the effect and texture-from-file layer on a GL-backed test device by drawing a quad and
 * reading back pixels. EffectTest's SetUp creates the device and the quad, then compiles Flat.fx
 * into `effect`, and TearDown releases them in reverse. drawWith picks a technique, runs each of
 * its passes inside one scene, and reads the centre pixel through pixel, which turns the device
 * colour into 0xRRGGBBAA. compile builds a throwaway effect from text in a scratch file, so error
 * messages can be checked without touching the fixture's effect. The texture test runs once
 * reading on demand and once after a read-ahead.
 */
#include "platform/D3DX9Effect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/D3DX9Texture.h"
#include "support/PictureFiles.h"
#include "support/ScratchDirectory.h"
#include "EffectQuad.h"
#include "support/GLTestDevice.h"
#include "support/SourceFolder.h"

namespace
{

std::wstring testEffectPath(const char* name)
{
    // Paths are rooted at the source folder, and widen gives the wide string the W entry points
    // take.
    return widen(sourceFolder() + "/tests/gl/effects/" + name);
}

class EffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion here skips the test body, but gtest still runs TearDown, which is why
        // TearDown checks each pointer for null.
        ASSERT_TRUE(test.create()) << test.failure;
        ASSERT_TRUE(quad.make(test.device));
        HRESULT result = D3DXCreateEffectFromFileW(test.device, testEffectPath("Flat.fx").c_str(), nullptr, nullptr, 0,
                                                   nullptr, &effect, &errors);
        // When compilation fails, the error buffer's text is printed; with no buffer an empty
        // string is printed.
        ASSERT_EQ(result, D3D_OK) << (errors != nullptr ? (const char*)errors->GetBufferPointer() : "");
    }
    void TearDown() override
    {
        if (effect != nullptr)
            effect->Release();
        if (errors != nullptr)
            errors->Release();
        quad.release();
        test.destroy();
    }
    // 0xRRGGBBAA of a back-buffer pixel (alpha always 0xFF).
    uint32_t pixel(UINT x, UINT y)
    {
        test.read();
        D3DCOLOR c = test.pixel(x, y);
        // D3DCOLOR is 0xAARRGGBB: shifting left by 8 drops the alpha byte and lifts RGB, then 0xFF
        // fills the low byte, e.g. opaque red 0xFFFF0000 becomes 0xFF0000FF.
        return (c << 8) | 0xFF;
    }
    // Draws the quad with every pass of the technique; returns the centre pixel.
    uint32_t drawWith(const char* technique, DWORD flags = D3DXFX_DONOTSAVESTATE)
    {
        test.device->BeginScene();
        // Clearing to opaque black makes any pixel the quad misses read as 0x000000FF.
        test.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        effect->SetTechnique(effect->GetTechniqueByName(technique));
        UINT passes = 0;
        // Begin reports the pass count used by the loop; with D3DXFX_DONOTSAVESTATE the passes'
        // states stay on the device after End.
        effect->Begin(&passes, flags);
        for (UINT p = 0; p < passes; ++p)
        {
            effect->BeginPass(p);
            quad.draw();
            effect->EndPass();
        }
        effect->End();
        test.device->EndScene();
        // (512, 384) is the centre of the 1024 x 768 frame the other tests sample.
        return pixel(512, 384);
    }
    // An effect made from text; the result and the error text.
    HRESULT compile(const std::string& text, std::string& errorText)
    {
        scratch.writeText("test.fx", text);
        ID3DXEffect* made = nullptr;
        ID3DXBuffer* buffer = nullptr;
        HRESULT result = D3DXCreateEffectFromFileW(test.device, widen(scratch.file("test.fx")).c_str(), nullptr,
                                                   nullptr, 0, nullptr, &made, &buffer);
        // The text is copied into a std::string before the buffer is released.
        errorText = buffer != nullptr ? (const char*)buffer->GetBufferPointer() : "";
        if (buffer != nullptr)
            buffer->Release();
        if (made != nullptr)
            made->Release();
        return result;
    }

    GLTestDevice test;
    EffectQuad quad;
    ScratchDirectory scratch;
    ID3DXEffect* effect = nullptr;
    ID3DXBuffer* errors = nullptr;
};

TEST_F(EffectTest, StartingValuesDraw)
{
    // 0xFF0000FF is opaque red in pixel's RRGGBBAA form, drawn with no parameter set yet.
    EXPECT_EQ(drawWith("Colour"), 0xFF0000FFu);
}

TEST_F(EffectTest, ValuesPersistAcrossTechniquesAndAreUploadedAtBeginPass)
{
    D3DXHANDLE colour = effect->GetParameterByName(nullptr, "meshColor");
    D3DXHANDLE ambience = effect->GetParameterByName(nullptr, "ambienceFactor");
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(ambience, nullptr);
    D3DXVECTOR4 green(0, 1, 0, 1);
    effect->SetVector(colour, &green);
    effect->SetFloat(ambience, 0.5f);
    // The Textured draw in between shows that switching technique does not reset parameter values.
    drawWith("Textured");
    uint32_t centre = drawWith("Colour");
    EXPECT_EQ(centre >> 24, 0u);
    // Green 1.0 times ambience 0.5 gives about 255 x 0.5 = 127.5, hence 128 with a tolerance of 1
    // in the green byte.
    EXPECT_NEAR((int)((centre >> 16) & 0xFF), 128, 1);

    // Two additive passes of the same colour add up.
    effect->SetFloat(ambience, 0.25f);
    // Two additive passes at 0.25 each make about 0.5 again; the tolerance is 2 because each pass
    // rounds separately.
    EXPECT_NEAR((int)((drawWith("Twice") >> 16) & 0xFF), 128, 2);
}

TEST_F(EffectTest, MissingNamesGiveNullHandlesThatAreHarmless)
{
    EXPECT_EQ(effect->GetTechniqueByName("PPHSModTexture"), nullptr);
    EXPECT_EQ(effect->GetParameterByName(nullptr, "lightViewProj"), nullptr);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXVECTOR4 v(1, 1, 1, 1);
    // Each setter given a null handle returns a failure code instead of touching any parameter.
    EXPECT_TRUE(FAILED(effect->SetMatrix(nullptr, &identity)));
    EXPECT_TRUE(FAILED(effect->SetVector(nullptr, &v)));
    EXPECT_TRUE(FAILED(effect->SetFloat(nullptr, 1.0f)));
    EXPECT_TRUE(FAILED(effect->SetTexture(nullptr, nullptr)));
    EXPECT_TRUE(FAILED(effect->SetTechnique(nullptr)));
    // The current technique stays as it was.
    EXPECT_EQ(drawWith("Colour"), 0xFF0000FFu);
}

TEST_F(EffectTest, MatrixAppliesAsD3DXRowVectorTransform)
{
    // Scale x by 0.5 and move right by 0.5: the quad covers the right half.
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    // In the row-vector convention _11 scales x and _41 is the x translation, so x' = 0.5x + 0.5
    // maps clip x from -1..1 to 0..1.
    m._11 = 0.5f;
    m._41 = 0.5f;
    effect->SetMatrix(effect->GetParameterByName(nullptr, "wvp"), &m);
    drawWith("Colour");
    // Pixel 100 lies in the left half, which stays black; pixel 900 is in the drawn right half.
    EXPECT_EQ(pixel(100, 384), 0x000000FFu);
    EXPECT_EQ(pixel(900, 384), 0xFF0000FFu);
}

TEST_F(EffectTest, BeginWithoutFlagsRestoresTheRenderState)
{
    test.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    // With flags 0 the effect saves the device state at Begin and puts it back at End, so the CCW
    // cull set above survives.
    drawWith("Colour", 0);
    DWORD cull = 0;
    test.device->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ(cull, (DWORD)D3DCULL_CCW);

    drawWith("Colour", D3DXFX_DONOTSAVESTATE);
    test.device->GetRenderState(D3DRS_CULLMODE, &cull);
    // Without saving, the pass's own cull mode, none, stays on the device.
    EXPECT_EQ(cull, (DWORD)D3DCULL_NONE);
}

TEST_F(EffectTest, TextureIsSampledTopRowFirst)
{
    // 2 x 2: red, green on top; blue, white below.
    std::string png = scratch.file("four.png");
    ASSERT_TRUE(writePng(png, 2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF}));
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileW(test.device, widen(png).c_str(), &texture), D3D_OK);
    effect->SetTexture(effect->GetParameterByName(nullptr, "meshTexture"), texture);
    texture->Release(); // the effect keeps its own reference
    drawWith("Textured");
    // The frame's top-left corner gets texel (0, 0), so texture row 0 is drawn at the top of the
    // screen.
    EXPECT_EQ(pixel(10, 10), 0xFF0000FFu);
    EXPECT_EQ(pixel(1000, 10), 0x00FF00FFu);
    EXPECT_EQ(pixel(10, 750), 0x0000FFFFu);
    EXPECT_EQ(pixel(1000, 750), 0xFFFFFFFFu);
}

TEST_F(EffectTest, LostAndResetDeviceKeepHandlesAndValues)
{
    D3DXHANDLE colour = effect->GetParameterByName(nullptr, "meshColor");
    D3DXHANDLE technique = effect->GetTechniqueByName("Colour");
    D3DXVECTOR4 blue(0, 0, 1, 1);
    effect->SetVector(colour, &blue);
    // Handles and values must outlive the lost/reset pair; the draw below still shows the blue set
    // before it.
    EXPECT_EQ(effect->OnLostDevice(), D3D_OK);
    EXPECT_EQ(effect->OnResetDevice(), D3D_OK);
    EXPECT_EQ(effect->GetTechniqueByName("Colour"), technique);
    EXPECT_EQ(effect->GetParameterByName(nullptr, "meshColor"), colour);
    EXPECT_EQ(drawWith("Colour"), 0x0000FFFFu);
}

TEST_F(EffectTest, BrokenFilesReportTheirErrors)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* expected; // a piece of the error text
    };
    const std::string vertex = "@vertex v\nvoid main() { gl_Position = vec4(inPosition, 1.0); }\n";
    const std::string fragment = "@fragment f\nvoid main() { outColor = vec4(1.0); }\n";
    const Case cases[] = {
        {"unknown section", "@parameters\n@pixel f\n", "test.fx(2): unknown section '@pixel'"},
        {"unknown type", "@parameters\nfloat3 x\n", "test.fx(2): unknown parameter type 'float3'"},
        {"wrong value count", "@parameters\nvec4 c = 1 2 3\n", "test.fx(2): parameter 'c' needs 4 values"},
        {"missing shader", vertex + "@technique T\npass vertex=v fragment=none\n", "test.fx(4): no fragment shader 'none'"},
        {"bad pass setting", vertex + fragment + "@technique T\npass vertex=v fragment=f cull=sideways\n",
         "test.fx(6): unknown pass setting 'cull=sideways'"},
        {"technique without pass", vertex + fragment + "@technique T\n", "test.fx(5): technique 'T' has no pass"},
        {"GLSL error", vertex + "@fragment f\nvoid main()\n{\n    outColor = nonsense;\n}\n@technique T\npass vertex=v fragment=f\n",
         "fragment shader 'f' does not compile"},
    };
    for (const Case& c : cases)
    {
        std::string text;
        // Every broken case must fail with D3DXERR_INVALIDDATA and carry its expected fragment in
        // the error text.
        EXPECT_EQ(compile(c.text, text), D3DXERR_INVALIDDATA) << c.what;
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << ": " << text;
    }
    // The compiler's own message names the line of the effect file.
    std::string text;
    compile(vertex + "@fragment f\nvoid main()\n{\n    outColor = nonsense;\n}\n@technique T\npass vertex=v fragment=f\n",
            text);
    EXPECT_NE(text.find("6"), std::string::npos) << text;
}

TEST_F(EffectTest, MissingFileGivesNoErrorText)
{
    ID3DXEffect* none = nullptr;
    ID3DXBuffer* buffer = nullptr;
    // A missing file is D3DERR_NOTFOUND and leaves both outputs null, with no error buffer made.
    EXPECT_EQ(D3DXCreateEffectFromFileW(test.device, widen(scratch.file("none.fx")).c_str(), nullptr, nullptr, 0,
                                        nullptr, &none, &buffer),
              D3DERR_NOTFOUND);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(buffer, nullptr);
}

// The 4 x 2 grey picture of the test below, as a texture: its size, its
// format and a texel of its second row. Releases the texture.
void expectGreyPicture(IDirect3DTexture9* texture)
{
    D3DSURFACE_DESC desc = {};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 2u);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    D3DLOCKED_RECT locked = {};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Row 1 starts one Pitch past pBits rather than 4 x width bytes, since the pitch may include
    // padding.
    const uint8_t* row1 = static_cast<const uint8_t*>(locked.pBits) + locked.Pitch;
    // Texel x = 2 of row 1 is at byte offset 4 x 2 in B, G, R, A order; the grey value there is
    // 70, the seventh of the eight values.
    EXPECT_EQ(row1[4 * 2 + 0], 70); // B
    EXPECT_EQ(row1[4 * 2 + 2], 70); // R
    EXPECT_EQ(row1[4 * 2 + 3], 255); // A
    texture->UnlockRect(0);
    texture->Release();
}

// Each file read when it is asked for, and read ahead first
// (platformPrefetchTextureFiles): the same texture either way, and for a
// missing or broken file the same refusal. A name is read ahead once; asked
// again, it is read from the file.
TEST(TextureFromFile, ReadsAnyPngAsBGRAWithRowZeroOnTop)
{
    GLTestDevice test;
    ASSERT_TRUE(test.create()) << test.failure;
    for (bool readAhead : {false, true})
    {
        SCOPED_TRACE(readAhead ? "read ahead" : "read when asked");
        ScratchDirectory scratch;
        std::string grey = scratch.file("grey.png");
        ASSERT_TRUE(writeGreyPng(grey, 4, 2, {10, 20, 30, 40, 50, 60, 70, 80}));
        scratch.writeText("bad.png", "\x89PNG not really");
        if (readAhead)
            platformPrefetchTextureFiles({widen(grey), widen(scratch.file("none.png")), widen(scratch.file("bad.png"))});
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(D3DXCreateTextureFromFileW(test.device, widen(grey).c_str(), &texture), D3D_OK);
        expectGreyPicture(texture);
        if (readAhead)
        {
            // expectGreyPicture released the first texture, so `texture` can take the second one
            // made from the same name.
            ASSERT_EQ(D3DXCreateTextureFromFileW(test.device, widen(grey).c_str(), &texture), D3D_OK);
            expectGreyPicture(texture);
        }

        // Starting from a non-null value shows that a failed call writes null into the output.
        IDirect3DTexture9* missing = reinterpret_cast<IDirect3DTexture9*>(1);
        EXPECT_NE(D3DXCreateTextureFromFileW(test.device, widen(scratch.file("none.png")).c_str(), &missing), D3D_OK);
        EXPECT_EQ(missing, nullptr);
        EXPECT_NE(D3DXCreateTextureFromFileW(test.device, widen(scratch.file("bad.png")).c_str(), &missing), D3D_OK);
        EXPECT_EQ(missing, nullptr);
    }
    // The device is destroyed by hand because this plain test has no fixture TearDown.
    test.destroy();
}

} // namespace
