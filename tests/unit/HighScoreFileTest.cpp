// The high-score record on disk: its exact bytes, the round trip, damaged files, names too long
// for the record, and saves that fail half-way.
#include "base/HighScoreFile.h"
#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

class HighScoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory =
            fs::temp_directory_path() / ("vortane-highscore-" + std::to_string(std::random_device{}()));
        fs::create_directories(directory);
        HeadlessKit::setDataDirectory(directory.string());
    }
    void TearDown() override {
        HeadlessKit::setFileFault(HeadlessKit::FileFault::None);
        fs::remove_all(directory);
    }

    fs::path record() const { return directory / "highscore.dat"; }

    void putFile(const Bytes& bytes) const {
        std::ofstream out(record(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes fileBytes() const {
        std::ifstream in(record(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path directory;
};

// The plain bytes as the scrambled file holds them.
Bytes scrambled(const std::string& plain) {
    Bytes bytes(plain.begin(), plain.end());
    scrambleBytes(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

TEST(ScrambleBytes, IsItsOwnInverseAndKeepsZero) {
    Bytes bytes = {0x00, 0x01, 0x04, 0x61, 0x80, 0xFE, 0xFF};
    scrambleBytes(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, (Bytes{0x00, 0xFE, 0xFB, 0x9E, 0x7F, 0x01, 0x00}));
    scrambleBytes(bytes.data(), 5);
    EXPECT_EQ(bytes, (Bytes{0x00, 0x01, 0x04, 0x61, 0x80, 0x01, 0x00}));
}

TEST_F(HighScoreFileTest, AbcWith120IsTheSevenScrambledBytes) {
    ASSERT_TRUE(writeHighScore("abc", 120));
    EXPECT_EQ(fileBytes(), (Bytes{0x9E, 0x9D, 0x9C, 0xFB, 0xCE, 0xCD, 0xCF}));
    const HighScoreRecord back = readHighScore();
    EXPECT_EQ(back.name, "abc");
    EXPECT_EQ(back.score, 120);
    EXPECT_FALSE(fs::exists(directory / "highscore.dat.tmp"));
}

TEST_F(HighScoreFileTest, RecordsRoundTrip) {
    const std::vector<HighScoreRecord> records = {
        {0, ""}, {-7, "Zed"}, {INT_MAX, "max"}, {INT_MIN, "min"}, {1000, "Mixed Case 42 @#$"}};
    for (const HighScoreRecord& record : records) {
        ASSERT_TRUE(writeHighScore(record.name, record.score));
        const HighScoreRecord back = readHighScore();
        EXPECT_EQ(back.name, record.name);
        EXPECT_EQ(back.score, record.score);
    }
}

TEST_F(HighScoreFileTest, EmptyNameIsTheSeparatorAndTheDigits) {
    ASSERT_TRUE(writeHighScore("", 35));
    EXPECT_EQ(fileBytes(), scrambled("\x04"
                                     "35"));
    EXPECT_EQ(readHighScore().name, "");
}

TEST_F(HighScoreFileTest, MissingFileGivesTheDefaultRecord) {
    const HighScoreRecord record = readHighScore();
    EXPECT_EQ(record.score, 20);
    EXPECT_EQ(record.name, "Vezuz");
}

TEST_F(HighScoreFileTest, DamagedFilesAreReadSafely) {
    struct Case {
        const char* what;
        Bytes disk;
        int score;
        std::string name;
    };
    const std::string longName(120, 'n');
    Bytes secondLine = scrambled("one\x04"
                                 "5");
    secondLine.push_back(0x0A); // a line feed on disk ends the line
    const Bytes next = scrambled("two\x04"
                                 "9");
    secondLine.insert(secondLine.end(), next.begin(), next.end());
    const std::vector<Case> cases = {
        {"empty file", {}, 20, "Vezuz"},
        {"no separator", scrambled("abc120"), 20, "Vezuz"},
        {"no digits", scrambled("abc\x04"), 0, "abc"},
        {"a sign and no digits", scrambled("abc\x04-x"), 0, "abc"},
        {"leading separator",
         scrambled("\x04"
                   "77"),
         77, ""},
        {"spaces and a sign", scrambled("ab\x04  +15xyz"), 15, "ab"},
        {"beyond int",
         scrambled("big\x04"
                   "99999999999999999999"),
         INT_MAX, "big"},
        {"beyond int, negative", scrambled("low\x04-99999999999999999999"), INT_MIN, "low"},
        {"a second line is ignored", secondLine, 5, "one"},
        {"a line feed on disk ends the line", Bytes{0x9E, 0x0A, 0xFB, 0xCE}, 20, "Vezuz"},
        {"a zero byte ends the record", Bytes{0x9E, 0x00, 0xFB, 0xCE}, 20, "Vezuz"},
        {"separator beyond the 99 bytes read",
         scrambled(longName + "\x04"
                              "5"),
         20, "Vezuz"},
        {"digits cut at the 99th byte",
         scrambled(std::string(96, 'q') + "\x04"
                                          "12345"),
         12, std::string(96, 'q')},
    };
    for (const Case& c : cases) {
        putFile(c.disk);
        const HighScoreRecord record = readHighScore();
        EXPECT_EQ(record.score, c.score) << c.what;
        EXPECT_EQ(record.name, c.name) << c.what;
    }
}

TEST(HighScoreDecode, RandomBytesNeverReachPastTheRead) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes(random() % 300);
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(random() % 4 == 0 ? 0xFB : random());
        const HighScoreRecord record = decodeHighScore(bytes.data(), bytes.size());
        EXPECT_LT(record.name.size(), HIGHSCORE_LINE_LIMIT);
        EXPECT_EQ(record.name.find('\x04'), std::string::npos);
    }
}

TEST(HighScoreEncode, LongNamesKeepTheWholeScore) {
    struct Case {
        std::string name;
        int score;
        std::size_t keptName;
    };
    const std::vector<Case> cases = {
        {std::string(47, 'a'), 120, 47}, // exactly 51 bytes
        {std::string(48, 'a'), 120, 47},
        {std::string(500, 'a'), INT_MIN, 39},
        {std::string(500, 'a'), 0, 49},
    };
    for (const Case& c : cases) {
        const std::string disk = encodeHighScore(c.name, c.score);
        EXPECT_LE(disk.size(), HIGHSCORE_RECORD_BUFFER - 1);
        const HighScoreRecord back =
            decodeHighScore(reinterpret_cast<const unsigned char*>(disk.data()), disk.size());
        EXPECT_EQ(back.score, c.score);
        EXPECT_EQ(back.name, c.name.substr(0, c.keptName));
    }
}

TEST(HighScoreEncode, NameStopsBeforeAByteThatWouldBreakTheRecord) {
    for (const char bad : {'\x04', '\xFF', '\xF5'}) {
        const std::string disk = encodeHighScore(std::string("ab") + bad + "cd", 9);
        const HighScoreRecord back =
            decodeHighScore(reinterpret_cast<const unsigned char*>(disk.data()), disk.size());
        EXPECT_EQ(back.name, "ab");
        EXPECT_EQ(back.score, 9);
    }
}

TEST_F(HighScoreFileTest, FailedSavesLeaveTheOldRecord) {
    for (const auto fault : {HeadlessKit::FileFault::Write, HeadlessKit::FileFault::Rename}) {
        ASSERT_TRUE(writeHighScore("old", 50));
        HeadlessKit::setFileFault(fault);
        EXPECT_FALSE(writeHighScore("new", 900));
        HeadlessKit::setFileFault(HeadlessKit::FileFault::None);
        const HighScoreRecord record = readHighScore();
        EXPECT_EQ(record.name, "old");
        EXPECT_EQ(record.score, 50);
        EXPECT_FALSE(fs::exists(directory / "highscore.dat.tmp"));
    }
}

TEST_F(HighScoreFileTest, UnwritableTemporaryLeavesTheOldRecord) {
    ASSERT_TRUE(writeHighScore("old", 50));
    fs::create_directory(directory / "highscore.dat.tmp"); // the new file cannot even be opened
    EXPECT_FALSE(writeHighScore("new", 900));
    EXPECT_EQ(readHighScore().name, "old");
}

TEST_F(HighScoreFileTest, WithoutARecordDirectoryTheGamePlaysOnUnsaved) {
    HeadlessKit::setDataDirectory("");
    EXPECT_FALSE(writeHighScore("abc", 120));
    EXPECT_EQ(readHighScore().name, "Vezuz");
}
