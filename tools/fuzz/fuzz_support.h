// What the fuzz targets share: the abort on a broken promise.
#pragma once

// Prints the promise and aborts when it does not hold.
void FuzzCheck(bool holds, const char* promise);
