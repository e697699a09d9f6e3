// The record's durable save on Windows: the old record stays whole until the new one is on the
// disk, nothing is left beside it, Unicode names work, a link in the record's place is replaced
// rather than written through, and the lock clears what saves cut off left. (That the
// write-through flags reach the disk is the system's part: Wine cannot show a power cut.)
#include "kit/Kit.h"
#include "kit/common/KitFiles.h"
#include "tests/windows/WindowsFiles.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

using namespace WindowsFiles;

namespace {

class DurableSaveTest : public ::testing::Test {
  protected:
    void TearDown() override {
        KitFiles::failWrite = false;
        KitFiles::failRename = false;
    }

    std::vector<fs::path> entries() const {
        std::vector<fs::path> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path()))
            names.push_back(entry.path().filename());
        return names;
    }

    Scratch scratch{"vortane-save"};
    fs::path record = scratch.path() / "highscore.dat";
    std::string failure;
};

} // namespace

TEST_F(DurableSaveTest, ReplacesTheRecordOrMakesTheFirstOne) {
    ASSERT_TRUE(Kit::writeFileDurably(utf8(record), "first", 5, failure));
    EXPECT_EQ(contentOf(record), "first");
    ASSERT_TRUE(Kit::writeFileDurably(utf8(record), "second record", 13, failure));
    EXPECT_EQ(contentOf(record), "second record");
    EXPECT_EQ(entries(), std::vector<fs::path>{"highscore.dat"});
}

TEST_F(DurableSaveTest, AFailedSaveKeepsTheOldRecordAndLeavesNothingBehind) {
    for (bool* fault : {&KitFiles::failWrite, &KitFiles::failRename}) {
        putFile(record, "kept");
        KitFiles::failWrite = KitFiles::failRename = false;
        *fault = true;
        EXPECT_FALSE(Kit::writeFileDurably(utf8(record), "lost bytes", 10, failure));
        EXPECT_NE(failure, "");
        EXPECT_EQ(contentOf(record), "kept");
        EXPECT_EQ(entries(), std::vector<fs::path>{"highscore.dat"});
    }
}

TEST_F(DurableSaveTest, AUnicodeFolderNameIsKept) {
    const fs::path folder = scratch.path() / u8"Spiele \u00e9t\u00e9 \u65e5\u672c";
    fs::create_directories(folder);
    ASSERT_TRUE(Kit::writeFileDurably(utf8(folder / "highscore.dat"), "record", 6, failure));
    EXPECT_EQ(contentOf(folder / "highscore.dat"), "record");
}

TEST_F(DurableSaveTest, ALinkInTheRecordsPlaceIsReplacedNotFollowed) {
    const fs::path elsewhere = scratch.path() / "elsewhere.txt";
    putFile(elsewhere, "not the game's");
    if (!CreateSymbolicLinkW(record.c_str(), elsewhere.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        GTEST_SKIP() << "no symbolic links here (error " << GetLastError() << ")";
    // Wine 8 makes the link but does not follow it; Windows itself does.
    if (contentOf(record) != "not the game's") GTEST_SKIP() << "symbolic links are not followed here";
    ASSERT_TRUE(Kit::writeFileDurably(utf8(record), "record", 6, failure));
    EXPECT_EQ(contentOf(record), "record");
    EXPECT_EQ(contentOf(elsewhere), "not the game's");
}

TEST_F(DurableSaveTest, ANameThatIsNotUtf8SavesNothing) {
    EXPECT_FALSE(Kit::writeFileDurably(utf8(scratch.path()) + "\\\xff.dat", "record", 6, failure));
    EXPECT_TRUE(entries().empty());
}

TEST_F(DurableSaveTest, TakingTheLockClearsTheTemporariesOfSavesCutOff) {
    putFile(record, "kept");
    putFile(scratch.path() / "highscore.dat.tmp0badf00d", "cut off");
    putFile(scratch.path() / "highscore.dat.tmp-not-ours", "someone's");
    {
        const KitFileLock lock(utf8(record));
        EXPECT_FALSE(fs::exists(scratch.path() / "highscore.dat.tmp0badf00d"));
    }
    EXPECT_TRUE(fs::exists(scratch.path() / "highscore.dat.tmp-not-ours"));
    EXPECT_EQ(contentOf(record), "kept");
}
