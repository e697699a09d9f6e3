// The taunts the game flashes at every wave start.
#pragma once

#include <string>

bool writePhrases(const std::string& path);
