// Mastering by loudness rather than by peak: the gain is found by measuring the finished sound
// and correcting, a few rounds, since the soft ceiling gives back some of what the gain adds.
#include "Mastering.h"

#include "Audio.h"
#include "SoundMeasures.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double LOW_CUT_HZ = 20;
constexpr double BUTTERWORTH = 0.29289; // the filter's resonance for a flat, unpeaked corner
// The tracks' treble: everything above the corner lifted by about 4 dB.
constexpr double TREBLE_CORNER_HZ = 3500;
constexpr double TREBLE_LIFT = 0.6;
// The soft ceiling bends the waveform only above this share of it.
constexpr double KNEE = 0.55;
constexpr int LEVEL_ROUNDS = 8;
constexpr double MIN_SLOPE = 0.1; // LU of loudness for each dB of gain, however hard it saturates
constexpr double LEVEL_TOLERANCE_LU = 0.02;

double softCeiling(double v) {
    const double knee = KNEE * MASTER_CEILING;
    const double over = std::abs(v) - knee;
    if (over <= 0) return v;
    return std::copysign(knee + (MASTER_CEILING - knee) * std::tanh(over / (MASTER_CEILING - knee)), v);
}

std::vector<float> lowCut(const std::vector<float>& samples) {
    Filter cut(Filter::HighPass);
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<float>(cut.next(samples[i], LOW_CUT_HZ, BUTTERWORTH));
    return out;
}

// The raised-cosine fades; the rest of the DC goes under a window that is zero at both ends, so
// the fades stay silent at the edges.
void fadeAndCentre(std::vector<float>& samples, double fadeIn, double fadeOut) {
    const size_t n = samples.size();
    const size_t in = std::min(n, static_cast<size_t>(fadeIn * SAMPLE_RATE));
    const size_t out = std::min(n, static_cast<size_t>(fadeOut * SAMPLE_RATE));
    for (size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * i / in));
    for (size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * i / out));
    double sum = 0, windowSum = 0;
    std::vector<double> window(n);
    for (size_t i = 0; i < n; ++i) {
        window[i] = std::pow(std::sin(PI * i / n), 2);
        sum += samples[i];
        windowSum += window[i];
    }
    for (size_t i = 0; i < n && windowSum > 0; ++i)
        samples[i] -= static_cast<float>(sum / windowSum * window[i]);
}

// Scales by the gain that brings `reading` of the finished sound to `target`. The soft ceiling
// gives back part of each step, so after the first step the next ones follow the slope seen.
template <typename Finish, typename Reading>
std::vector<float> toLoudness(const std::vector<float>& source, double target, Finish finish,
                              Reading reading) {
    double gainDb = 0, slope = 1, lastGainDb = 0, lastReading = 0;
    std::vector<float> done;
    for (int round = 0; round < LEVEL_ROUNDS; ++round) {
        const double gain = std::pow(10.0, gainDb / 20);
        done.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i)
            done[i] = static_cast<float>(softCeiling(gain * source[i]));
        finish(done);
        const double now = reading(done);
        if (std::abs(target - now) < LEVEL_TOLERANCE_LU) break;
        if (round > 0) slope = std::clamp((now - lastReading) / (gainDb - lastGainDb), MIN_SLOPE, 1.0);
        lastGainDb = gainDb;
        lastReading = now;
        gainDb += (target - now) / slope;
    }
    return done;
}

} // namespace

void masterEffect(std::vector<float>& samples, double momentaryLufs, double fadeIn, double fadeOut) {
    samples = toLoudness(
        lowCut(samples), momentaryLufs, [&](std::vector<float>& s) { fadeAndCentre(s, fadeIn, fadeOut); },
        [](const std::vector<float>& s) {
            return SoundMeasures::loudness({s.data(), s.size(), 1, SAMPLE_RATE}).momentaryMax;
        });
}

void masterTrack(std::vector<float>& samples, double integratedLufs) {
    const size_t frames = samples.size() / 2;
    for (size_t c = 0; c < 2; ++c) {
        Filter cut(Filter::HighPass), treble(Filter::HighPass);
        // The first time round only settles the filters; the second is kept, and its end leads
        // into its start exactly as the loop does.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < frames; ++i) {
                float& s = samples[2 * i + c];
                const double low = cut.next(s, LOW_CUT_HZ, BUTTERWORTH);
                const double lifted = low + TREBLE_LIFT * treble.next(low, TREBLE_CORNER_HZ, BUTTERWORTH);
                if (pass == 1) s = static_cast<float>(lifted);
            }
    }
    samples = toLoudness(
        samples, integratedLufs,
        [](std::vector<float>& s) {
            // The same offset on every frame keeps the seam; the soft ceiling may leave a little DC.
            for (size_t c = 0; c < 2; ++c) {
                double sum = 0;
                for (size_t i = c; i < s.size(); i += 2)
                    sum += s[i];
                for (size_t i = c; i < s.size(); i += 2)
                    s[i] -= static_cast<float>(sum / static_cast<double>(s.size() / 2));
            }
        },
        [](const std::vector<float>& s) {
            return SoundMeasures::loudness({s.data(), s.size() / 2, 2, SAMPLE_RATE}).integrated;
        });
}
