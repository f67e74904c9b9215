// Glue between the drawing files of the platform (picture store, text, state).
#pragma once

#include "platform/headless.h"
#include "platform/raster.h"

#include <string>

// The loaded picture of a handle, or nullptr for -1 or any handle never given.
const Picture* FindPicture(int graph);
// Its file name without folder and extension, "-" where FindPicture has none.
const std::string& PictureName(int graph);
void FreePictures();

bool OpenFont();
void CloseFont();

// Set by HeadlessSkipDrawing: the operations return before touching a pixel.
extern bool drawingSkipped;

// True while the draw log captures; every drawing operation tests it first.
extern bool drawCaptureOn;
// Keeps one call, adding the picture's name and the draw state in force.
void CaptureDraw(DrawCall call, int graph = -1);
