// The high-score record on disk: its exact bytes, the round trip, damaged files, names too long
// for the record, saves that fail half-way, links planted beside it and a better record kept.
#include "base/HighScoreFile.h"
#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

// Each test gets a fresh directory, which the kit hands out as the data directory. putFile() and
// fileBytes() work on the raw bytes, so writing and reading are each checked against the disk and
// not just against each other.
class HighScoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory =
            fs::temp_directory_path() / ("vortane-highscore-" + std::to_string(std::random_device{}()));
        fs::create_directories(directory);
        HeadlessKit::setDataDirectory(directory.string());
    }
    void TearDown() override {
        // The fault lives in the kit, not in the fixture, so one left on would make the next
        // test's saves fail.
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
    // What a save leaves in the directory besides the files the test put there: the record and
    // its lock, no temporary.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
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
    // A non-zero byte b becomes 0xFF - b, such as 0x61 to 0x9E, and zero stays. So 0xFF turns into
    // 0x00 and cannot be turned back.
    EXPECT_EQ(bytes, (Bytes{0x00, 0xFE, 0xFB, 0x9E, 0x7F, 0x01, 0x00}));
    // Turning back only the first five also shows that the length is respected: the last two bytes
    // stay 0x01 and 0x00.
    scrambleBytes(bytes.data(), 5);
    EXPECT_EQ(bytes, (Bytes{0x00, 0x01, 0x04, 0x61, 0x80, 0x01, 0x00}));
}

TEST_F(HighScoreFileTest, AbcWith120IsTheSevenScrambledBytes) {
    ASSERT_TRUE(writeHighScore("abc", 120));
    // The layout is name, separator 0x04, decimal digits, with no terminator: '1' is 0x31 and
    // lands as 0xCE, the separator as 0xFB.
    EXPECT_EQ(fileBytes(), (Bytes{0x9E, 0x9D, 0x9C, 0xFB, 0xCE, 0xCD, 0xCF}));
    const HighScoreRecord back = readHighScore();
    EXPECT_EQ(back.name, "abc");
    EXPECT_EQ(back.score, 120);
    EXPECT_EQ(names(), (std::vector<std::string>{"highscore.dat", "highscore.dat.lock"}));
}

TEST_F(HighScoreFileTest, RecordsRoundTrip) {
    // The limits of int check the sign and the full digit count; the digits inside the last name
    // check that the split is made at the separator.
    const std::vector<HighScoreRecord> records = {
        {0, ""}, {-7, "Zed"}, {INT_MAX, "max"}, {INT_MIN, "min"}, {1000, "Mixed Case 42 @#$"}};
    for (const HighScoreRecord& record : records) {
        fs::remove(directory / "highscore.dat"); // a lower score would not replace a stored one
        ASSERT_TRUE(writeHighScore(record.name, record.score));
        const HighScoreRecord back = readHighScore();
        EXPECT_EQ(back.name, record.name);
        EXPECT_EQ(back.score, record.score);
    }
}

TEST_F(HighScoreFileTest, EmptyNameIsTheSeparatorAndTheDigits) {
    ASSERT_TRUE(writeHighScore("", 35));
    // The literal is split because a hex escape takes in every hex digit after it: 35 written
    // straight after \x04 would become part of the escape.
    EXPECT_EQ(fileBytes(), scrambled("\x04"
                                     "35"));
    EXPECT_EQ(readHighScore().name, "");
}

TEST_F(HighScoreFileTest, MissingFileGivesTheDefaultRecord) {
    const HighScoreRecord record = readHighScore();
    EXPECT_EQ(record.score, 20);
    EXPECT_EQ(record.name, "Vezuz");
}

// Without a separator in the part that is read, name and score both fall back to the default. With
// one, the name is kept and the number is read as far as it goes: leading spaces and a sign are
// accepted, trailing text is ignored, a value out of range is clamped to the limits of int, and no
// digits give 0.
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
    // Added after scrambling, because a scrambled line feed would be 0xF5 and end nothing.
    secondLine.push_back(0x0A); // a line feed on disk ends the line
    const Bytes next = scrambled("two\x04"
                                 "9");
    secondLine.insert(secondLine.end(), next.begin(), next.end());
    // In the last case 96 name bytes and the separator leave room for two digits within the 99
    // bytes read, so 12345 comes back as 12. After a 120-byte name the separator is never reached
    // and the default is returned.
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
        // At least about one byte in four is 0xFB, the separator's form on disk, so that many
        // inputs split into a name and digits instead of falling back to the default.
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
    // The score is kept whole and the name gets what is left of 51 bytes after the separator and
    // the digits: 120 leaves 47, INT_MIN with its 11 characters leaves 39, and 0 leaves 49.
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
    // Each of these would cut the record short on disk: 0x04 is the separator itself, 0xFF
    // scrambles to 0x00, which ends the record, and 0xF5 to 0x0A, which ends the line. Encoding
    // stops the name there and still writes the score.
    for (const char bad : {'\x04', '\xFF', '\xF5'}) {
        const std::string disk = encodeHighScore(std::string("ab") + bad + "cd", 9);
        const HighScoreRecord back =
            decodeHighScore(reinterpret_cast<const unsigned char*>(disk.data()), disk.size());
        EXPECT_EQ(back.name, "ab");
        EXPECT_EQ(back.score, 9);
    }
}

TEST_F(HighScoreFileTest, FailedSavesLeaveTheOldRecordAndSayWhy) {
    struct Case {
        HeadlessKit::FileFault fault;
        const char* reason;
    };
    for (const Case& c : {Case{HeadlessKit::FileFault::Write, "No space left on device"},
                          Case{HeadlessKit::FileFault::Rename, "Input/output error"}}) {
        ASSERT_TRUE(writeHighScore("old", 50));
        HeadlessKit::setFileFault(c.fault);
        testing::internal::CaptureStderr();
        // 900 beats the stored 50, so the save gets as far as the faulty step; a lower score would
        // return true without replacing anything.
        EXPECT_FALSE(writeHighScore("new", 900));
        const std::string said = testing::internal::GetCapturedStderr();
        HeadlessKit::setFileFault(HeadlessKit::FileFault::None);
        const HighScoreRecord record = readHighScore();
        EXPECT_EQ(record.name, "old");
        EXPECT_EQ(record.score, 50);
        EXPECT_EQ(names(), (std::vector<std::string>{"highscore.dat", "highscore.dat.lock"}));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
}

TEST_F(HighScoreFileTest, ADirectoryInTheRecordsPlaceIsNeverReplaced) {
    fs::create_directories(record() / "inside");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeHighScore("new", 900));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(record() / "inside"));
    EXPECT_EQ(readHighScore().name, "Vezuz") << "a directory reads as no record";
}

// Anyone who may write in the record's directory may plant links there: a save writes through
// none of them, neither at the old fixed temporary name, nor the lock's, nor the record's own.
TEST_F(HighScoreFileTest, LinksBesideTheRecordAreNeverWrittenThrough) {
    const fs::path victims = directory / "victims";
    fs::create_directories(victims);
    // The links carry names a save might open, each leading to a file with known text, so a write
    // through one would show up in victims.
    for (const char* name : {"highscore.dat", "highscore.dat.tmp", "highscore.dat.lock"}) {
        std::ofstream(victims / name) << "the player's own file";
        fs::create_symlink(victims / name, directory / name);
    }
    // This mask removes group write and all access for others, so 0644 becomes 0640. It belongs to
    // the whole process and is put back before the ASSERT, which could leave the test.
    const mode_t umaskBefore = ::umask(027);
    const bool saved = writeHighScore("abc", 120);
    ::umask(umaskBefore);
    ASSERT_TRUE(saved);
    for (const char* name : {"highscore.dat", "highscore.dat.tmp", "highscore.dat.lock"}) {
        std::ifstream in(victims / name);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file") << name;
    }
    ASSERT_FALSE(fs::is_symlink(record())) << "the link itself was replaced";
    EXPECT_EQ(fileBytes(), (Bytes{0x9E, 0x9D, 0x9C, 0xFB, 0xCE, 0xCD, 0xCF}));
    EXPECT_EQ(fs::status(record()).permissions(), fs::perms(0640)) << "0644 less the umask";
    EXPECT_EQ(names(), (std::vector<std::string>{"highscore.dat", "highscore.dat.lock", "highscore.dat.tmp",
                                                 "victims"}));
}

TEST_F(HighScoreFileTest, TemporariesOfSavesCutOffAreClearedAway) {
    // Near misses that must survive: no suffix, something after the eight characters, seven
    // characters instead of eight, and another base name.
    const std::vector<std::string> others = {"highscore.dat.tmp", "highscore.dat.tmp0123abcd.keep",
                                             "highscore.dat.tmp0123abc", "other.dat.tmp0123abcd"};
    for (const std::string& name : others)
        std::ofstream(directory / name) << "not ours";
    std::ofstream(directory / "highscore.dat.tmp0123abcd") << "cut off";
    ASSERT_TRUE(writeHighScore("abc", 120));
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"highscore.dat", "highscore.dat.lock"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
}

TEST_F(HighScoreFileTest, AStoredRecordAsGoodOrBetterStays) {
    ASSERT_TRUE(writeHighScore("best", 500));
    // A lower score and a tie both return true and leave the first holder in place; 501 is the
    // lowest score that replaces 500.
    for (const int score : {300, 500}) {
        EXPECT_TRUE(writeHighScore("later", score)) << "a save that is not needed is no failure";
        EXPECT_EQ(readHighScore().name, "best") << score;
    }
    ASSERT_TRUE(writeHighScore("better", 501));
    EXPECT_EQ(readHighScore().name, "better");
}

// A copy of the game stopped in the middle of its save keeps the lock: this one waits a while,
// then saves anyway rather than hang.
TEST_F(HighScoreFileTest, ALockHeldForGoodHoldsTheSaveUpOnlyAWhile) {
    // flock() ties a lock to the open file description, so this one shuts out another open of the
    // same file even within one process. O_CREAT is needed because no save has made the file yet.
    const int held = ::open((directory / "highscore.dat.lock").c_str(), O_RDONLY | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // A separate thread lets the wait be bounded. The lock is dropped before the ASSERT because
    // the future's destructor waits for the save: leaving with the lock held could hang the test
    // run.
    auto save = std::async(std::launch::async, [] { return writeHighScore("abc", 120); });
    const bool finished = save.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    ::close(held);
    ASSERT_TRUE(finished) << "the save waited on the lock for good";
    EXPECT_TRUE(save.get());
    EXPECT_EQ(readHighScore().name, "abc");
}

TEST_F(HighScoreFileTest, WithoutARecordDirectoryTheGamePlaysOnUnsaved) {
    // The fixture keeps its own path, so TearDown() still removes the directory though the kit no
    // longer points there.
    HeadlessKit::setDataDirectory("");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeHighScore("abc", 120));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no directory"), std::string::npos);
    EXPECT_EQ(readHighScore().name, "Vezuz");
}
