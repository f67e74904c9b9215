/*
 * Runs the game on the window backend and returns GameMain's result.
 */
#include "platform/headless.h"
#include "shell/game_main.h"

int main()
{
    SelectHeadlessBackend(false);
    return GameMain();
}
