// Loaded into the game by scripts/measure-cpu.sh (LD_PRELOAD). For every flip
// it notes when the flip began (the back buffer's copy into the screen texture,
// the first thing a flip does, right after the frame's deadline), when the
// picture was handed to the display, and the CPU time of the thread that flips
// (the main thread). Written to $SHMUP_FLIP_LOG when the game ends, one flip a
// line: "<began> <shown> <main-thread CPU>", all in microseconds.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace {

struct Flip {
    long long began;
    long long shown;
    long long cpu;
};

std::vector<Flip>* flips = nullptr;
long long began = 0;

long long Micros(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

void WriteLog()
{
    const char* path = std::getenv("SHMUP_FLIP_LOG");
    std::FILE* file = path ? std::fopen(path, "w") : nullptr;
    if (!file) {
        return;
    }
    for (const Flip& f : *flips) {
        std::fprintf(file, "%lld %lld %lld\n", f.began, f.shown, f.cpu);
    }
    std::fclose(file);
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
    if (!flips) {
        flips = new std::vector<Flip>();
        flips->reserve(1 << 16);
        std::atexit(WriteLog);
    }
    flips->push_back({began, Micros(CLOCK_MONOTONIC), Micros(CLOCK_THREAD_CPUTIME_ID)});
}
