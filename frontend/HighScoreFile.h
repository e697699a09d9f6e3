// The scrambled high-score record "highscore.dat": one name, the separator byte and the score.
#pragma once

#include <cstddef>
#include <string>

constexpr unsigned char HIGHSCORE_SEPARATOR = 0x04;

struct HighScoreRecord {
    int score = 20;
    std::string name = "Vezuz";
};

// Self-inverse: every byte but 0 becomes its bitwise NOT.
void scrambleBytes(unsigned char* buffer, std::size_t length);

// The stored record, or 20 / "Vezuz" where there is no usable one.
HighScoreRecord readHighScore();
// False when the record could not be written (the old one then stays as it was).
bool writeHighScore(const std::string& name, int score);
