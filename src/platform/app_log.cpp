/*
 * Holds back stderr in a temporary file and hands back what was written to it. It also turns game
 * file names into host paths, says why a file cannot be read, and appends lines to AppLog.txt.
 * HoldBackStderr starts a hold and ReleaseStderr ends it, sharing the held file and the saved
 * descriptor.
 */
#include "platform/internal.h"
#include "platform/platform.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Both are set by HoldBackStderr and cleared by ReleaseStderr; null and -1 mean nothing is held.
FILE* heldStderr = nullptr;
int savedStderr = -1;

} // namespace

void HoldBackStderr()
{
    std::fflush(stderr);
    heldStderr = std::tmpfile();
    savedStderr = heldStderr ? dup(STDERR_FILENO) : -1;
    // Any failed step is undone by ReleaseStderr, which leaves stderr as it was.
    if (savedStderr < 0 || dup2(fileno(heldStderr), STDERR_FILENO) < 0) {
        ReleaseStderr();
    }
}

std::string ReleaseStderr()
{
    std::string text;
    // Flushed first so that text still buffered goes into the held file, not the restored stderr.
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
    // The errno left by the failed fopen tells a missing file from one that cannot be opened.
    if (errno == ENOENT || errno == ENOTDIR) {
        return "not found";
    }
    return std::string("cannot be opened (") + std::strerror(errno) + ")";
}

bool AppLog(const std::string& line)
{
    FILE* f = std::fopen("AppLog.txt", "a");
    if (!f) {
        return false;
    }
    bool written = std::fprintf(f, "%s\n", line.c_str()) >= 0;
    return std::fclose(f) == 0 && written;
}

void LogProblem(const char* line)
{
    std::fprintf(stderr, "%s\n", line);
    // Said once: a folder the player cannot write keeps the log from them too.
    static bool logUnwritableSaid = false;
    // Stderr always gets the line, even when AppLog.txt cannot be written.
    if (!AppLog(line) && !logUnwritableSaid) {
        logUnwritableSaid = true;
        std::fprintf(stderr, "(not in AppLog.txt, which cannot be written here: %s)\n",
                     std::strerror(errno));
    }
}
