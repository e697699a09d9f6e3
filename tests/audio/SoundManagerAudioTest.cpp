// The sound manager heard through SDL's disk driver: the music's volume while it streams, a
// replayed track starting over, the seamless loop, and effect names without an extension.
#include "AudioRecording.h"

using namespace audiotest;

namespace {

class SoundManagerAudioTest : public AudioTest {};

// The first 10 ms window from which on count windows in a row are all quiet, or -1.
int quietRunStart(const std::vector<bool>& loud, std::size_t from, int count) {
    for (std::size_t i = from; i + count <= loud.size(); ++i)
        if (std::none_of(loud.begin() + long(i), loud.begin() + long(i) + count, [](bool b) { return b; }))
            return int(i);
    return -1;
}

} // namespace

TEST_F(SoundManagerAudioTest, MusicAtVolumeZeroKeepsStreamingAndReplayingTheTrackRestartsIt) {
    // One second at 440 Hz, then three at 880 Hz: the pitch tells where in the track we are.
    writeSound("song.ogg", encodeOgg(tones(44100, 2, {{1.0, 440}, {3.0, 880}}), 0.5f));
    SoundManager::setMusicVolume(1.0f);
    SoundManager::playMusic("song.ogg");
    sleepMs(300);
    SoundManager::setMusicVolume(0.0f);
    const Stopwatch muted;
    sleepMs(1200);
    const double silent = muted.seconds();
    SoundManager::setMusicVolume(1.0f);
    sleepMs(300);
    SoundManager::playMusic("song.ogg");
    EXPECT_EQ(SoundManager::currentMusicName, "song.ogg");
    sleepMs(300);
    const Recording heard = recording();

    const std::vector<bool> loud = heard.loudWindows();
    const std::size_t window = std::size_t(heard.rate / 100);
    const int firstLoud = int(std::find(loud.begin(), loud.end(), true) - loud.begin());
    const int quiet = quietRunStart(loud, std::size_t(firstLoud), 50);
    ASSERT_GE(quiet, 0) << "no silence while the volume was 0";
    const int back = int(std::find(loud.begin() + quiet, loud.end(), true) - loud.begin());
    ASSERT_LT(back + 20, int(loud.size()));
    // A volume change is heard from the next device period on, which a busy machine may run a
    // little late: the silence lasts as long as the volume was 0, within a few periods.
    EXPECT_GT((back - quiet) / 100.0, silent - 0.2);
    EXPECT_LT((back - quiet) / 100.0, silent + 0.06);
    // The windows at either end may hold the last or first few samples of music, too faint to
    // count as loud; between them the track is truly silent.
    EXPECT_LT(heard.peak(std::size_t(quiet + 1) * window, std::size_t(back - 1) * window), 3);
    EXPECT_NEAR(heard.pitch(std::size_t(firstLoud + 5) * window, window * 15), 440, 15);
    // Silent, it went on: back up 1.5 s in, it is in the track's 880 Hz part.
    EXPECT_NEAR(heard.pitch(std::size_t(back + 3) * window, window * 15), 880, 15);
    // Asked for again, the track starts over from its 440 Hz part.
    EXPECT_NEAR(heard.pitch(heard.frames() - window * 20, window * 15), 440, 15);
}

TEST_F(SoundManagerAudioTest, MusicLoopsWithoutAGapOrAClick) {
    // Half a second holding exactly 220 periods, so the track's end joins its start smoothly;
    // starting at its crest, any gap or misplaced sample at the seam is a step out of the sine.
    writeSound("loop.ogg", encodeOgg(tones(44100, 2, {{0.5, 440}}, 0.5, M_PI / 2), 0.5f));
    SoundManager::setMusicVolume(1.0f);
    SoundManager::playMusic("loop.ogg");
    sleepMs(1400);
    const Recording heard = recording();

    const std::vector<bool> loud = heard.loudWindows();
    const int firstLoud = int(std::find(loud.begin(), loud.end(), true) - loud.begin());
    const std::size_t window = std::size_t(heard.rate / 100);
    const std::size_t from = std::size_t(firstLoud + 1) * window;
    const std::size_t to = heard.frames() - 5 * window;
    ASSERT_GT(to, from + std::size_t(heard.rate) * 3 / 4) << "less than one round and a half heard";
    // A sine of this pitch and level moves at most this much from one sample to the next.
    const double steepest = 0.5 * fullScale * 2 * M_PI * 440 / heard.rate;
    int largestStep = 0;
    int smallestPeak = INT_MAX;
    for (std::size_t i = from; i < to; ++i)
        largestStep = std::max(largestStep, std::abs(heard.samples[2 * i] - heard.samples[2 * i - 2]));
    for (std::size_t at = from; at + window <= to; at += window)
        smallestPeak = std::min(smallestPeak, heard.peak(at, at + window));
    EXPECT_LT(largestStep, steepest * 1.2);
    EXPECT_GT(smallestPeak, 0.45 * fullScale);
}

TEST_F(SoundManagerAudioTest, ANameWithoutExtensionIsReadAsAWaveFile) {
    writeSound("beep", encodeWave(tones(44100, 1, {{0.2, 440}})));
    writeSound("hum", encodeOgg(tones(44100, 1, {{0.2, 440}}), 0.4f));
    SoundManager::playSound("hum"); // Ogg bytes, but the name asks for a wave file: silence
    sleepMs(300);
    EXPECT_EQ(SoundManager::effectCache.size(), 1u);
    SoundManager::playSound("beep");
    sleepMs(300);
    const Recording heard = recording();
    EXPECT_NEAR(heard.loudSpan(), 0.2, 0.03);
    EXPECT_NEAR(heard.peak(), 0.5 * fullScale, 0.03 * fullScale);
}

TEST_F(SoundManagerAudioTest, EffectsVolumeActsOnTheNextPlayAndNotANumberIsSilent) {
    writeSound("beep.wav", encodeWave(tones(44100, 1, {{0.2, 440}})));
    SoundManager::setEffectsVolume(std::nanf(""));
    SoundManager::playSound("beep.wav");
    sleepMs(300);
    SoundManager::setEffectsVolume(0.5f);
    SoundManager::playSound("beep.wav");
    sleepMs(300);
    const Recording heard = recording();
    EXPECT_NEAR(heard.loudSpan(), 0.2, 0.03);
    EXPECT_NEAR(heard.peak(), 0.5 * fullScale * 0.1, 0.005 * fullScale);
}

TEST_F(SoundManagerAudioTest, ReplacingTracksAndVolumesWhileSoundsPlayIsSafe) {
    useDriver("dummy");
    writeSound("a.ogg", encodeOgg(tones(44100, 2, {{0.3, 440}}), 0.2f));
    writeSound("b.ogg", encodeOgg(tones(22050, 1, {{0.2, 660}}), 0.2f));
    writeSound("shot.wav", encodeWave(tones(22050, 1, {{0.05, 880}})));
    for (int i = 0; i < 300; ++i) {
        SoundManager::playMusic(i % 2 == 0 ? "a.ogg" : "b.ogg");
        SoundManager::setMusicVolume(float(i % 10) / 9.0f);
        SoundManager::setEffectsVolume(float(i % 7) / 6.0f);
        SoundManager::playSound("shot.wav");
        if (i % 50 == 0) sleepMs(20);
    }
    EXPECT_EQ(SoundManager::currentMusicName, "b.ogg");
}
