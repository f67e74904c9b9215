// Play routines the front end already calls; each does nothing until the part
// of the game it belongs to is built.
#include "play/play.h"

void RunPlayFrame() {}
