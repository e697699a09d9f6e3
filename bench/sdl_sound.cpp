// Sound figures on the real kit: an effect's first play (read and decode) against a later
// one, the share of a core that streaming one music track costs, and the output latency.
// Runs on whatever audio driver SDL picks (tools/test.sh sets the dummy one).
#include "audio/SoundManager.h"
#include "kit/KitSound.h"
#include "kit/common/KitPaths.h"
#include "kit/common/SoundEncoder.h"

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// Also the number of samples generated, so the effect lasts exactly one second.
constexpr int effectRate = 44100;
constexpr int laterPlays = 10000;
constexpr int streamSeconds = 5;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// User plus system time of the whole process, all threads included. Only the difference between
// two calls is of use.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A second of a falling chirp with some noise, like a game effect.
DecodedSound oneSecondEffect() {
    DecodedSound sound;
    sound.rate = effectRate;
    sound.channels = 1;
    uint32_t noise = 1;
    double phase = 0;
    for (int i = 0; i < effectRate; ++i) {
        const double t = double(i) / effectRate;
        // The pitch falls from 900 Hz at t = 0 through 600 Hz at t = 0.5 towards 300 Hz. Adding up
        // the phase sample by sample keeps the wave unbroken while the frequency changes.
        phase += 2 * M_PI * (900 - 600 * t) / effectRate;
        // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same noise on every
        // run.
        noise = noise * 1664525u + 1013904223u;
        // The top 16 bits map to -1 up to just under 1. Tone and noise together stay within 0.4 +
        // 0.1 = 0.5, so the scaled value fits in int16_t.
        const double value = 0.4 * std::sin(phase) * (1 - t) + 0.1 * (double(noise >> 16) / 32768.0 - 1);
        sound.samples.push_back(static_cast<int16_t>(value * 32767));
    }
    return sound;
}

// The temporary stream closes at the end of the statement, so the file is complete before a sound
// is played from it.
void write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// Call it once per name: after an earlier play of the same file, the first figure would no longer
// include reading and decoding.
void measureEffect(const char* name) {
    const auto start = Clock::now();
    SoundManager::playSound(name);
    const double first = msSince(start);
    const auto later = Clock::now();
    for (int i = 0; i < laterPlays; ++i)
        SoundManager::playSound(name);
    std::printf("effect %-14s first play %7.2f ms, later play %7.4f ms\n", name, first,
                msSince(later) / laterPlays);
}

// The process's CPU time while the main thread sleeps: the device's mixing plus, with a
// track, its streaming thread.
double coreShareOver(int seconds) {
    const double cpu = cpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    // Divides by the time that really passed, since a sleep may overrun. For example, 0.05 s of
    // CPU over 5 s gives 1 %. Several busy threads can push it past 100.
    return 100.0 * (cpuSeconds() - cpu) / (msSince(start) / 1000.0);
}

} // namespace

int main() {
    const std::filesystem::path directory = std::filesystem::temp_directory_path() / "vortane-bench-sound";
    std::filesystem::create_directories(directory / "data" / "sfx");
    KitPaths::setBaseDirectory(directory.string());
    const DecodedSound effect = oneSecondEffect();
    write(directory / "data" / "sfx" / "effect.ogg", encodeOgg(effect, 0.4f));
    write(directory / "data" / "sfx" / "effect.wav", encodeWave(effect));
    // Two silent samples, so that almost nothing but opening the device counts in the time of the
    // first play.
    write(directory / "data" / "sfx" / "tiny.wav", encodeWave(DecodedSound{effectRate, 1, {0, 0}}));

    const std::filesystem::path gameTrack =
        std::filesystem::path(VORTANE_STAGE_DIR) / "data" / "sfx" / "fired-up-complete.ogg";
    const bool haveGameTrack = std::filesystem::exists(gameTrack);
    if (haveGameTrack)
        std::filesystem::copy_file(gameTrack, directory / "data" / "sfx" / "track.ogg",
                                   std::filesystem::copy_options::overwrite_existing);
    else
        write(directory / "data" / "sfx" / "track.ogg", encodeOgg(oneSecondEffect(), 0.4f));

    // This must stay the first sound played, and the device is queried only after it.
    const auto open = Clock::now();
    SoundManager::playSound("tiny.wav");
    const double openMs = msSince(open);
    KitSound::DeviceInfo device{};
    if (!KitSound::deviceInfo(device)) {
        std::printf("no audio device: every sound is silent, nothing to measure\n");
        return 0;
    }
    std::printf("device opened in %.1f ms: %d Hz, %d channels\n", openMs, device.rate, device.channels);
    // Frames over rate: 512 frames at 44100 Hz are 11.6 ms.
    std::printf("output latency: device buffer %d frames = %.1f ms (goal <= 1024 frames)\n",
                device.bufferFrames, 1000.0 * device.bufferFrames / device.rate);

    measureEffect("effect.ogg");
    measureEffect("effect.wav");

    // Taken before the music starts, as the baseline with the device already open.
    const double idle = coreShareOver(2);
    SoundManager::playMusic("track.ogg");
    const double streaming = coreShareOver(streamSeconds);
    std::printf("music (%s): %.2f %% of a core while streaming, %.2f %% with no track (mixing alone); "
                "goal < 2 %%\n",
                haveGameTrack ? "fired-up-complete.ogg" : "generated 1 s loop", streaming, idle);

    SoundManager::releaseAll();
    std::filesystem::remove_all(directory);
    return 0;
}
