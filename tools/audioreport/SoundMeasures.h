// What the ear and a mastering engineer read off a sound: loudness on the K-weighted meter of
// ITU-R BS.1770 (momentary, short-term, integrated, and the loudness range of EBU Tech 3342),
// peak, DC, where the energy lies in frequency, and a sound's shape in third-octave bands.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace SoundMeasures {

// Below any reading: the meter's silence (the absolute gate lies at -70 LUFS).
constexpr double SILENT = -200.0;

// Samples interleaved, each in [-1, 1].
struct Signal {
    const float* samples = nullptr;
    std::size_t frames = 0;
    int channels = 1;
    int rate = 44100;
};

struct Loudness {
    double momentaryMax = SILENT; // the loudest 400 ms, LUFS (a short sound is heard in that window)
    double shortTermMax = SILENT; // the loudest 3 s, LUFS
    double integrated = SILENT;   // the gated whole, LUFS
    double range = 0.0;           // LU between the 10th and 95th percentile of the gated 3 s blocks
};
Loudness loudness(const Signal& signal);

double peakDbfs(const Signal& signal);
// The mean of every sample, in dBFS (its magnitude).
double dcDbfs(const Signal& signal);
// The loudest sample of the first and last `seconds`, in dB against the whole sound's peak: a
// sound that fades in and out reads far below 0 at both ends, one that clicks on reads near 0.
struct Edges {
    double start = SILENT;
    double end = SILENT;
};
Edges edges(const Signal& signal, double seconds);

// Energy per frequency, summed over the channels: one transform of the whole sound up to three
// seconds, the mean of Hann-windowed stretches over a longer one.
struct Spectrum {
    double binHz = 0;
    std::vector<double> power; // bins from 0 Hz to half the rate
    double share(double fromHz, double toHz) const;
};
Spectrum spectrum(const Signal& signal);

// The third-octave bands from 20 Hz to 20 kHz, in dB against the whole energy.
constexpr std::size_t BAND_COUNT = 31;
using Bands = std::array<double, BAND_COUNT>;
Bands thirdOctaveBands(const Spectrum& spectrum);
// Pearson's correlation of two band profiles: 1 for the same shape at any level.
double correlation(const Bands& a, const Bands& b);

} // namespace SoundMeasures
