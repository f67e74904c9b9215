// Writing pictures to files: 24-bit BMP for the game, PNG for looking at.
#pragma once

#include "assets/canvas.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> EncodeBmp(const Canvas& canvas);
// Uncompressed (stored) PNG: large but simple and the same bytes every run.
std::vector<uint8_t> EncodePng(const Canvas& canvas);
