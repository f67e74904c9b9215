// The enemy bullets' own steps, shared by the pass and its kinds.
#pragma once

struct EnemyBullet;

// One frame of the bullet's kind: its motion, its picture at the new place
// and its trail puff. A kind without a row neither moves nor shows.
void MoveEnemyBullet(EnemyBullet& bullet);
