// Reading "violentphrases.txt": one phrase a line, as a Windows text-mode read would give them.
// Kept apart from the game node so that a fuzzer can drive it over any bytes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

constexpr std::size_t PHRASE_LINE_LENGTH = 89; // a phrase is at most this many bytes, line feed counted
// Phrases are picked with one draw of 0..32767, so no later phrase could ever show.
constexpr std::size_t MAX_PHRASES = 32768;

// Every phrase of the file, read from where it stands to its end or to MAX_PHRASES.
std::vector<std::string> readPhrases(std::FILE* file);
