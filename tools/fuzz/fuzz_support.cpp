#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const fs::path& Folder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "shmup-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("shmup fuzz: cannot make a working folder");
            std::abort();
        }
        std::atexit([] {
            std::error_code error;
            fs::remove_all(Folder(), error);
        });
        return fs::path(pattern);
    }();
    return folder;
}

} // namespace

void FuzzCheck(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

void WriteFuzzFile(const char* name, const uint8_t* data, size_t size)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FuzzCheck(out.good(), "the fuzz folder takes the input file");
}

std::string ReadFuzzFile(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

FuzzFolder::FuzzFolder() : startFolder(fs::current_path().string())
{
    fs::current_path(Folder());
}

FuzzFolder::~FuzzFolder()
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Folder(), error)) {
        fs::remove_all(entry.path(), error);
    }
    fs::current_path(startFolder, error);
}
