// A named pipe where a data file belongs reads as a missing file, and nothing waits on it.
#include "base/HighScoreFile.h"
#include "game/Game.h"
#include "kit/Kit.h"
#include "kit/common/SoundDecoder.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A named pipe in a file's place. Should a reader wait on it, the watch opens the writing end
// after a second, which lets the reader go on and marks the fault: the test fails, not hangs.
class PipeInPlace {
  public:
    explicit PipeInPlace(const std::filesystem::path& where) : path(where.string()) {
        std::filesystem::create_directories(where.parent_path());
        made = ::mkfifo(path.c_str(), 0600) == 0;
        watch = std::thread([this] { watchForReaders(); });
    }
    ~PipeInPlace() { stop(); }

    // True when something waited to read from the pipe.
    bool stop() {
        done = true;
        if (watch.joinable()) watch.join();
        return readerWaited;
    }

    bool made = false;

  private:
    void watchForReaders() {
        using namespace std::chrono;
        const auto firstLook = steady_clock::now() + seconds(1);
        while (!done) {
            std::this_thread::sleep_for(milliseconds(10));
            if (steady_clock::now() < firstLook) continue;
            // Only opens while a reader is there: that reader is held up in its open.
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) continue;
            readerWaited = true;
            ::close(fd);
        }
    }

    std::string path;
    std::atomic<bool> done{false};
    std::atomic<bool> readerWaited{false};
    std::thread watch;
};

} // namespace

TEST(NamedPipe, StandsForAMissingFileAndHoldsNothingUp) {
    struct Case {
        const char* file;
        std::function<bool()> readAsMissing;
    };
    TextureCache cache;
    textureCache = &cache;
    const std::vector<Case> cases = {
        {"highscore.dat",
         [] {
             const HighScoreRecord record = readHighScore();
             return record.score == 20 && record.name == "Vezuz";
         }},
        {"violentphrases.txt", [] { return Game().phrases == std::vector<std::string>{""}; }},
        {"data/gfx/player.tga", [] { return !Sprite().load("data\\gfx\\player.tga"); }},
        {"data/sfx/shoot1.ogg",
         [] {
             DecodedSound sound;
             return !loadSoundFile(Kit::dataPath("data\\sfx\\shoot1.ogg"), sound);
         }},
    };
    for (const Case& c : cases) {
        ScratchData data;
        PipeInPlace pipe(data.dir / c.file);
        ASSERT_TRUE(pipe.made) << c.file;
        EXPECT_TRUE(c.readAsMissing()) << c.file;
        EXPECT_FALSE(pipe.stop()) << c.file << ": the game waited on the pipe";
    }
    textureCache = nullptr;
}
