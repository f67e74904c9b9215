// The direction of the source layers: play depends on common and the platform
// only, common on the platform only, and only the platform sees SDL. Within the
// shell, the save files' code never reaches back into the ranking that saves
// through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The file an #include line names, with any leading "./" and "../" dropped so
// that a relative path is caught too; empty for any other line.
std::string IncludedPath(const std::string& line)
{
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 1, "#") != 0)
        return "";
    const size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0)
        return "";
    const size_t open = line.find_first_of("\"<", word + 7);
    if (open == std::string::npos)
        return "";
    const size_t close = line.find_first_of("\">", open + 1);
    if (close == std::string::npos)
        return "";
    std::string path = line.substr(open + 1, close - open - 1);
    while (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0)
        path.erase(0, path.find('/') + 1);
    return path;
}

struct Layer {
    const char* source;                 // a folder or one file under src/
    std::vector<std::string> forbidden; // prefixes of the paths it may not include
};

const Layer layers[] = {
    {"common", {"shell/", "play/", "SDL"}},
    {"play", {"shell/", "SDL"}},
    {"shell", {"SDL"}},
    {"platform", {"common/", "shell/", "play/"}},
    {"shell/save_files.h", {"shell/ranking.h"}},
    {"shell/save_files.cpp", {"shell/ranking.h"}},
};

std::vector<fs::path> FilesOf(const fs::path& source)
{
    if (!fs::is_directory(source))
        return {source};
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(source))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

} // namespace

TEST(Layers, IncludedPathReadsEveryFormOfInclude)
{
    const std::pair<const char*, const char*> cases[] = {
        {"#include \"shell/assets.h\"", "shell/assets.h"},
        {"  #  include <SDL_mixer.h>", "SDL_mixer.h"},
        {"#include \"../../shell/captions.h\" // spawns", "shell/captions.h"},
        {"#include \"./play.h\"", "play.h"},
        {"// #include \"shell/assets.h\"", ""},
        {"#define INCLUDE_SHELL \"shell/\"", ""},
    };
    for (const auto& [line, path] : cases)
        EXPECT_EQ(IncludedPath(line), path) << line;
}

TEST(Layers, EachIncludesOnlyTheLayersBelowIt)
{
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.source);
        int includes = 0;
        for (const fs::path& file : FilesOf(fs::path(SHMUP_SOURCE_DIR) / "src" / layer.source)) {
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string path = IncludedPath(line);
                if (path.empty())
                    continue;
                ++includes;
                for (const std::string& prefix : layer.forbidden)
                    EXPECT_NE(path.rfind(prefix, 0), 0u)
                        << file.string() << ":" << number << " includes " << path;
            }
        }
        EXPECT_GT(includes, 0);
    }
}
