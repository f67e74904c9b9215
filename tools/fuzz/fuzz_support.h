// What the fuzz targets share: the abort on a broken promise and a private
// working folder for the targets that read the game's own files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Prints the promise and aborts when it does not hold.
void FuzzCheck(bool holds, const char* promise);

// Writes the bytes as a file of the fuzz working folder.
void WriteFuzzFile(const char* name, const uint8_t* data, size_t size);
std::string ReadFuzzFile(const char* name);

// Enters the fuzz working folder (made once, removed at exit) for the
// lifetime of the object, and leaves it as it found it: the named files gone.
class FuzzFolder {
  public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

  private:
    std::string startFolder;
};
