// The headless runner as tests and reviewers use it: its script words, its errors, the dumps of
// a real game, reproducibility, and one whole scripted game pinned to what it played before.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Plays scripts through the separate vortane-sim program and checks its exit code, its dump lines
// and its error text. A test builds a script as a string, and the fixture writes it to a directory
// of its own, runs the program through the shell and reads back the two output files. Dumps are
// searched as plain text, not parsed, so a lookup finds the first place a key occurs. Scripts
// count time in ticks and depend on the seed, so a changed tick count or seed moves whatever comes
// after it. The pad tests share script pieces that must be joined in order: connect, reach New
// Game, play on, enter a name.
struct SimRun {
    // The runner's exit code: 0 when the script ran to its end, 2 when a line was refused, -1 when
    // there was no ordinary exit, so a crash can match neither.
    int status = -1;
    std::vector<std::string> dumps; // stdout, one line each
    std::string errors;
};

// A file that cannot be opened gives an empty string, so a missing output file looks like a run
// that printed nothing.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A data directory of its own (no high-score record left by anyone) holding the generated data.
class SimRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Test name and process id together keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("vortane-sim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        // Process ids come round again, so a directory left by a killed run may already stand
        // here; its files would otherwise leak into this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path stage = VORTANE_STAGE_DIR;
        // The data is linked, not copied. Removing the directory later deletes the links and
        // leaves the staged data alone.
        for (const char* item : {"data", "violentphrases.txt"})
            if (fs::exists(stage / item)) fs::create_symlink(stage / item, dir / item);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the script and hands over to runFile. The unnamed stream closes at the end of its
    // statement, so the text is on disk before the program starts. A second call in the same test
    // overwrites the script and both output files, which is why the result holds copies.
    SimRun run(const std::string& script, int seed = 1, const std::string& options = "") const {
        const fs::path scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script;
        return runFile(scriptFile, seed, options);
    }
    // Runs a script where it lies, so a stored one can be played without copying it. The options
    // go in as raw shell text ahead of the two redirections.
    SimRun runFile(const fs::path& scriptFile, int seed, const std::string& options = "") const {
        const std::string command = std::string(VORTANE_STAGE_DIR) + "/vortane-sim --data " + dir.string() +
                                    " --seed " + std::to_string(seed) + " --script " + scriptFile.string() +
                                    " " + options + " >" + (dir / "out.txt").string() + " 2>" +
                                    (dir / "err.txt").string();
        SimRun result;
        const int raw = std::system(command.c_str());
        // The value from system() is a wait status, not the exit code, and has to be unpacked
        // first.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::istringstream out(readAll(dir / "out.txt"));
        for (std::string line; std::getline(out, line);)
            result.dumps.push_back(line);
        result.errors = readAll(dir / "err.txt");
        return result;
    }

    fs::path dir;
};

// The number after "key": in a dump (the first such key), or -1e9 when it is not there.
double number(const std::string& dump, const std::string& key) {
    // The quotes and the colon are part of the search, so "wave" does not match inside "bestWave".
    const auto at = dump.find("\"" + key + "\":");
    if (at == std::string::npos) return -1e9;
    // Skips the key, its two quotes and the colon: for "wave" that is 4 + 3 = 7 characters. strtod
    // then stops by itself at the comma or bracket after the number.
    return std::strtod(dump.c_str() + at + key.size() + 3, nullptr);
}

std::string text(const std::string& dump, const std::string& key) {
    const auto at = dump.find("\"" + key + "\":\"");
    if (at == std::string::npos) return "<none>";
    const auto start = at + key.size() + 4;
    return dump.substr(start, dump.find('"', start) - start);
}

// The search resumes one character after each hit, so overlapping matches would count too.
int occurrences(const std::string& dump, const std::string& what) {
    int count = 0;
    for (auto at = dump.find(what); at != std::string::npos; at = dump.find(what, at + 1))
        ++count;
    return count;
}

TEST_F(SimRunnerTest, BadLinesAreNamedByNumberAndEndTheRunWithCode2) {
    const char* bad[] = {"tick 5", "ticks",  "ticks -1", "ticks 5x", "mouse 1",  "mouse a b",  "down Foo",
                         "down",   "up A B", "type a@b", "skipto 0", "dump now", "frobnicate", "click 1 2 3"};
    for (const char* line : bad) {
        const SimRun result = run(std::string("# a comment\n\n") + line + "\ndump\n");
        EXPECT_EQ(result.status, 2) << line;
        EXPECT_NE(result.errors.find("line 3:"), std::string::npos) << line << ": " << result.errors;
        EXPECT_TRUE(result.dumps.empty()) << line << ": the script is checked before anything runs";
    }
}

TEST_F(SimRunnerTest, SkiptoNeedsARunningGame) {
    const SimRun result = run("dump\nskipto 5\ndump\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.errors.find("line 2:"), std::string::npos) << result.errors;
    EXPECT_EQ(result.dumps.size(), 1u);
}

// The menu's New Game: its release tick is the game's first.
TEST_F(SimRunnerTest, TheFirstTickStartsWaveOne) {
    const SimRun result = run("click 400 315\ndump\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.dumps.size(), 1u);
    const std::string& dump = result.dumps[0];
    EXPECT_EQ(text(dump, "screen"), "game");
    EXPECT_EQ(number(dump, "wave"), 1);
    EXPECT_EQ(number(dump, "lives"), 5);
    EXPECT_EQ(occurrences(dump, "\"kind\":"), 3);
    EXPECT_EQ(text(dump, "music"), "fullthrottle-complete.ogg");
    EXPECT_EQ(text(dump, "pointer"), "crosshair");
    EXPECT_EQ(number(dump, "fadetext"), 1); // the wave's phrase
    // Every tick after the button went down has been the game's, each 0.005 brighter.
    EXPECT_NEAR(number(dump, "fade"), 0.005 * (number(dump, "tick") - 1), 1e-6);
}

TEST_F(SimRunnerTest, TheDumpNamesTheScreenShown) {
    // The clicks go to the options and back, then start a game. A message box is up after 201
    // ticks; the click at 400, 300 closes it, Escape opens the in-game options, and the last click
    // returns to the menu.
    const SimRun result = run("dump\nclick 400 355\ndump\nclick 570 435\ndump\n"
                              "click 400 315\nticks 201\ndump\nticks 121\nclick 400 300\ndump\n"
                              "down Escape\nticks 1\nup Escape\ndump\nclick 250 435\nticks 1\ndump\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::vector<std::string> expected{"menu", "options",        "menu", "message",
                                            "game", "ingame-options", "menu"};
    // Checked with ASSERT because the loop and the fixed indexes below would read past a shorter
    // list.
    ASSERT_EQ(result.dumps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(text(result.dumps[i], "screen"), expected[i]) << "dump " << i + 1;
    EXPECT_EQ(text(result.dumps[0], "pointer"), "arrow");
    EXPECT_EQ(text(result.dumps[3], "pointer"), "crosshair");
    EXPECT_EQ(text(result.dumps[6], "pointer"), "arrow");
    EXPECT_GE(number(result.dumps[6], "fade"), 1) << "the menu's fade-in has ended";
}

TEST_F(SimRunnerTest, InputReachesTheShip) {
    // The mouse straight above the ship turns it to 90 degrees; the held button fires.
    const SimRun result =
        run("click 400 315\nmouse 400 100\ndown MouseLeft\ndown D\nticks 30\ndump\nup MouseLeft\nup D\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string& dump = result.dumps.at(0);
    // Exact equality is meant here: the ship must have finished turning within the 30 ticks.
    EXPECT_EQ(number(dump, "angle"), 90);
    EXPECT_GT(number(dump, "vx"), 0);
    EXPECT_GT(number(dump, "children"), 0); // its bullets
    EXPECT_NE(dump.find("shoot1.ogg"), std::string::npos);
}

TEST_F(SimRunnerTest, SkiptoBringsTheHolyBabysWaves) {
    const SimRun result =
        run("click 400 315\nskipto 19\nticks 1\ndump\nskipto 20\nticks 1\ndump\nskipto 21\nticks 1\ndump\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_EQ(number(result.dumps[0], "wave"), 19);
    // The value number gives for a missing key, so this says that wave 19 has no flying head at
    // all.
    EXPECT_EQ(number(result.dumps[0], "flying head"), -1e9);
    EXPECT_EQ(number(result.dumps[1], "wave"), 20);
    EXPECT_EQ(number(result.dumps[1], "flying head"), 1);
    EXPECT_EQ(text(result.dumps[1], "music"), "race-car-complete.ogg");
    EXPECT_EQ(number(result.dumps[2], "wave"), 21);
    EXPECT_EQ(number(result.dumps[2], "flying head"), -1e9);
}

// The autopilot starts a game from the menu and plays on; the dump shows where it got, and the
// same seed plays the same game.
TEST_F(SimRunnerTest, TheAutopilotPlaysFromTheMenuReproducibly) {
    // The second stretch carries on with the game of the first, so the last dump must stand at
    // tick 4000 + 2000 = 6000 or later with a score that has not dropped.
    const std::string script = "dump\nautopilot 4000\ndump\nautopilot 2000\ndump\n";
    const SimRun first = run(script, 5);
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(first.dumps.size(), 3u);
    EXPECT_EQ(first.dumps[0].find("\"autopilot\":"), std::string::npos) << "not before it played";
    EXPECT_EQ(number(first.dumps[1], "games"), 1);
    EXPECT_GE(number(first.dumps[1], "bestWave"), 3);
    EXPECT_GE(number(first.dumps[1], "boxesClosed"), 2);
    EXPECT_GE(number(first.dumps[2], "tick"), 6000);
    EXPECT_GE(number(first.dumps[2], "score"), number(first.dumps[1], "score"));
    // Compares all three dumps as whole strings, so a difference in one digit fails.
    EXPECT_EQ(run(script, 5).dumps, first.dumps);
    // The word needs its tick count; without one the script is refused.
    EXPECT_EQ(run("autopilot\n").status, 2);
}

// Seed 11 twice must match to the character. Seed 12 must differ, or the test would also pass with
// a seed that nothing reads.
TEST_F(SimRunnerTest, ASeedReplaysExactlyAndAnotherSeedPlaysDifferently) {
    const std::string script = "click 400 315\nmouse 100 100\ndown MouseLeft\nticks 400\ndump\n";
    const SimRun first = run(script, 11);
    const SimRun again = run(script, 11);
    const SimRun other = run(script, 12);
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.dumps, again.dumps);
    EXPECT_NE(first.dumps, other.dumps);
}

// The replayed game ends in a name entry (which has already read the release of its last S): type
// gives it capitals, digits and spaces as written, and the next game shows the saved name.
TEST_F(SimRunnerTest, TypeEntersANameAsWritten) {
    // The replay is played with 2006, the same seed as in the pinned test below; under another
    // seed the game would run differently and need not end in a name entry.
    const std::string replay = readAll(fs::path(VORTANE_SOURCE_DIR) / "tests" / "replay" / "game.script");
    // The Backspace takes away the S the replay has left in the name. After Return, 600 ticks pass
    // before the click that starts the next game.
    const std::string entry = "dump\n"
                              "down Backspace\nticks 1\nup Backspace\nticks 1\n"
                              "type Tester 42\ndown Return\nticks 1\nup Return\n"
                              "ticks 600\nclick 400 315\ndump\n";
    const SimRun result = run(replay + entry, 2006);
    ASSERT_EQ(result.status, 0) << result.errors;
    // The replay prints dumps of its own, so the two added here are counted from the end.
    ASSERT_GE(result.dumps.size(), 2u);
    ASSERT_EQ(text(result.dumps[result.dumps.size() - 2], "screen"), "highscore");
    EXPECT_EQ(text(result.dumps.back(), "hiScoreName"), "Tester 42");
}

// One whole scripted game, pinned. When a change of behaviour is meant, regenerate the stored
// dumps with VORTANE_REGENERATE_REPLAY=1 and say why in the commit.
TEST_F(SimRunnerTest, TheReplayedGamePlaysAsItDidBefore) {
    // Played from the source tree, since regenerating has to write the expected dumps back there.
    const fs::path replay = fs::path(VORTANE_SOURCE_DIR) / "tests" / "replay";
    const SimRun result = runFile(replay / "game.script", 2006);
    ASSERT_EQ(result.status, 0) << result.errors;
    if (std::getenv("VORTANE_REGENERATE_REPLAY") != nullptr) {
        std::ofstream out(replay / "expected.jsonl");
        for (const std::string& dump : result.dumps)
            out << dump << "\n";
        // Skipped, not passed: a run that has just written the expected dumps has compared
        // nothing.
        GTEST_SKIP() << "regenerated " << (replay / "expected.jsonl").string();
    }
    std::istringstream expected(readAll(replay / "expected.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(expected, line);)
        lines.push_back(line);
    // The count comes first because the loop indexes both lists. The loop then stops at the first
    // differing dump, the one nearest to where the games parted.
    ASSERT_EQ(result.dumps.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(result.dumps[i], lines[i]) << "dump " << i + 1;
}

// The D-pad brings the pad's pointer into the menu's corner, from there onto New Game
// (400, 312), and A clicks it; the pad plays from then on.
const std::string padToNewGame =
    "pad down DpadLeft\npad down DpadUp\nticks 100\npad up DpadLeft\npad up DpadUp\n"
    "pad down DpadRight\npad down DpadDown\nticks 39\npad up DpadDown\n"
    "ticks 11\npad up DpadRight\n"
    "pad down A\nticks 1\npad up A\nticks 1\n";
// Connecting is kept apart from the walk to New Game, so a later game in the same script can reuse
// the walk. The walk starts by running into the corner and so works from wherever the pointer
// stands; from there it goes 8 pixels a tick, 50 ticks right to 400 and 39 down to 312.
const std::string padNewGame = "pad connect\n" + padToNewGame;

// One tick held and one released, so that repeated presses of the same button count separately. A
// press therefore costs two ticks.
std::string padPress(const std::string& button) {
    return "pad down " + button + "\nticks 1\npad up " + button + "\nticks 1\n";
}

// The ship circles on the left stick and sweeps the right stick with the trigger held; A closes
// each tutorial box. Seed 3 loses the last life at wave 2 with 70 points.
std::string padPlaysOn(int rounds) {
    // A round lasts 32 ticks, 30 of flying and 2 for the A press, so 175 rounds make 5600 ticks.
    // The right stick turns 0.7 radians a round, about 40 degrees, and the left one 0.05. Sine and
    // cosine stay within -1 to 1, the range the stick word accepts.
    std::ostringstream script;
    script << "pad trigger right 1\n";
    for (int i = 0; i < rounds; ++i) {
        script << "pad stick right " << std::cos(i * 0.7) << " " << std::sin(i * 0.7) << "\n"
               << "pad stick left " << std::cos(i * 0.05) << " " << std::sin(i * 0.05) << "\n"
               << "ticks 30\n"
               << padPress("A");
    }
    // Lets go of everything, so that no held stick or trigger acts on the name entry that follows.
    script << "pad trigger right 0\npad stick left 0 0\npad stick right 0 0\n";
    return script.str();
}

TEST_F(SimRunnerTest, APadAlonePlaysAWholeGameFromTheMenuToTheNameEntry) {
    // The rounds go on pressing A after the game has ended, which can put letters into the name;
    // the twelve B presses clear them. From A, two downs give C and A takes it. Four ups then pass
    // B, A and the space to reach 9.
    std::string entry = "dump\n";
    for (int i = 0; i < 12; ++i)
        entry += padPress("B");
    entry += padPress("DpadDown") + padPress("DpadDown") + padPress("A") + padPress("DpadUp") +
             padPress("DpadUp") + padPress("DpadUp") + padPress("DpadUp") + padPress("A") + "dump\n" +
             padPress("Start") + "ticks 600\n" + padToNewGame + "dump\n";
    const SimRun result = run(padNewGame + "dump\n" + padPlaysOn(175) + entry, 3);
    ASSERT_EQ(result.status, 0) << result.errors;
    // In order: the new game, the name entry as it opens, the entry once the name is typed, and
    // the next game.
    ASSERT_EQ(result.dumps.size(), 4u);
    EXPECT_EQ(text(result.dumps[0], "screen"), "game");
    EXPECT_EQ(text(result.dumps[1], "screen"), "highscore");
    EXPECT_EQ(number(result.dumps[1], "lives"), 0);
    EXPECT_GT(number(result.dumps[1], "wave"), 1) << "the pad cleared the first wave";
    EXPECT_EQ(text(result.dumps[2], "screen"), "highscore");
    EXPECT_EQ(text(result.dumps[3], "screen"), "game");
    EXPECT_EQ(text(result.dumps[3], "hiScoreName"), "C9") << "C, then up past A and the space to 9";
}

// The same game as in the test above, but after clearing the name nothing is typed before Start.
TEST_F(SimRunnerTest, StartOnAnEmptyNameEntryKeepsTheDefaultName) {
    std::string entry;
    for (int i = 0; i < 12; ++i)
        entry += padPress("B");
    entry += padPress("Start") + "ticks 600\n" + padToNewGame + "dump\n";
    const SimRun result = run(padNewGame + padPlaysOn(175) + entry, 3);
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.dumps.size(), 1u);
    EXPECT_EQ(text(result.dumps[0], "hiScoreName"), "Pilot");
}

// Start pauses like Escape; the pad's pointer then reaches "Back To Main".
TEST_F(SimRunnerTest, StartOpensTheOptionsAndThePadsPointerLeavesThem) {
    const std::string script = padNewGame + "ticks 30\n" + padPress("Start") + "dump\n" +
                               "pad down DpadLeft\npad down DpadDown\nticks 16\npad up DpadDown\n" +
                               "ticks 7\npad up DpadLeft\ndump\n" + padPress("A") + "ticks 120\ndump\n";
    const SimRun result = run(script);
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_EQ(text(result.dumps[0], "screen"), "ingame-options");
    // The pointer still stands at New Game, 400, 312. Left is held for 16 + 7 = 23 ticks and down
    // for 16, at 8 pixels each: 400 - 184 = 216 and 312 + 128 = 440.
    EXPECT_NE(result.dumps[1].find("\"padPointer\":[216,440]"), std::string::npos) << result.dumps[1];
    EXPECT_EQ(text(result.dumps[2], "screen"), "menu");
}

// A pad that drops out pauses the game only when it was playing.
TEST_F(SimRunnerTest, APadPulledOutMidGameOpensTheOptionsWhenItWasInUse) {
    const std::string padPlaying =
        padNewGame + "pad stick left 1 0\nticks 60\npad disconnect\nticks 2\ndump\n";
    // Here the pad is connected but the mouse starts and steers the game, so pulling the pad out
    // must leave it running.
    const std::string mousePlaying =
        "pad connect\nclick 400 315\nmouse 500 200\nticks 60\npad disconnect\nticks 2\ndump\n";
    const SimRun pad = run(padPlaying);
    const SimRun mouse = run(mousePlaying);
    ASSERT_EQ(pad.status, 0) << pad.errors;
    ASSERT_EQ(mouse.status, 0) << mouse.errors;
    EXPECT_EQ(text(pad.dumps.at(0), "screen"), "ingame-options");
    EXPECT_GT(number(pad.dumps.at(0), "x"), 400) << "the left stick flew the ship";
    EXPECT_EQ(text(mouse.dumps.at(0), "screen"), "game");
}

// A settings file remaps the controls; a damaged one leaves the defaults with one line said.
TEST_F(SimRunnerTest, TheSettingsFileRemapsTheControlsAndADamagedOneGivesTheDefaults) {
    const fs::path settings = dir / "settings.ini";
    // Space is held for two ticks and then released before the left button is held for twenty, so
    // each dump shows what one of the two keys did.
    const std::string fireWithSpace = "click 400 315\nticks 1\ndown Space\nticks 2\ndump\nup Space\n"
                                      "down MouseLeft\nticks 20\ndump\n";
    // One good line and one with an unknown key name: the first must still take effect while the
    // second is reported.
    std::ofstream(settings) << "key_fire = Space\nkey_up = Q Banana\n";
    const SimRun remapped = run(fireWithSpace, 1, "--settings " + settings.string());
    ASSERT_EQ(remapped.status, 0) << remapped.errors;
    ASSERT_EQ(remapped.dumps.size(), 2u);
    EXPECT_GT(number(remapped.dumps[0], "children"), 0) << "Space fires";
    EXPECT_EQ(number(remapped.dumps[1], "children"), number(remapped.dumps[0], "children"))
        << "the left button no longer fires";
    EXPECT_NE(remapped.errors.find("Banana"), std::string::npos) << remapped.errors;

    // The length is given because the zero bytes would otherwise end the string early. The literal
    // is split because E is a hexadecimal digit and would be read as part of the \x escape.
    std::ofstream(settings, std::ios::binary) << std::string("\x7f"
                                                             "ELF\0\0\x02",
                                                             7);
    const SimRun damaged = run(fireWithSpace, 1, "--settings " + settings.string());
    ASSERT_EQ(damaged.status, 0) << damaged.errors;
    EXPECT_EQ(occurrences(damaged.errors, "\n"), 1) << damaged.errors;
    EXPECT_EQ(number(damaged.dumps.at(0), "children"), 0) << "Space is no fire key by default";
    EXPECT_GT(number(damaged.dumps.at(1), "children"), 0);
}

TEST_F(SimRunnerTest, BadPadWordsAreRefused) {
    for (const char* line :
         {"pad", "pad wiggle", "pad stick left 1.5 0", "pad stick middle 0 0", "pad trigger right -0.1",
          "pad trigger left", "pad down Guide", "pad up a", "pad connect now"}) {
        const SimRun result = run(std::string("ticks 1\n") + line + "\n");
        EXPECT_EQ(result.status, 2) << line;
        EXPECT_NE(result.errors.find("line 2"), std::string::npos) << line << ": " << result.errors;
    }
}

} // namespace
