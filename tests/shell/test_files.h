// Small files for test fixtures: pictures, sounds, a recorded game, temporary
// folders and a working folder linked to the stand-in asset pack.
#pragma once

#include "common/records.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace testfiles {

namespace fs = std::filesystem;

inline void PutU16(std::string& s, uint32_t v)
{
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}

inline void PutU32(std::string& s, uint32_t v)
{
    PutU16(s, v & 0xffff);
    PutU16(s, v >> 16);
}

inline void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 24-bit BMP; colorAt(x, y) gives 0xRRGGBB, y from the top.
template <typename ColorAt>
inline void WriteBmpPixels(const fs::path& path, int w, int h, ColorAt colorAt)
{
    const int row = (w * 3 + 3) & ~3;
    std::string s = "BM";
    PutU32(s, 54 + row * h);
    PutU32(s, 0);
    PutU32(s, 54);
    PutU32(s, 40);
    PutU32(s, w);
    PutU32(s, h);
    PutU16(s, 1);
    PutU16(s, 24);
    PutU32(s, 0);
    PutU32(s, row * h);
    PutU32(s, 2835);
    PutU32(s, 2835);
    PutU32(s, 0);
    PutU32(s, 0);
    for (int y = h - 1; y >= 0; y--) {
        for (int x = 0; x < w; x++) {
            const uint32_t c = colorAt(x, y);
            s += static_cast<char>(c & 0xff);
            s += static_cast<char>((c >> 8) & 0xff);
            s += static_cast<char>((c >> 16) & 0xff);
        }
        s.append(row - w * 3, '\0');
    }
    WriteFile(path, s);
}

// A 24-bit BMP of one colour.
inline void WriteBmp(const fs::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    const uint32_t c = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    WriteBmpPixels(path, w, h, [c](int, int) { return c; });
}

// A short 16-bit mono WAV of silence.
inline void WriteWav(const fs::path& path)
{
    const int samples = 64;
    std::string s = "RIFF";
    PutU32(s, 36 + samples * 2);
    s += "WAVEfmt ";
    PutU32(s, 16);
    PutU16(s, 1);
    PutU16(s, 1);
    PutU32(s, 22050);
    PutU32(s, 44100);
    PutU16(s, 2);
    PutU16(s, 16);
    s += "data";
    PutU32(s, samples * 2);
    s.append(samples * 2, '\0');
    WriteFile(path, s);
}

// A 24-bit BMP as read back: width, height and rows top first of 0xRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[y * width + x]; }
};

inline bool ReadBmp24(const fs::path& path, Picture& picture)
{
    const std::string s = ReadFile(path);
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
    };
    if (s.size() < 54 || s[0] != 'B' || s[1] != 'M' || (u32(28) & 0xffff) != 24) {
        return false;
    }
    const uint32_t offset = u32(10);
    const int w = static_cast<int>(u32(18));
    const int rawH = static_cast<int>(u32(22));
    const int h = rawH < 0 ? -rawH : rawH;
    const int row = (w * 3 + 3) & ~3;
    if (s.size() < offset + static_cast<size_t>(row) * h) {
        return false;
    }
    picture.width = w;
    picture.height = h;
    picture.pixels.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; y++) {
        const int fileRow = rawH < 0 ? y : h - 1 - y;
        for (int x = 0; x < w; x++) {
            const size_t at = offset + static_cast<size_t>(fileRow) * row + x * 3;
            picture.pixels[y * w + x] =
                static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
                static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
                static_cast<uint8_t>(s[at]);
        }
    }
    return true;
}

// "replay.dat" in dir: the length, then the whole buffer.
inline void WriteReplayFile(const fs::path& dir, const std::vector<int32_t>& words)
{
    std::string bytes;
    PutU32(bytes, static_cast<uint32_t>(words.size()));
    for (int k = 0; k < ReplayCapacity; k++) {
        PutU32(bytes, k < static_cast<int>(words.size()) ? static_cast<uint32_t>(words[k]) : 0);
    }
    WriteFile(dir / "replay.dat", bytes);
}

// A recorded game: four dark frames, the lower ship chosen and confirmed, its
// fly-off, the stage start and some frames of play: 113 words in all.
inline std::vector<int32_t> RecordedGame()
{
    std::vector<int32_t> words(113, 0);
    words[4] = PadDown;
    words[5] = PadDown | PadButton2;
    return words;
}

// A fresh folder under the system's temporary folder, removed again at the end.
struct TempFolder {
    fs::path path;
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "shmup-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

#ifdef SHMUP_ASSET_DIR
inline bool AssetPackPresent()
{
    return fs::exists(fs::path(SHMUP_ASSET_DIR) / "bmp");
}

// Fills dir with links to every file of the asset pack's bmp, snd, mp3 and mid
// folders except those named in skip ("mp3/QX00.mp3", ...).
inline void LinkAssetPack(const fs::path& dir, const std::set<std::string>& skip = {})
{
    const fs::path pack = SHMUP_ASSET_DIR;
    for (const char* folder : {"bmp", "snd", "mp3", "mid"}) {
        if (!fs::exists(pack / folder)) {
            continue;
        }
        fs::create_directories(dir / folder);
        for (const auto& entry : fs::directory_iterator(pack / folder)) {
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            if (!skip.count(name)) {
                fs::create_symlink(entry.path(), dir / name);
            }
        }
    }
}
#endif

} // namespace testfiles
