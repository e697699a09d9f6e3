// The audio report's meters against signals whose readings the loudness standards give: steady
// tones, tones in sections, a short burst, DC, tones below 20 Hz and above 4 kHz, and spectra.
#include "SoundMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

using namespace SoundMeasures;

namespace {

struct Stretch {
    double seconds;
    double dbfs; // the tone's peak; below -150, silence
    double hz = 1000;
};

struct Sound {
    int rate = 48000;
    int channels = 2;
    std::vector<float> samples;
    Signal signal() const { return {samples.data(), samples.size() / channels, channels, rate}; }
};

Sound toneSections(std::initializer_list<Stretch> stretches, int rate = 48000, int channels = 2,
                   double dc = 0) {
    Sound sound{rate, channels, {}};
    double phase = 0;
    for (const Stretch& s : stretches) {
        const double amplitude = s.dbfs < -150 ? 0 : std::pow(10.0, s.dbfs / 20);
        for (long i = 0; i < std::lround(s.seconds * rate); ++i, phase += 2 * M_PI * s.hz / rate)
            for (int c = 0; c < channels; ++c)
                sound.samples.push_back(static_cast<float>(dc + amplitude * std::sin(phase)));
    }
    return sound;
}

TEST(SoundMeasuresTest, LoudnessReadsTheStandardsTestSignals) {
    const struct {
        const char* what;
        Sound sound;
        double integrated, range, momentaryMax;
    } cases[] = {
        // A stereo 1 kHz tone at -23 dBFS reads -23 LUFS on every meter, at any rate.
        {"steady", toneSections({{20, -23}}), -23.0, 0.0, -23.0},
        {"steady at 44.1 kHz", toneSections({{20, -23}}, 44100), -23.0, 0.0, -23.0},
        // Mono: one channel's power, 3 dB under the same tone in both.
        {"mono", toneSections({{20, -23}}, 48000, 1), -26.0, 0.0, -26.0},
        // Two sections 10 dB apart: the range is their difference, the whole their mean power.
        {"two sections", toneSections({{20, -20}, {20, -30}}), 10 * std::log10((1e-2 + 1e-3) / 2), 10.0,
         -20.0},
        // The quiet ends fall under the relative gate and do not pull the whole down.
        {"gated ends", toneSections({{10, -36}, {60, -23}, {10, -36}}), -23.0, 13.0, -23.0},
        // A burst shorter than the momentary window is heard with the silence around it.
        {"burst", toneSections({{1, -200}, {0.1, -23}, {1, -200}}), -29.0, 0.0, -23 + 10 * std::log10(0.25)},
    };
    for (const auto& c : cases) {
        const Loudness level = loudness(c.sound.signal());
        EXPECT_NEAR(level.integrated, c.integrated, 0.1) << c.what;
        EXPECT_NEAR(level.range, c.range, 0.3) << c.what;
        EXPECT_NEAR(level.momentaryMax, c.momentaryMax, 0.1) << c.what;
    }
}

// The head's shelf lifts 10 kHz by 4.0 dB and 1 kHz by 0.67 dB (which the -0.691 offset takes back).
TEST(SoundMeasuresTest, KWeightingFavoursTheTrebleAndCutsTheDeepBass) {
    const double at1k = loudness(toneSections({{5, -20}}).signal()).integrated;
    const double at10k = loudness(toneSections({{5, -20, 10000}}).signal()).integrated;
    const double at30 = loudness(toneSections({{5, -20, 30}}).signal()).integrated;
    EXPECT_NEAR(at10k - at1k, 3.33, 0.05);
    EXPECT_LT(at30 - at1k, -6.0);
}

TEST(SoundMeasuresTest, PeakDcEdgesAndEnergyShares) {
    const Sound offset = toneSections({{1, -6}}, 44100, 1, 0.01);
    EXPECT_NEAR(dcDbfs(offset.signal()), -40.0, 0.1);
    EXPECT_NEAR(peakDbfs(offset.signal()), 20 * std::log10(0.501 + 0.01), 0.05);

    const Sound halves = toneSections({{2, -6, 10}, {2, -6, 8000}}, 44100, 2);
    const Spectrum energy = spectrum(halves.signal());
    EXPECT_NEAR(energy.share(0, 20), 0.5, 0.02);
    EXPECT_NEAR(energy.share(4000, 1e9), 0.5, 0.02);

    // A sine starts at zero but reaches its peak within a quarter of a 1 kHz period.
    const Edges abrupt = edges(toneSections({{0.5, -6}}, 44100, 1).signal(), 0.0005);
    EXPECT_GT(abrupt.start, -1.0);
    Sound faded = toneSections({{0.5, -6}}, 44100, 1);
    const std::size_t fade = 88; // 2 ms
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / fade));
        faded.samples[i] *= gain;
        faded.samples[faded.samples.size() - 1 - i] *= gain;
    }
    const Edges soft = edges(faded.signal(), 0.0005);
    EXPECT_LT(soft.start, -12.0);
    EXPECT_LT(soft.end, -12.0);
}

TEST(SoundMeasuresTest, BandProfilesCorrelateByShapeNotLevel) {
    Sound noise{44100, 1, {}}, dull{44100, 1, {}};
    uint32_t state = 1;
    float low = 0;
    for (int i = 0; i < 44100; ++i) {
        state = state * 1664525u + 1013904223u;
        const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        low += 0.02f * (white - low); // a one-pole low-pass near 140 Hz
        noise.samples.push_back(0.5f * white);
        dull.samples.push_back(low);
    }
    Sound quieter = noise;
    for (float& s : quieter.samples)
        s *= 0.1f;
    const Bands white = thirdOctaveBands(spectrum(noise.signal()));
    EXPECT_NEAR(correlation(white, thirdOctaveBands(spectrum(quieter.signal()))), 1.0, 1e-9);
    EXPECT_LT(correlation(white, thirdOctaveBands(spectrum(dull.signal()))), 0.5);

    // A 1 kHz tone fills the 1 kHz band (the eighteenth from 20 Hz) and hardly any other.
    const Bands tone = thirdOctaveBands(spectrum(toneSections({{1, -6}}, 44100, 1).signal()));
    EXPECT_GT(tone[17], -0.1);
    EXPECT_LT(tone[14], -40.0);
    EXPECT_LT(tone[20], -40.0);
}

} // namespace
