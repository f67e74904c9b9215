// The eight music tracks, composed from a few rules per mood.
#pragma once

#include "assets/midi_score.h"
#include "common/asset_files.h"

// "QX00" .. "QX05", "QX07", "QX08" for tune 0..7 (there is no track 6).
const char* TuneStem(int tune);

Score ComposeTune(int tune);
