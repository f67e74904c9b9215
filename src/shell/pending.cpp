// Stand-ins for routines of the shell still being built elsewhere; each goes
// as soon as the real one is in.
#include "common/records.h"
#include "platform/platform.h"
#include "shell/captions.h"
#include "shell/effects.h"
#include "shell/input.h"
#include "shell/save_files.h"
#include "shell/scenes.h"

void DrawSpriteEffects() {}
void MoveEffects() {}
void UpdateCaptions() {}
void ReadInput()
{
    padBits = GetPadState(PadKeyAndPad1);
}
void RunScene() {}
void ReadSaveFiles() {}
void WriteSaveFiles() {}
