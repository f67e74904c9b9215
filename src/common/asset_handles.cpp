/*
 * Defines the storage for every picture and sound handle, each starting at -1 so nothing draws or
 * plays until the start-up loader overwrites it. The arrays take their -1 fill from the constexpr
 * helper under constinit, so they are constant-initialized and code running during other files'
 * dynamic initialization already sees -1, not 0.
 */
#include "common/asset_handles.h"

namespace {

// A set whose every handle is -1. Built at compile time, so the handles hold
// it before any code runs.
template <int Count> constexpr std::array<int, Count> Unloaded()
{
    std::array<int, Count> handles{};
    // fill is constexpr since C++20, so the whole call runs at compile time: Unloaded<4>() yields
    // four entries of -1.
    handles.fill(-1);
    return handles;
}

} // namespace

// Filled once by the start-up loading.
constinit std::array<int, DigitsPerFont> digitFont = Unloaded<DigitsPerFont>();
// Twenty entries: the R digits fill 0 to 9 and the HR digits start at offset DigitsPerFont,
// filling 10 to 19.
constinit std::array<int, 2 * DigitsPerFont> rankDigits = Unloaded<2 * DigitsPerFont>();
constinit std::array<int, RankLabelCount> rankLabels = Unloaded<RankLabelCount>();
constinit std::array<int, Sprites100Count> sprites100 = Unloaded<Sprites100Count>();
constinit std::array<int, Sprites50Count> sprites50 = Unloaded<Sprites50Count>();
constinit std::array<int, Sprites45Count> sprites45 = Unloaded<Sprites45Count>();
constinit std::array<int, Sprites32Count> sprites32 = Unloaded<Sprites32Count>();
constinit std::array<int, Sprites24Count> sprites24 = Unloaded<Sprites24Count>();
constinit std::array<int, Sprites180Count> sprites180 = Unloaded<Sprites180Count>();
constinit std::array<int, Sprites150Count> sprites150 = Unloaded<Sprites150Count>();
constinit std::array<int, Sprites130Count> sprites130 = Unloaded<Sprites130Count>();
constinit std::array<int, Sprites80Count> sprites80 = Unloaded<Sprites80Count>();
constinit std::array<int, Sprites70Count> sprites70 = Unloaded<Sprites70Count>();
constinit std::array<int, Sprites65Count> sprites65 = Unloaded<Sprites65Count>();
constinit std::array<int, Sprites60Count> sprites60 = Unloaded<Sprites60Count>();
constinit std::array<int, Sprites55Count> sprites55 = Unloaded<Sprites55Count>();
constinit std::array<int, ExplosionFrameCount> explosionFrames = Unloaded<ExplosionFrameCount>();
constinit std::array<int, BurstFrameCount> burstFrames = Unloaded<BurstFrameCount>();
constinit std::array<int, StageLayerCount> farLayers = Unloaded<StageLayerCount>();
constinit std::array<int, StageLayerCount> nearLayers = Unloaded<StageLayerCount>();
// Plain -1 is already a constant initializer, so the single handles need no helper.
int sco_0 = -1;
int sco_1 = -1;
int tit_0 = -1;
int tit_1 = -1;
int stfo_0 = -1;
int stfo_1 = -1;
int stfo_2 = -1;
int stfo_3 = -1;
int shi = -1;
int s1_logo = -1;
int s2_logo = -1;
int s3_logo = -1;
int warn = -1;
int warn2 = -1;
int mscplt = -1;
int gover = -1;
int ran = -1;
int stageclear = -1;
int complete = -1;
int IT_opt = -1;
int IT_shi = -1;
int IT_3000 = -1;
int G_pow = -1;
int sele_logo = -1;
int WEX_LOGO = -1;
int NUP_LOGO = -1;
int clearbonus = -1;
int shi001 = -1;
int Laser = -1;
constinit std::array<int, SoundEffectCount> soundEffects = Unloaded<SoundEffectCount>();
int alarmSound = -1;
constinit std::array<int, MusicTrackCount> musicTracks = Unloaded<MusicTrackCount>();
