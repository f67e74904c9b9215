#pragma once

// The program: start-up, the frame loop, shutdown. 0 after a normal end, -1
// when the library fails to start.
int GameMain();

// The start values of the game state before the first frame.
void InitGameState();
