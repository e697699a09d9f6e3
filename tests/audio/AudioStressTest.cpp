// The sound objects under load from the game's thread while the mixer and the music stream run
// on theirs: thousands of volume changes and track replacements with effects firing in between.
// Under ThreadSanitizer any unguarded sharing shows as a report; a watchdog catches a deadlock.
#include "AudioRecording.h"

#include <atomic>
#include <cstdio>
#include <thread>

using namespace audiotest;

namespace {

constexpr int trackReplacements = 2000;
constexpr int volumeChangesPerReplacement = 3;
constexpr auto deadlockLimit = std::chrono::seconds(240);

class AudioStressTest : public AudioTest {
  protected:
    void writeSounds() {
        writeSound("track-a.ogg", encodeOgg(tones(44100, 2, {{0.6, 330}, {0.6, 495}}), 0.1f));
        writeSound("track-b.ogg", encodeOgg(tones(22050, 1, {{0.4, 660}}), 0.1f));
        writeSound("hit.wav", encodeWave(tones(22050, 1, {{0.05, 880}})));
        writeSound("boom.ogg", encodeOgg(tones(44100, 1, {{0.2, 110}}), 0.1f));
        SoundManager::soundFolder = "data\\sfx\\";
    }

    // The game thread's share: every call the options screen and the waves make, over and over.
    static void hammer() {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> level(-0.2f, 1.2f);
        const char* const tracks[] = {"track-a.ogg", "track-b.ogg", "missing.ogg"};
        for (int i = 0; i < trackReplacements; ++i) {
            SoundManager::playMusic(tracks[random() % 3]);
            for (int v = 0; v < volumeChangesPerReplacement; ++v) {
                SoundManager::setMusicVolume(level(random));
                SoundManager::setEffectsVolume(level(random));
            }
            SoundManager::playSound(i % 2 == 0 ? "hit.wav" : "boom.ogg");
            // Now and then long enough for the mixer and the stream to run in between.
            if (i % 64 == 0) sleepMs(2);
        }
    }
};

} // namespace

TEST_F(AudioStressTest, VolumesAndTracksChangeThousandsOfTimesWhileSoundPlays) {
    writeSounds();
    // The calls run on this thread, as the game makes them on its one thread: SDL keeps data
    // for each thread that calls it and gives it back only for its own threads, so a helper
    // thread doing the calls would leak it. The helper only watches the clock.
    std::atomic<bool> finished{false};
    std::thread watchdog([&finished] {
        const auto limit = std::chrono::steady_clock::now() + deadlockLimit;
        while (!finished && std::chrono::steady_clock::now() < limit)
            sleepMs(50);
        if (finished) return;
        std::fprintf(stderr, "the sound calls did not finish: a deadlock\n");
        std::_Exit(1); // the stuck thread cannot be joined
    });
    hammer();
    finished = true;
    watchdog.join();
    // The music still streams afterwards: the last track, at full volume, is heard.
    SoundManager::setMusicVolume(1.0f);
    SoundManager::playMusic("track-a.ogg");
    sleepMs(500);
    const Recording heard = recording();
    ASSERT_GT(heard.seconds(), 0.5);
    const std::size_t lastFifth = heard.frames() - static_cast<std::size_t>(heard.rate / 5);
    EXPECT_GT(heard.peak(lastFifth), 1000);
}
