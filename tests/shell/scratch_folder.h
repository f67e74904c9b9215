// Test helpers for the shell: a fresh working folder per test (the game reads
// and writes its files there) and small solid-colour BMP pictures.
#pragma once

#include "shell/test_files.h"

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

// A 24-bit BMP of one colour in the working folder.
inline void WriteSolidBmp(const std::string& fileName, int width, int height, int r, int g, int b)
{
    testfiles::WriteBmp(std::filesystem::current_path() / fileName, width, height,
                        static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

} // namespace shelltest
