// Placing the members of a code's groups into the enemy table.
#include "common/enemy_motion.h"
#include "common/records.h"
#include "play/script/script.h"
#include "play/script/spawn_groups.h"

namespace {

constexpr int RingRadius = 390;

void SpawnEnemy(const SpawnGroup& group, int member)
{
    Enemy* slot =
        group.firstSlot == LowestFreeSlot ? FirstFreeEnemy() : &enemies[group.firstSlot + member];
    if (slot == nullptr)
        return;
    WorkWords work;
    for (int i = 0; i < 7; i++) {
        if (group.work[i].written)
            work.word[i] = group.work[i].value[member];
    }
    PlaceEnemy(*slot, group.x.value[member], group.y.value[member], group.frame.value[member],
               group.constants, work);
    if (group.onRing) {
        // Behind the centre on its heading: the heading then leads straight through it.
        slot->x = AlongHeadingX(slot->x, slot->work9, -RingRadius);
        slot->y = AlongHeadingY(slot->y, slot->work9, -RingRadius);
    }
}

} // namespace

bool SpawnCode(int code)
{
    bool sent = false;
    for (const SpawnGroup& group : spawnGroups) {
        if (group.code != code)
            continue;
        for (int member = 0; member < group.count; member++)
            SpawnEnemy(group, member);
        sent = true;
    }
    return sent;
}
