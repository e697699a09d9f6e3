// What the audio tests share: a private data directory, SDL's disk driver recording what the
// mixer sent to the device, test tones written as wave or Ogg files, and ways to read the
// recording (loudness per window, pitch by zero crossings).
#pragma once

#include "audio/SoundManager.h"
#include "kit/KitSound.h"
#include "kit/common/KitPaths.h"
#include "kit/common/SoundEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace audiotest {

constexpr double fullScale = 32767.0;

// A tone of a given pitch per stretch of time, in the layout given.
struct ToneStretch {
    double seconds;
    double hz;
};
inline DecodedSound tones(int rate, int channels, std::initializer_list<ToneStretch> stretches,
                          double amplitude = 0.5, double startPhase = 0) {
    DecodedSound sound;
    sound.rate = rate;
    sound.channels = channels;
    double phase = startPhase;
    for (const ToneStretch& stretch : stretches) {
        const int frames = static_cast<int>(std::lround(stretch.seconds * rate));
        for (int i = 0; i < frames; ++i, phase += 2 * M_PI * stretch.hz / rate)
            for (int c = 0; c < channels; ++c)
                sound.samples.push_back(
                    static_cast<int16_t>(std::lround(amplitude * fullScale * std::sin(phase))));
    }
    return sound;
}

inline void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Seconds of the clock since it was made: a loaded machine oversleeps, so tests compare what
// they heard with the time that really passed, not the time they asked to sleep.
class Stopwatch {
  public:
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

  private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// The recorded output: stereo frames at the device's rate.
struct Recording {
    int rate = 0;
    std::vector<int16_t> samples;

    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0; }
    int peak(std::size_t from = 0, std::size_t to = SIZE_MAX) const {
        int best = 0;
        for (std::size_t i = from * 2; i < std::min(to, frames()) * 2; ++i)
            best = std::max(best, std::abs(int(samples[i])));
        return best;
    }
    // One flag per 10 ms window: whether anything above the floor sounded in it.
    std::vector<bool> loudWindows(int floor = 200) const {
        const std::size_t window = static_cast<std::size_t>(rate / 100);
        std::vector<bool> loud;
        if (window == 0) return loud;
        for (std::size_t at = 0; at + window <= frames(); at += window)
            loud.push_back(peak(at, at + window) > floor);
        return loud;
    }
    // Seconds from the first loud window to the last one.
    double loudSpan() const {
        const std::vector<bool> loud = loudWindows();
        const auto first = std::find(loud.begin(), loud.end(), true);
        if (first == loud.end()) return 0;
        const auto last = std::find(loud.rbegin(), loud.rend(), true);
        return double(std::distance(first, last.base())) / 100.0;
    }
    // The pitch of the left channel over [from, from + count) frames, from its zero crossings.
    double pitch(std::size_t from, std::size_t count) const {
        int crossings = 0;
        for (std::size_t i = from + 1; i < std::min(from + count, frames()); ++i)
            if ((samples[2 * (i - 1)] < 0) != (samples[2 * i] < 0)) ++crossings;
        return crossings * rate / (2.0 * count);
    }
};

// Raw stereo 16-bit frames as a file holds them.
inline Recording readRecording(const std::filesystem::path& path, int rate) {
    Recording heard;
    heard.rate = rate;
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    heard.samples.resize(bytes.size() / 2);
    if (!bytes.empty()) std::memcpy(heard.samples.data(), bytes.data(), heard.samples.size() * 2);
    return heard;
}

// Every test gets its own directory (also the data directory the kit resolves against) and
// its own disk-driver output, opened by the first sound and closed by recording().
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        directory = std::filesystem::temp_directory_path() /
                    ("vortane-audio-" + std::to_string(std::random_device()()) + "-" + info->name());
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory / "data" / "sfx");
        KitPaths::setBaseDirectory(directory.string());
        useDriver("disk");
    }
    void TearDown() override {
        SoundManager::releaseAll();
        SoundManager::setEffectsVolume(1.0f);
        SoundManager::setMusicVolume(0.75f);
        EXPECT_TRUE(KitSound::closeDevice());
        std::filesystem::remove_all(directory);
    }

    // Takes effect when the device next opens.
    void useDriver(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        outputFile = directory / ("out" + std::to_string(++recordings) + ".raw");
        setenv("SDL_DISKAUDIOFILE", outputFile.c_str(), 1);
    }

    // Frees the sound manager's sounds, closes the device (every other sound must be gone
    // by then) and reads what it played; the next sound
    // records afresh.
    Recording recording() {
        KitSound::DeviceInfo info{};
        const int rate = KitSound::deviceInfo(info) ? info.rate : 0;
        SoundManager::releaseAll();
        EXPECT_TRUE(KitSound::closeDevice()) << "a sound is still alive";
        const Recording heard = readRecording(outputFile, rate);
        useDriver("disk");
        return heard;
    }

    // Writes a file under data/sfx and returns the path the kit would be given for it.
    std::string writeSound(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = directory / "data" / "sfx" / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return path.string();
    }

    std::filesystem::path directory;
    std::filesystem::path outputFile;
    int recordings = 0;
};

} // namespace audiotest
