// The settings file: what the reader takes and refuses, the file as written read back, damaged
// and hostile files, where the file lives, and the settings kept from one run to the next.
#include "base/Settings.h"
#include "audio/SoundManager.h"
#include "base/Globals.h"
#include "frontend/PlayerSettings.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Takes the settings through text in memory, through files on disk and through the live state of
// the program. Parsing reports its problems in a vector, while reading a file reports on standard
// error, which the tests capture and count. The volumes, key bindings and fullScreen are shared by
// the whole process, so TearDown puts them back after each test. Files are kept in a folder named
// after the process id, emptied before use and removed afterwards.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vortane-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // An empty path means no file, which brings the volumes and bindings back to their
        // defaults.
        loadPlayerSettings("");
        fullScreen = true;
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary and closes at the end of the statement, so the text is in the
        // file before the code under test opens it. Binary mode keeps line ends and zero bytes as
        // given.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // A file that cannot be opened gives an empty string, the same as an empty file.
    static std::string readAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Counts line ends, so a last line without one would not be counted.
    static int lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    fs::path dir;
};

TEST_F(SettingsTest, TheFileAsWrittenReadsBackTheSame) {
    Settings settings;
    // This is 7/16, which a float holds exactly and four decimals write in full, so the value read
    // back can be compared with plain equality.
    settings.musicVolume = 0.4375f;
    settings.effectsVolume = 0.0f;
    settings.fullScreen = false;
    // Keys and mouse buttons share one list of codes, and the order within it has to survive as
    // well.
    settings.bindings.keys[PlayerInput::Fire] = {Kit::KeySpace, PlayerInput::MOUSE_RIGHT};
    settings.bindings.keys[PlayerInput::Up] = {Kit::KeyA + ('I' - 'A'), Kit::Key0 + 8};
    settings.bindings.pad[PlayerInput::PadPress] = {Kit::PadB, Kit::PadDpadRight};
    std::vector<std::string> problems;
    const Settings again = parseSettings(formatSettings(settings), problems);
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(again.musicVolume, settings.musicVolume);
    EXPECT_EQ(again.effectsVolume, settings.effectsVolume);
    EXPECT_EQ(again.fullScreen, settings.fullScreen);
    for (int a = 0; a < PlayerInput::ACTION_COUNT; ++a)
        EXPECT_EQ(again.bindings.keys[a], settings.bindings.keys[a]) << "action " << a;
    for (int a = 0; a < PlayerInput::PAD_ACTION_COUNT; ++a)
        EXPECT_EQ(again.bindings.pad[a], settings.bindings.pad[a]) << "pad action " << a;
}

TEST_F(SettingsTest, NamesInAnyCaseCommentsAndSpacesAreRead) {
    std::vector<std::string> problems;
    // One text covers several liberties at once: extra spaces or none, a comment after the values,
    // a carriage return before the line end, names in either case, and a number without its
    // leading zero.
    const Settings s = parseSettings("# a comment\n\n  key_up =  w   UP  # two keys\r\n"
                                     "pad_options = START\nmusic_volume=.5\n",
                                     problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.bindings.keys[PlayerInput::Up], (std::vector<int>{Kit::KeyA + ('W' - 'A'), Kit::KeyUp}));
    EXPECT_EQ(s.bindings.pad[PlayerInput::PadOptions], std::vector<int>{Kit::PadStart});
    EXPECT_EQ(s.musicVolume, 0.5f);
}

// Every bad line is one problem and leaves its setting at the default; a volume out of range is
// a value the player meant, clamped.
TEST_F(SettingsTest, ABadLineKeepsItsDefaultAndIsReported) {
    const Settings defaults;
    // A line counts as a whole or not at all: in "Space Banana" the good name is dropped with the
    // bad one, and "0.5 0.6" does not yield 0.5. An empty list of keys is refused too, so it
    // cannot leave an action without a key.
    const char* const badLines[] = {
        "music_volume = loud",      "music_volume = nan", "sound_volume = 0.5 0.6", "full_screen = maybe",
        "key_fire = Space Banana",  "key_fire =",         "key_bomb = LeftButton",  "pad_fire = guide",
        "pad_bomb = LeftShoulder2", "colour = red",       "just some words",        "= yes",
    };
    for (const char* line : badLines) {
        std::vector<std::string> problems;
        const Settings s = parseSettings(std::string(line) + "\n", problems);
        EXPECT_EQ(problems.size(), 1u) << line;
        EXPECT_EQ(s.musicVolume, defaults.musicVolume) << line;
        EXPECT_EQ(s.effectsVolume, defaults.effectsVolume) << line;
        EXPECT_EQ(s.fullScreen, defaults.fullScreen) << line;
        EXPECT_EQ(s.bindings.keys[PlayerInput::Fire], defaults.bindings.keys[PlayerInput::Fire]) << line;
        EXPECT_EQ(s.bindings.keys[PlayerInput::Bomb], defaults.bindings.keys[PlayerInput::Bomb]) << line;
        EXPECT_EQ(s.bindings.pad[PlayerInput::PadFire], defaults.bindings.pad[PlayerInput::PadFire]) << line;
        EXPECT_EQ(s.bindings.pad[PlayerInput::PadBomb], defaults.bindings.pad[PlayerInput::PadBomb]) << line;
    }
    std::vector<std::string> problems;
    const Settings clamped = parseSettings("music_volume = 7\nsound_volume = -3\n", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(clamped.musicVolume, 1.0f);
    EXPECT_EQ(clamped.effectsVolume, 0.0f);
}

// A missing, binary or oversized file gives the defaults and a single line; a file of many bad
// lines says the first few and how many more.
TEST_F(SettingsTest, DamagedFilesGiveTheDefaultsWithFewLinesOnStandardError) {
    // The length is given because a plain literal would end at the zero byte: 19 characters of a
    // good line plus three more bytes make 22.
    write("binary.ini", std::string("music_volume = 0.1\n\0\x01\xff", 22));
    // The good line puts the file 19 bytes over the limit. The rest is one long comment, so only
    // the size can be the reason for refusing it.
    write("large.ini", "music_volume = 0.1\n" + std::string(SETTINGS_FILE_LIMIT, '#'));
    std::string manyBad = "music_volume = 0.2\n";
    for (int i = 0; i < 30; ++i)
        manyBad += "nonsense\n";
    write("many.ini", manyBad);
    for (const char* name : {"missing.ini", "binary.ini", "large.ini"}) {
        testing::internal::CaptureStderr();
        const Settings s = readSettingsFile(path(name));
        const std::string errors = testing::internal::GetCapturedStderr();
        // Both existing files begin with a valid volume of 0.1; the default here shows that a
        // refused file is dropped whole, good lines included.
        EXPECT_EQ(s.musicVolume, DEFAULT_MUSIC_VOLUME) << name;
        EXPECT_EQ(lines(errors), 1) << name << ": " << errors;
    }
    testing::internal::CaptureStderr();
    const Settings s = readSettingsFile(path("many.ini"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.musicVolume, 0.2f) << "the good line still counts";
    // Of the 30 bad lines the first 8 are printed one by one and a last line sums up the other 22,
    // which makes 9.
    EXPECT_EQ(lines(errors), 9) << errors;
    EXPECT_NE(errors.find("22 more"), std::string::npos) << errors;
}

// Full screen is saved only when picked on the options screen, so a --windowed run leaves the
// saved choice; nothing is written while nothing changed; the next run reads what was kept.
TEST_F(SettingsTest, SettingsLeftOnTheOptionsScreenSurviveARestart) {
    const std::string file = path("settings.ini");
    // The return value is the full-screen choice, not whether the file could be read.
    EXPECT_TRUE(loadPlayerSettings(file)) << "a missing file plays full screen";
    keepPlayerSettings(false);
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing written";

    fullScreen = false; // as --windowed leaves it
    SoundManager::setMusicVolume(0.25f);
    keepPlayerSettings(false);
    // The changed volume is what causes the write. The file still says yes although fullScreen is
    // false, because keepPlayerSettings was passed false; only the call with true takes the
    // current mode over.
    EXPECT_NE(readAll(file).find("full_screen = yes"), std::string::npos) << readAll(file);
    keepPlayerSettings(true);
    EXPECT_NE(readAll(file).find("full_screen = no"), std::string::npos);

    // The old text is read in full before write opens the file and empties it, so the two new
    // lines are added to what was saved.
    write("settings.ini", readAll(file) + "key_fire = Space\npad_press = x\n");
    // Moves the live volume away from the saved one, so the 0.25 found after loading can only come
    // from the file.
    SoundManager::setMusicVolume(1.0f);
    EXPECT_FALSE(loadPlayerSettings(file));
    EXPECT_EQ(SoundManager::musicVolume, 0.25f);
    EXPECT_EQ(PlayerInput::bindings().keys[PlayerInput::Fire], std::vector<int>{Kit::KeySpace});
    EXPECT_EQ(PlayerInput::bindings().pad[PlayerInput::PadPress], std::vector<int>{Kit::PadX});

    EXPECT_TRUE(loadPlayerSettings("")) << "no file: the defaults";
    EXPECT_EQ(SoundManager::musicVolume, DEFAULT_MUSIC_VOLUME);
    EXPECT_EQ(PlayerInput::bindings().keys[PlayerInput::Fire], std::vector<int>{PlayerInput::MOUSE_LEFT});
}

// A save that fails (a full disk) says so and leaves the old file whole.
TEST_F(SettingsTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    const std::string file = path("settings.ini");
    write("settings.ini", "music_volume = 0.5\n");
    // Loading settles which file keepPlayerSettings writes to, as that call takes no path. The
    // volume is then moved from 0.5 to 0.125, since without a change nothing would be written.
    loadPlayerSettings(file);
    SoundManager::setMusicVolume(0.125f);
    HeadlessKit::setFileFault(HeadlessKit::FileFault::Write);
    testing::internal::CaptureStderr();
    keepPlayerSettings(false);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The fault is state of the kit, not of this test, and would otherwise stay on for the tests
    // that follow.
    HeadlessKit::setFileFault(HeadlessKit::FileFault::None);
    EXPECT_EQ(readAll(file), "music_volume = 0.5\n");
    EXPECT_NE(errors.find("cannot save the settings"), std::string::npos) << errors;
}

// One row of the table. Null and the empty string are kept apart because a variable can be unset
// or set to nothing; the rows expect both to be passed over in the same way.
struct Environment {
    const char* xdgConfigHome; // null: unset
    const char* home;
    const char* expected; // below dir; "" for no path
};

TEST_F(SettingsTest, TheFileLivesInThePerUserConfigurationFolder) {
    const std::string xdg = path("xdg"), home = path("home");
    const Environment cases[] = {
        {"xdg", "home", "xdg/vortane/settings.ini"},
        {nullptr, "home", "home/.config/vortane/settings.ini"},
        {"", "home", "home/.config/vortane/settings.ini"},
        {nullptr, "", ""},
        {"", nullptr, ""},
    };
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied before the first setenv, which may overwrite or free what getenv
    // returned. Afterwards the two pointers serve only to tell a variable that was set from one
    // that was not.
    const std::string keptXdg = savedXdg ? savedXdg : "", keptHome = savedHome ? savedHome : "";
    for (const Environment& c : cases) {
        // Non-empty values become folders below dir, so the real home is left alone. setenv copies
        // its argument, so the temporary path need not live beyond the call.
        const auto set = [this](const char* name, const char* value) {
            if (value == nullptr)
                ::unsetenv(name);
            else
                ::setenv(name, *value != '\0' ? path(value).c_str() : "", 1);
        };
        set("XDG_CONFIG_HOME", c.xdgConfigHome);
        set("HOME", c.home);
        const std::string got = Kit::configPath("settings.ini");
        EXPECT_EQ(got, *c.expected != '\0' ? path(c.expected) : "")
            << "XDG_CONFIG_HOME " << (c.xdgConfigHome ? c.xdgConfigHome : "unset");
        // SetUp makes only dir itself, so finding the folder here shows that configPath creates
        // the missing ones on the way.
        EXPECT_TRUE(got.empty() || fs::is_directory(fs::path(got).parent_path())) << got;
    }
    savedXdg ? ::setenv("XDG_CONFIG_HOME", keptXdg.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", keptHome.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
