// Reading and writing the high-score record. Any file may sit where the record belongs, so the
// reader trusts nothing in it; the writer never lets a save destroy the record it replaces, nor
// a worse score replace a better one that another copy of the game saved meanwhile.
#include "base/HighScoreFile.h"

#include "kit/Kit.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr const char* fileName = "highscore.dat";
constexpr unsigned char lineFeed = 0x0A;

bool isSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Bytes a name cannot carry: the separator, and those whose scrambled form would end the record
// early (0xFF turns to 0, 0xF5 to a line feed).
bool storable(unsigned char c) {
    return c != 0 && c != HIGHSCORE_SEPARATOR && c != 0xFF && c != 0xF5;
}

// The decimal number at the start of [p, end) as the C library reads it, clamped to the range
// of an int; 0 when there are no digits.
int parseScore(const unsigned char* p, const unsigned char* end) {
    while (p < end && isSpace(*p))
        ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; p < end && isDigit(*p); ++p)
        value = std::min(limit, value * 10 + (*p - '0'));
    return static_cast<int>(negative ? -value : value);
}

// The record as it stands at path; none when there is no file to read.
std::optional<HighScoreRecord> storedRecord(const std::string& path) {
    std::FILE* file = Kit::openForReading(path.c_str());
    if (file == nullptr) return std::nullopt;
    unsigned char bytes[HIGHSCORE_LINE_LIMIT];
    const std::size_t length = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    return decodeHighScore(bytes, length);
}

bool reportFailedSave(const std::string& reason) {
    std::fprintf(stderr, "Vortane: the high score could not be saved: %s\n", reason.c_str());
    return false;
}

} // namespace

void scrambleBytes(unsigned char* buffer, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (buffer[i] != 0) buffer[i] = static_cast<unsigned char>(~buffer[i]);
}

HighScoreRecord decodeHighScore(const unsigned char* bytes, std::size_t length) {
    unsigned char line[HIGHSCORE_LINE_LIMIT];
    std::size_t size = 0;
    while (size < std::min(length, HIGHSCORE_LINE_LIMIT)) {
        line[size] = bytes[size];
        if (line[size++] == lineFeed) break;
    }
    scrambleBytes(line, size);
    // The record is read as a C string: a 0 byte ends it like the end of the line.
    const unsigned char* const end = std::find(line, line + size, 0);
    const unsigned char* const separator =
        std::find(static_cast<const unsigned char*>(line), end, HIGHSCORE_SEPARATOR);
    HighScoreRecord record;
    if (separator == end) return record;
    record.name.assign(reinterpret_cast<const char*>(line), separator - line);
    record.score = parseScore(separator + 1, end);
    return record;
}

std::string encodeHighScore(const std::string& name, int score) {
    char digits[16];
    const int digitCount = std::snprintf(digits, sizeof digits, "%d", score);
    // Every byte of the game's code page is one whole character, so cutting between bytes never
    // splits one; the name gives way, the score never does.
    const std::size_t room = HIGHSCORE_RECORD_BUFFER - 2 - static_cast<std::size_t>(digitCount);
    std::string record;
    for (unsigned char c : name) {
        if (record.size() == room || !storable(c)) break;
        record.push_back(static_cast<char>(c));
    }
    record.push_back(static_cast<char>(HIGHSCORE_SEPARATOR));
    record.append(digits, static_cast<std::size_t>(digitCount));
    scrambleBytes(reinterpret_cast<unsigned char*>(record.data()), record.size());
    return record;
}

HighScoreRecord readHighScore() {
    const std::string path = Kit::recordPath(fileName);
    return storedRecord(path).value_or(HighScoreRecord{});
}

bool writeHighScore(const std::string& name, int score) {
    const std::string path = Kit::recordPath(fileName);
    if (path.empty()) return reportFailedSave("there is no directory to keep it in");
    const KitFileLock lock(path);
    // Another copy of the game may have saved a better score since this game began.
    const std::optional<HighScoreRecord> stored = storedRecord(path);
    if (stored && stored->score >= score) return true;
    const std::string bytes = encodeHighScore(name, score);
    std::string failure;
    return Kit::writeFileDurably(path, bytes.data(), bytes.size(), failure) ||
           reportFailedSave(path + ": " + failure);
}
