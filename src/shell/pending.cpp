// Stand-ins for routines of the shell still being built elsewhere; each goes
// as soon as the real one is in.
#include "shell/scenes.h"

void RunScene() {}
