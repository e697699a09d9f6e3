// Where the real kit keeps the high score: beside the executable when that directory takes
// writes, else in the per-user directory, and nowhere when there is none.
#include "kit/Kit.h"
#include "kit/common/KitPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Puts an environment variable back as it was when the test ends.
class SavedVariable {
  public:
    // Keeps the name's pointer, so pass a literal, but copies the value, since a later setenv may
    // invalidate what getenv returned. An empty saved means the variable was unset, which differs
    // from set to "".
    explicit SavedVariable(const char* variable) : name(variable) {
        if (const char* value = std::getenv(name)) saved = value;
    }
    ~SavedVariable() {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

  private:
    const char* name;
    std::optional<std::string> saved;
};

// Gives each test a fresh scratch directory to stand in for the game's or the user's, and puts
// back the base directory and both variables, which the whole process shares.
class RecordPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random suffix keeps runs at the same time out of each other's directory.
        scratch = fs::temp_directory_path() / ("vortane-record-" + std::to_string(std::random_device{}()));
        fs::create_directories(scratch);
        previousBase = KitPaths::baseDirectory();
    }
    void TearDown() override {
        KitPaths::setBaseDirectory(previousBase);
        fs::remove_all(scratch);
    }

    fs::path scratch;
    std::string previousBase;
    // As members they save the values before SetUp and restore them after TearDown, even when a
    // test fails.
    SavedVariable home{"HOME"}, dataHome{"XDG_DATA_HOME"};
};

} // namespace

TEST_F(RecordPathTest, AWritableGameDirectoryHoldsTheRecord) {
    KitPaths::setBaseDirectory(scratch.string());
    EXPECT_EQ(Kit::recordPath("highscore.dat"), (scratch / "highscore.dat").string());
}

TEST_F(RecordPathTest, OtherwiseThePerUserDirectory) {
    // This directory is never created, so it cannot take the record and the per-user one must.
    KitPaths::setBaseDirectory((scratch / "not there").string());
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    EXPECT_EQ(Kit::recordPath("highscore.dat"), (scratch / "data" / "vortane" / "highscore.dat").string());
    // Neither "data" nor "vortane" existed before, so recordPath must have created both.
    EXPECT_TRUE(fs::is_directory(scratch / "data" / "vortane"));
}

TEST_F(RecordPathTest, AnEmptyDataHomeCountsAsUnset) {
    KitPaths::setBaseDirectory((scratch / "not there").string());
    // HOME points into the scratch directory, so the fallback to .local/share does not touch the
    // real home.
    setenv("HOME", (scratch / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(Kit::recordPath("highscore.dat"),
              (scratch / "home" / ".local" / "share" / "vortane" / "highscore.dat").string());
}

// An empty HOME is no home: the record must not land below the root directory.
TEST_F(RecordPathTest, WithNowhereToWriteThereIsNoRecord) {
    // A null pointer stands for an unset variable, "" for one set but empty.
    struct Case {
        const char* home;
        const char* dataHome;
    };
    KitPaths::setBaseDirectory((scratch / "not there").string());
    for (const Case& c : {Case{nullptr, nullptr}, Case{"", nullptr}, Case{"", ""}, Case{nullptr, ""}}) {
        // Both variables are set or unset every round, so nothing carries over from the case
        // before.
        for (const auto& [name, value] :
             {std::pair{"HOME", c.home}, std::pair{"XDG_DATA_HOME", c.dataHome}}) {
            if (value == nullptr)
                unsetenv(name);
            else
                setenv(name, value, 1);
        }
        EXPECT_EQ(Kit::recordPath("highscore.dat"), "")
            << "HOME " << (c.home ? "empty" : "unset") << ", XDG_DATA_HOME "
            << (c.dataHome ? "empty" : "unset");
    }
}
