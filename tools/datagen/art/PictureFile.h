// Writes pictures as the game reads them: 32-bit TGA with straight alpha, or PNG.
#pragma once

#include "Canvas.h"

#include <string>

bool writeTga(const std::string& path, const Picture& picture);
bool writePng(const std::string& path, const Picture& picture);
