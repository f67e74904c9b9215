// Runs the game through the headless runner in this process and reads its
// trace back: one map per frame from "gameState.scene", "player.x", "inputMode",
// "live.captions" and so on to the value's JSON text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "headless/runner.h"

namespace shelltest {

using TraceFrame = std::map<std::string, std::string>;

// Flattens the objects of one trace line; arrays and strings stay as text.
class TraceLineReader {
  public:
    explicit TraceLineReader(const std::string& text) : s(text) {}

    TraceFrame Read()
    {
        TraceFrame frame;
        Value("", frame);
        return frame;
    }

  private:
    const std::string& s;
    size_t i = 0;

    std::string Name()
    {
        size_t start = ++i; // past the quote
        while (s[i] != '"')
            i += s[i] == '\\' ? 2 : 1;
        return s.substr(start, i++ - start);
    }

    void Skip()
    {
        int depth = 0;
        bool quoted = false;
        for (; i < s.size(); i++) {
            char c = s[i];
            if (quoted) {
                if (c == '\\')
                    i++;
                else if (c == '"')
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == '[' || c == '{') {
                depth++;
            } else if (c == ']' || c == '}') {
                if (depth == 0)
                    return;
                if (--depth == 0) {
                    i++;
                    return;
                }
            } else if (c == ',' && depth == 0) {
                return;
            }
        }
    }

    void Value(const std::string& path, TraceFrame& frame)
    {
        if (s[i] != '{') {
            size_t start = i;
            Skip();
            frame[path] = s.substr(start, i - start);
            return;
        }
        i++;
        while (s[i] != '}') {
            std::string key = Name();
            i++; // colon
            Value(path.empty() ? key : path + "." + key, frame);
            if (s[i] == ',')
                i++;
        }
        i++;
    }
};

struct Trace {
    std::vector<TraceFrame> frames; // index = frame number, from 0

    int64_t Int(int frame, const std::string& key) const
    {
        auto found = frames.at(frame).find(key);
        return found == frames.at(frame).end() ? INT64_MIN : std::stoll(found->second);
    }
    const std::string& Text(int frame, const std::string& key) const
    {
        return frames.at(frame).at(key);
    }
    // The frame's sound and music calls, as the JSON array text.
    const std::string& Audio(int frame) const { return Text(frame, "audio"); }
    int Scene(int frame) const { return static_cast<int>(Int(frame, "gameState.scene")); }
};

// Input words given as runs: {word, count}.
using InputRuns = std::vector<std::pair<int32_t, int>>;

// Runs frames 1..frames in the current folder with these inputs and returns
// the trace (with the table slots and scores when asked); result holds the
// runner's exit status.
inline Trace RunGame(int frames, const InputRuns& input, int& result, bool tables = false)
{
    {
        std::ofstream script("input.txt");
        for (const auto& [word, count] : input)
            script << word << '*' << count << '\n';
    }
    RunnerOptions options;
    options.frames = frames;
    options.inputFile = "input.txt";
    options.traceFile = "trace.jsonl";
    options.tables = tables;
    result = RunHeadless(options);

    Trace trace;
    std::ifstream in("trace.jsonl");
    for (std::string line; std::getline(in, line);)
        trace.frames.push_back(TraceLineReader(line).Read());
    return trace;
}

} // namespace shelltest
