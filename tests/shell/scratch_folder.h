// Test helpers for the shell: a fresh working folder per test (the game reads
// and writes its files there) and small solid-colour BMP pictures.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace shelltest {

// Makes a new empty folder and enters it; leaving restores the old folder and
// removes the scratch one.
struct ScratchFolder {
    std::filesystem::path old;
    std::filesystem::path path;

    void Enter()
    {
        old = std::filesystem::current_path();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shmup-shell-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) {
            std::abort();
        }
        path = name.data();
        std::filesystem::current_path(path);
    }

    void Leave()
    {
        std::filesystem::current_path(old);
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

inline void PutLe(std::vector<unsigned char>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// A 24-bit BMP of one colour.
inline void WriteSolidBmp(const std::string& fileName, int width, int height, int r, int g, int b)
{
    int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> bytes;
    bytes.push_back('B');
    bytes.push_back('M');
    PutLe(bytes, 54 + stride * height, 4);
    PutLe(bytes, 0, 4);
    PutLe(bytes, 54, 4);
    PutLe(bytes, 40, 4);
    PutLe(bytes, width, 4);
    PutLe(bytes, height, 4);
    PutLe(bytes, 1, 2);
    PutLe(bytes, 24, 2);
    PutLe(bytes, 0, 4);
    PutLe(bytes, stride * height, 4);
    PutLe(bytes, 2835, 4);
    PutLe(bytes, 2835, 4);
    PutLe(bytes, 0, 4);
    PutLe(bytes, 0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes.push_back(static_cast<unsigned char>(b));
            bytes.push_back(static_cast<unsigned char>(g));
            bytes.push_back(static_cast<unsigned char>(r));
        }
        for (int pad = width * 3; pad < stride; ++pad) {
            bytes.push_back(0);
        }
    }
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace shelltest
