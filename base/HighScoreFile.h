// The scrambled high-score record "highscore.dat": one name, the separator byte and the score.
#pragma once

#include <cstddef>
#include <string>

constexpr unsigned char HIGHSCORE_SEPARATOR = 0x04;
// The record is formatted in a buffer of this size, its terminating 0 included.
constexpr std::size_t HIGHSCORE_RECORD_BUFFER = 52;
// Only the first line of the file counts, and only this many bytes of it.
constexpr std::size_t HIGHSCORE_LINE_LIMIT = 99;

struct HighScoreRecord {
    int score = 20;
    std::string name = "Vezuz";
};

// Self-inverse: every byte but 0 becomes its bitwise NOT.
void scrambleBytes(unsigned char* buffer, std::size_t length);

// The record held by the bytes of a file as they lie on disk; 20 / "Vezuz" when unusable.
HighScoreRecord decodeHighScore(const unsigned char* bytes, std::size_t length);
// The bytes to put on disk for a record: at most 51 of them, the whole score always kept.
std::string encodeHighScore(const std::string& name, int score);

// The stored record, or 20 / "Vezuz" where there is no usable one.
HighScoreRecord readHighScore();
// Replaces the stored record when the score beats it; a stored record as good or better stays
// and that counts as saved. False, with the reason on standard error, when the record could
// not be written (the old one then stays as it was).
bool writeHighScore(const std::string& name, int score);
