// Glue between the drawing files of the platform (picture store, text, state).
#pragma once

#include "platform/raster.h"

// The loaded picture of a handle, or nullptr for -1 or any handle never given.
const Picture* FindPicture(int graph);
void FreePictures();

bool OpenFont();
void CloseFont();
