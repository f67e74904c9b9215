#pragma once

// "score.dat" and "replay.dat": read before the library starts, written at exit.
void ReadSaveFiles();
void WriteSaveFiles();
