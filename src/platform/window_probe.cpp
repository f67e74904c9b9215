// Whether the renderer SDL would give the window draws in software, found out
// in a child process: a software OpenGL driver, once loaded, keeps its threads
// and tens of megabytes for the life of the process, even after its renderer
// is gone, and the game then has no use for it.
#include "platform/platform.h"
#include "platform/window_present.h"

#include <SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A driver that hangs while it starts must not hang the game.
constexpr int ProbeMilliseconds = 10000;

// In the child: "S" or "A" (software or accelerated) and the renderer's name,
// or nothing when no renderer opens.
[[noreturn]] void AnswerProbe(int out)
{
    std::string answer;
    std::string reason;
    SDL_Window* window = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        window = SDL_CreateWindow("shmup", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  ScreenWidth, ScreenHeight, SDL_WINDOW_HIDDEN);
    }
    if (window && OpenRendererPresenter(window, &reason)) {
        const RendererKind kind = DescribeRenderer();
        answer = kind.known ? (kind.software ? "S" : "A") + kind.name : "";
    }
    ssize_t written = write(out, answer.data(), answer.size());
    (void)written;
    // Straight out: nothing of the parent's (its files, its exit handlers)
    // may run twice, and the display server tidies up after a client.
    _exit(0);
}

std::string ReadAnswer(int in)
{
    std::string answer;
    pollfd wait{in, POLLIN, 0};
    char chunk[256];
    while (poll(&wait, 1, ProbeMilliseconds) > 0) {
        ssize_t got = read(in, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        answer.append(chunk, size_t(got));
    }
    return answer;
}

} // namespace

RendererKind ProbeRenderer()
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        AnswerProbe(pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::string answer = child > 0 ? ReadAnswer(pipeEnds[0]) : "";
    close(pipeEnds[0]);
    if (child > 0) {
        kill(child, SIGKILL); // gone already, unless it hung
        waitpid(child, nullptr, 0);
    }
    RendererKind kind;
    kind.known = !answer.empty() && (answer[0] == 'S' || answer[0] == 'A');
    kind.software = kind.known && answer[0] == 'S';
    kind.name = kind.known ? answer.substr(1) : "";
    return kind;
}
