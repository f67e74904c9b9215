// Every generated file is written whole from memory by this one writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be opened, written or closed.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
