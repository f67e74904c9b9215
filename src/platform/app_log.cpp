#include "platform/internal.h"

#include <cstdio>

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

void AppLog(const std::string& line)
{
    if (FILE* f = std::fopen("AppLog.txt", "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}
