// Enemy sections that do nothing until their part of the game is built.
#include "play/enemies/enemies.h"

void CollideEnemy(Enemy&) {}
void DrawExplodingEnemy(Enemy&) {}
