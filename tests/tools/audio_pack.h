// The generated pack's sound and music files, as the audio tests read them.
#pragma once

#include "assets/audio_assets.h"

#include <string>
#include <vector>

inline std::string PackPath(const std::string& name)
{
    return std::string(SHMUP_ASSET_DIR) + "/" + name;
}

// The pack's files in one folder ("snd", "mid" or "mp3"), in the game's order.
inline std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& n : AudioAssetNames())
        if (n.rfind(folder + "/", 0) == 0)
            names.push_back(n);
    return names;
}

// The ship select's and the ending's tracks are short jingles; the title's,
// the stages' and the bosses' tracks play once and must outlast their scenes.
inline bool IsJingle(const std::string& name)
{
    return name.find("QX07") != std::string::npos || name.find("QX08") != std::string::npos;
}

struct SecondsRange {
    double least, most;
};

inline SecondsRange TrackSeconds(const std::string& name)
{
    return IsJingle(name) ? SecondsRange{20.0, 60.0} : SecondsRange{180.0, 240.0};
}
