// Reading a whole file into memory, refusing files larger than the caller allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

bool readFileBytes(const char* path, std::size_t maxBytes, std::vector<uint8_t>& out);
