#include "platform/internal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

FILE* heldStderr = nullptr;
int savedStderr = -1;

} // namespace

void HoldBackStderr()
{
    std::fflush(stderr);
    heldStderr = std::tmpfile();
    savedStderr = heldStderr ? dup(STDERR_FILENO) : -1;
    if (savedStderr < 0 || dup2(fileno(heldStderr), STDERR_FILENO) < 0) {
        ReleaseStderr();
    }
}

std::string ReleaseStderr()
{
    std::string text;
    std::fflush(stderr);
    if (savedStderr >= 0) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
        savedStderr = -1;
    }
    if (heldStderr) {
        std::rewind(heldStderr);
        char chunk[512];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, heldStderr)) > 0) {
            text.append(chunk, got);
        }
        std::fclose(heldStderr);
        heldStderr = nullptr;
    }
    return text;
}

std::string HostPath(const char* gameName)
{
    std::string path = gameName ? gameName : "";
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

std::string FileProblem(const std::string& path)
{
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return "";
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return "not found";
    }
    return std::string("cannot be opened (") + std::strerror(errno) + ")";
}

void AppLog(const std::string& line)
{
    if (FILE* f = std::fopen("AppLog.txt", "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}
