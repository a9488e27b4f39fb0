// Draws the first help page through the sprite every frame, as the help
// screen does (layout recomputed each time, one sprite rectangle per glyph),
// on an offscreen GL device, and reports the cost of one such frame's 2D part.
// Run from the repository root in a release build, with SDL_VIDEODRIVER=offscreen
// where there is no display.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/cache/ZEResourceCache.h"
#include "game/widgets/VLFontSmall.h"
#include "platform/D3DX9Sprite.h"
#include "support/SpriteCanvas.h"

int main()
{
    SpriteCanvas canvas;
    if (!canvas.create())
    {
        std::printf("device_failed: 1\n");
        return 1;
    }
    ZEResourceCache cache(L"./resources/", canvas.gl.device, nullptr);
    VLFontSmall font(&cache);
    const std::string page =
        "[INTRODUCTION]\n|\nIn [Vorlan] you can create your profile and then you can play against 8 different "
        "A.I.-controlled opponents. At the beginning you can only choose the first opponent [Bob] to play against, "
        "but after you first beat him, the second opponent [Robert] will also be available to you. This way you can "
        "play against stronger and stronger opponents (while you can anytime go back to play against the weaker "
        "ones). [Free Practice] is always available if you want to practice without an opponent bothering you.:)\n"
        "|\n[ROD CONTROL]\n|\nYou can control a rod with the mouse. It is very simple:\n|\n"
        "-You push and pull the rod by moving the mouse front and back.\n"
        "-You rotate the rod by moving the mouse left and right.\n|\n"
        "Although moving the mouse is enough to control a rod, you might sometimes also want to use the left and "
        "the right mouse button:\n|\n"
        "-Pressing and releasing the left mouse button you can shoot the ball forward very fast.\n"
        "-Pressing the right mouse button the figures go to a direction where it is easy to trap the ball.";
    const std::vector<int> lineWidths(30, 964);
    int glyphs = 0;
    for (char c : page)
        glyphs += c != '[' && c != ']' && font.glyph(c).width > 0;

    const int frames = 300;
    auto frame = [&]() {
        canvas.gl.device->BeginScene();
        canvas.gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF6C644C, 1.0f, 0);
        canvas.renderer->sprite->Begin(D3DXSPRITE_ALPHABLEND);
        canvas.renderer->drawWrappedText(page, font, 30, 95, 0xFFFFFFFF, 0xFFFBAB18, lineWidths);
        canvas.renderer->sprite->End();
        canvas.gl.device->EndScene();
    };
    frame(); // first use builds the vertex buffer
    canvas.gl.read();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    canvas.gl.read(); // waits for the GL to finish the frames
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("help_page_glyphs: %d\n", glyphs);
    std::printf("help_page_frame_us: %.1f\n", seconds * 1e6 / frames);
    std::printf("glyphs_per_second: %.0f\n", glyphs * frames / seconds);
    for (auto& entry : cache.textures)
    {
        if (entry.second->texture)
            entry.second->texture->Release();
        delete entry.second;
    }
    canvas.destroy();
    return 0;
}
