// A hit on the ship, and the explosion that ends the game when no life is
// left.
#include "play/player/player.h"

#include "common/asset_handles.h"
#include "common/captions.h"
#include "common/effects.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/reset.h"

namespace {

constexpr int HitInvincibility = 110;
constexpr int HitSparks = 60;
constexpr int DeathFrames = 48; // 47 drawn, the 48th hands over
constexpr double DeathGrowth = 0.07;

// The game-over scene takes over from the next frame; the rest of this play
// frame still runs.
void EnterGameOver()
{
    LeavePlayFor(SceneGameOver);
}

} // namespace

void LosePlayerLife(int sparkReach)
{
    playerHitFlag = 1;
    gameState.lives -= 1;
    if (gameState.lives < 0)
        player.frame = 0; // the death explosion's first picture
    player.invincibleTime = HitInvincibility;
    player.deathScale = 0.0f;
    gameState.soundRequest = gameState.lives >= 0 ? SoundPlayerHit : SoundLastLifeLost;
    if (gameState.lives == 0)
        SpawnCaption(CaptionLastLife, 100, 20, 2, player.x, player.y);
    for (int i = 0; i < HitSparks; i++) {
        const int kind = GetRandomUpTo(SparkOrange);
        SpawnRandomSpark(player.x, player.y, kind, 10, 25, sparkReach);
    }
}

void RunPlayerDeath()
{
    player.frame += 1;
    if (player.frame >= DeathFrames) {
        EnterGameOver();
        return;
    }
    // Grown in double precision, kept as a float.
    player.deathScale = static_cast<float>(player.deathScale + DeathGrowth);
    const int picture = PictureAt(explosionFrames, player.frame / 3);
    DrawRotaGraph(player.x, player.y, player.deathScale + 1.0, 0.0, picture, 1, 0);
}
