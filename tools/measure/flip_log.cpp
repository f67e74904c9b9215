// Loaded into the game by scripts/measure-cpu.sh (LD_PRELOAD). For every flip
// it notes when the flip began (the first thing a flip does, right after the
// frame's deadline: locking the screen texture, or taking the window surface),
// when the picture was handed to the display, the CPU time of the thread that
// flips (the main thread) and of the whole process (every thread, the
// display driver's included). Written to $SHMUP_FLIP_LOG when the game ends:
// a first line "path renderer" or "path surface" (how the flips showed the
// picture), then one flip a line:
// "<began> <shown> <main-thread CPU> <process CPU>", all in microseconds.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Window;
struct SDL_Surface;

namespace {

struct Flip {
    long long began;
    long long shown;
    long long threadCpu;
    long long processCpu;
};

std::vector<Flip>* flips = nullptr;
long long began = 0;
const char* path = "none";

long long Micros(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

void WriteLog()
{
    const char* name = std::getenv("SHMUP_FLIP_LOG");
    std::FILE* file = name ? std::fopen(name, "w") : nullptr;
    if (!file) {
        return;
    }
    std::fprintf(file, "path %s\n", path);
    for (const Flip& f : *flips) {
        std::fprintf(file, "%lld %lld %lld %lld\n", f.began, f.shown, f.threadCpu, f.processCpu);
    }
    std::fclose(file);
}

void NoteShown(const char* how)
{
    if (!flips) {
        flips = new std::vector<Flip>();
        flips->reserve(1 << 16);
        std::atexit(WriteLog);
    }
    path = how;
    flips->push_back({began, Micros(CLOCK_MONOTONIC), Micros(CLOCK_THREAD_CPUTIME_ID),
                      Micros(CLOCK_PROCESS_CPUTIME_ID)});
}

template <typename Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels,
                               int* pitch)
{
    static auto real =
        Next<int (*)(SDL_Texture*, const SDL_Rect*, void**, int*)>("SDL_LockTexture");
    began = Micros(CLOCK_MONOTONIC);
    return real(texture, rect, pixels, pitch);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static auto real = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    NoteShown("renderer");
}

extern "C" SDL_Surface* SDL_GetWindowSurface(SDL_Window* window)
{
    static auto real = Next<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    began = Micros(CLOCK_MONOTONIC);
    return real(window);
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window)
{
    static auto real = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    int result = real(window);
    NoteShown("surface");
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count)
{
    static auto real =
        Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    int result = real(window, rects, count);
    NoteShown("surface");
    return result;
}
