// vorlan_bare_frame: the least a program on SDL2 and OpenGL 3.3 core must do
// before its first picture, as the yardstick of the game's start-up
// (vorlan_bench_start runs both). It opens a window of the game's picture
// size, or with --full-screen one across the display shown the way the game
// shows its full-screen window, makes the context the game makes, clears,
// swaps once and ends. It
// links SDL2 and the GL alone, so the loader does no more work than such a
// program needs.
//
// Prints, once the first swap has returned:
//   first_frame_done_ns: <CLOCK_MONOTONIC nanoseconds>
// the runner subtracts the moment it started the process. Exits 1 with a
// line on standard error when the window or the context cannot be had.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
constexpr int windowWidth = 1024;  // pixels: the game's picture
constexpr int windowHeight = 768;  // pixels

long long monotonicNanoseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
} // namespace

int main(int argc, char** argv)
{
    const bool fullScreen = argc > 1 && std::strcmp(argv[1], "--full-screen") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "vorlan_bare_frame: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    // Made hidden and shown once set, as the game does.
    SDL_Window* window = SDL_CreateWindow("vorlan_bare_frame", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          windowWidth, windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
    {
        std::fprintf(stderr, "vorlan_bare_frame: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
    {
        std::fprintf(stderr, "vorlan_bare_frame: no OpenGL 3.3 core context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    int width = windowWidth;
    int height = windowHeight;
    if (fullScreen)
    {
        // Across the whole display, its mode unchanged.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(0, &bounds) == 0)
        {
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
            width = bounds.w;
            height = bounds.h;
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_ShowWindow(window);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    const long long done = monotonicNanoseconds();

    std::printf("first_frame_done_ns: %lld\n", done);
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
