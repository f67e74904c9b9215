// Working folders for runs of the headless runner, and readers of its trace.
#pragma once

#include "common/asset_files.h"
#include "headless/runner.h"
#include "shell/test_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace runnertest {

namespace fs = std::filesystem;

// A game folder: links into the stand-in asset pack when it is built, else a
// few pictures and every sound and music file written here. Files named in
// skip ("bmp/shi.bmp", "mp3/QX00.mp3") are left out.
inline void MakeGameFolder(const fs::path& dir, const std::set<std::string>& skip = {})
{
    if (testfiles::AssetPackPresent()) {
        testfiles::LinkAssetPack(dir, skip);
        return;
    }
    auto keep = [&](const std::string& name) { return !skip.count(name); };
    auto bmp = [&](const std::string& stem, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        if (keep("bmp/" + stem + ".bmp")) {
            testfiles::WriteBmp(dir / "bmp" / (stem + ".bmp"), w, h, r, g, b);
        }
    };
    bmp("stage1_0", 640, 480, 0, 0, 60);
    testfiles::WriteBmpPixels(dir / "bmp/stage1_1.bmp", 640, 480,
                              [](int x, int y) { return (x / 40 + y / 40) % 2 ? 0x404040u : 0u; });
    bmp("sco_0", 200, 40, 80, 80, 160);
    bmp("sco_1", 200, 40, 80, 160, 80);
    bmp("shi", 40, 24, 0, 220, 255);
    for (int d = 0; d < 10; d++) {
        bmp("F_" + std::to_string(d), 24, 40, 255, static_cast<uint8_t>(20 * d), 0);
    }
    char name[32];
    for (int n = 1; n <= SoundEffectCount; n++) {
        std::snprintf(name, sizeof name, "snd/se%02d.wav", n);
        if (keep(name)) {
            testfiles::WriteWav(dir / name);
        }
    }
    for (const char* t : {"00", "01", "02", "03", "04", "05", "07", "08"}) {
        const std::string mp3 = std::string("mp3/QX") + t + ".mp3";
        const std::string mid = std::string("mid/QX") + t + "STD.mid";
        if (keep(mp3)) {
            testfiles::WriteFile(dir / mp3, std::string("ID3\4\0\0\0\0\0\0", 10));
        }
        if (keep(mid)) {
            testfiles::WriteFile(dir / mid, "MThd");
        }
    }
    if (keep("snd/ala.wav")) {
        testfiles::WriteWav(dir / "snd/ala.wav");
    }
}

// The trace's lines.
inline std::vector<std::string> TraceLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The integer after "key": (the first one in the line).
inline long long IntField(const std::string& line, const std::string& key)
{
    const std::string tag = "\"" + key + "\":";
    const size_t at = line.find(tag);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << key << " in " << line.substr(0, 80);
        return -999999;
    }
    return std::stoll(line.substr(at + tag.size()));
}

// The strings of the "audio" array.
inline std::vector<std::string> AudioField(const std::string& line)
{
    std::vector<std::string> audio;
    size_t at = line.find("\"audio\":[");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no audio";
        return audio;
    }
    at += 9;
    while (at < line.size() && line[at] == '"') {
        const size_t end = line.find('"', at + 1);
        audio.push_back(line.substr(at + 1, end - at - 1));
        at = end + 1;
        if (line[at] == ',') {
            at++;
        }
    }
    return audio;
}

// Runs the game in dir for frames loop frames with a trace; returns the result.
inline int RunGame(const fs::path& dir, int frames, const fs::path& trace,
                   RunnerOptions options = {})
{
    options.dir = dir.string();
    options.frames = frames;
    options.traceFile = trace.string();
    return RunHeadless(options);
}

} // namespace runnertest
