// Where the game keeps its record on Windows: beside the executable when that folder takes
// writes, else in the player's roaming application data. tools/windows.sh runs this program once
// from a writable folder and once from a read-only one (VORTANE_GAME_FOLDER_READ_ONLY=1).
#include "kit/Kit.h"
#include "kit/common/KitPaths.h"
#include "tests/windows/WindowsFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace WindowsFiles;

namespace {

bool folderIsReadOnly() {
    const char* readOnly = std::getenv("VORTANE_GAME_FOLDER_READ_ONLY");
    return readOnly != nullptr && std::string(readOnly) == "1";
}

} // namespace

TEST(RecordPath, BesideTheGameWhenItsFolderTakesWritesElseInAppData) {
    Kit::initPaths();
    const fs::path gameFolder = fromUtf8(KitPaths::baseDirectory());
    ASSERT_TRUE(fs::exists(gameFolder / "vortane_windows_tests.exe")) << utf8(gameFolder);
    const auto entries = [&] { return std::distance(fs::directory_iterator(gameFolder), {}); };
    const auto entriesBefore = entries();
    const fs::path record = fromUtf8(Kit::recordPath("highscore.dat"));
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    const fs::path expected =
        folderIsReadOnly() ? fs::path(appData) / "vortane" / "highscore.dat" : gameFolder / "highscore.dat";
    EXPECT_EQ(record, expected);

    std::string failure;
    ASSERT_TRUE(Kit::writeFileDurably(utf8(record), "saved", 5, failure)) << failure;
    EXPECT_EQ(contentOf(record), "saved");
    fs::remove(record);
    // The probe for a writable folder leaves nothing behind.
    EXPECT_EQ(entries(), entriesBefore);
}
