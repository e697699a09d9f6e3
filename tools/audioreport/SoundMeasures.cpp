// The meters behind the audio report and the generator's mastering. The K-weighting filter is
// the standard's two stages (a high shelf for the head, a high-pass near 38 Hz), derived for
// any rate from their analogue corner, gain and Q.
#include "SoundMeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace SoundMeasures {
namespace {

constexpr double PI = 3.141592653589793;
constexpr double MOMENTARY_SECONDS = 0.4;
constexpr double SHORT_TERM_SECONDS = 3.0;
// A 0.4 s block starts every 0.1 s, so neighbours share three quarters of their frames.
constexpr double GATING_STEP_SECONDS = 0.1;
constexpr double ABSOLUTE_GATE = -70.0;
// The relative gates are added to a mean loudness, hence negative: a mean of -20 LUFS puts this
// gate at -30 and the range's at -40.
constexpr double INTEGRATED_RELATIVE_GATE = -10.0;
constexpr double RANGE_RELATIVE_GATE = -20.0;
constexpr double RANGE_LOW_PERCENTILE = 0.10;
constexpr double RANGE_HIGH_PERCENTILE = 0.95;
// Up to this long a sound is one transform; beyond it, the mean of stretches this long.
constexpr double WHOLE_TRANSFORM_SECONDS = 3.0;
// Must be a power of two, as transform() needs. At 44100 Hz it gives bins about 2.7 Hz wide.
constexpr std::size_t STRETCH_FRAMES = 16384;
constexpr double BAND_FLOOR = 1e-10; // -100 dB: an empty band reads as very quiet, not minus infinity
constexpr int LOWEST_BAND = -17;     // 1 kHz * 10^(-17/10) = 20 Hz

// For energies; amplitudes go through the next function, with a factor of 20. Half the power is -3
// dB, half the amplitude -6 dB. Zero gives SILENT, which keeps infinities out of the later sums
// and differences.
double decibels(double power) {
    return power > 0 ? 10 * std::log10(power) : SILENT;
}
double amplitudeDecibels(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : SILENT;
}
// The offset is the standard's and makes up for the filter's gain near 1 kHz. A weighted mean
// square of 0.1 reads -10.691 LUFS.
double loudnessOf(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : SILENT;
}

// A second-order filter in transposed direct form II, its coefficients already divided by a0. z1
// and z2 carry the past from sample to sample, so each channel needs its own filter, fed in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double next(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The tangent bends the analogue corner so that it lands on the right frequency after the bilinear
// transform, whatever the rate. The gain runs from 1 at 0 Hz to vh, about 1.585 or 4 dB, at half
// the rate.
Biquad headShelf(int rate) {
    constexpr double corner = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(PI * corner / rate);
    const double vh = std::pow(10.0, gainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The numerator 1, -2, 1 sums to zero, so a constant offset dies away and adds no lasting
// loudness. It is left undivided by a0, as in the standard's own coefficients.
Biquad lowCut(int rate) {
    constexpr double corner = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(PI * corner / rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// prefix[i]: the K-weighted energy of the first i frames, summed over the channels.
std::vector<double> weightedEnergyPrefix(const Signal& signal) {
    // One entry more than there are frames: prefix[0] is 0, and the energy of frames s up to but
    // not including e is prefix[e] - prefix[s].
    std::vector<double> prefix(signal.frames + 1, 0.0);
    for (int c = 0; c < signal.channels; ++c) {
        // Fresh filters for each channel, so that one channel's tail does not ring into the next.
        Biquad shelf = headShelf(signal.rate), cut = lowCut(signal.rate);
        double sum = 0;
        for (std::size_t i = 0; i < signal.frames; ++i) {
            const double y = cut.next(shelf.next(signal.samples[i * signal.channels + c]));
            sum += y * y;
            prefix[i + 1] += sum;
        }
    }
    return prefix;
}

// The loudest window of `window` frames sliding over the sound with silence on either side.
double loudestWindow(const std::vector<double>& prefix, std::size_t window) {
    const std::size_t frames = prefix.size() - 1;
    double most = 0;
    // The end runs past the sound and both indices are clamped, so a sound shorter than the window
    // still counts whole. The division is by the full window: a steady 0.1 s sound in a 0.4 s
    // window reads about 6 dB under its own level.
    for (std::size_t end = 1; end < frames + window; ++end)
        most = std::max(most, prefix[std::min(end, frames)] - prefix[end > window ? end - window : 0]);
    return most / static_cast<double>(window);
}

// The mean squares of the windows that lie wholly in the sound, one every gating step.
std::vector<double> gatingBlocks(const std::vector<double>& prefix, std::size_t window, std::size_t step) {
    std::vector<double> blocks;
    // The strict comparison lets the last block end exactly on the last frame. One second at 44100
    // Hz with a window of 17640 and a step of 4410 gives 7 blocks; a sound shorter than the window
    // gives none. The step must be above 0 or the loop would not end.
    for (std::size_t start = 0; start + window < prefix.size(); start += step)
        blocks.push_back((prefix[start + window] - prefix[start]) / static_cast<double>(window));
    return blocks;
}

// The blocks above the absolute gate and above the gate `relative` LU under their mean.
std::vector<double> gated(const std::vector<double>& blocks, double relative) {
    std::vector<double> loud;
    for (double b : blocks)
        if (loudnessOf(b) > ABSOLUTE_GATE) loud.push_back(b);
    if (loud.empty()) return loud;
    double mean = 0;
    for (double b : loud)
        mean += b / static_cast<double>(loud.size());
    // The mean is taken over energies, not decibels. Blocks at -20 and -50 LUFS average about -23,
    // so a relative gate of -10 lies at -33 and drops the second.
    const double gate = loudnessOf(mean) + relative;
    // With a negative `relative` the loudest block stays, as it cannot lie below the mean.
    std::erase_if(loud, [gate](double b) { return loudnessOf(b) <= gate; });
    return loud;
}

// Takes the nearest rank without interpolating: of 21 values, 0.10 picks index 2 and 0.95 index
// 19. The values must not be empty, since size() - 1 would wrap around; loudness() asks only with
// two or more. The copy leaves the caller's order alone.
double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto rank =
        static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[rank];
}

// An unscaled radix-2 Fourier transform in place; the size must be a power of two.
void transform(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    // Puts the input in bit-reversed order. j counts with its carry running down from the top bit:
    // for 8 points it goes 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j keeps a pair from being
    // swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    // Joins neighbouring transforms of half the length into one of `length`, doubling until the
    // whole is covered. w walks round the unit circle by `turn` at each k.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2 * PI / static_cast<double>(length));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
                const std::complex<double> even = x[start + k], odd = x[start + k + length / 2] * w;
                x[start + k] = even + odd;
                x[start + k + length / 2] = even - odd;
            }
        }
    }
}

// Adds the power of one stretch of one channel, shaped by `window` (empty: none), to `power`.
void addStretch(const Signal& signal, int channel, std::size_t from, std::size_t size,
                const std::vector<double>& window, std::vector<double>& power) {
    // Starts as zeros, so whatever lies past the end of the sound is silent padding.
    std::vector<std::complex<double>> x(size);
    for (std::size_t i = 0; i < size && from + i < signal.frames; ++i)
        x[i] = signal.samples[(from + i) * signal.channels + channel] * (window.empty() ? 1.0 : window[i]);
    transform(x);
    // power holds size / 2 + 1 bins; for real samples the upper half of x only mirrors the lower.
    for (std::size_t k = 0; k < power.size(); ++k)
        power[k] += std::norm(x[k]);
}

} // namespace

Loudness loudness(const Signal& signal) {
    Loudness result;
    if (signal.frames == 0) return result;
    const std::vector<double> prefix = weightedEnergyPrefix(signal);
    const auto frames = [&](double seconds) {
        return static_cast<std::size_t>(std::lround(seconds * signal.rate));
    };
    result.momentaryMax = loudnessOf(loudestWindow(prefix, frames(MOMENTARY_SECONDS)));
    result.shortTermMax = loudnessOf(loudestWindow(prefix, frames(SHORT_TERM_SECONDS)));

    const std::vector<double> momentary =
        gated(gatingBlocks(prefix, frames(MOMENTARY_SECONDS), frames(GATING_STEP_SECONDS)),
              INTEGRATED_RELATIVE_GATE);
    // If no block passed the gates, as with a sound under 0.4 s, the mean stays 0 and integrated
    // reads SILENT.
    double mean = 0;
    for (double b : momentary)
        mean += b / static_cast<double>(momentary.size());
    result.integrated = loudnessOf(mean);

    std::vector<double> shortTerm = gated(
        gatingBlocks(prefix, frames(SHORT_TERM_SECONDS), frames(GATING_STEP_SECONDS)), RANGE_RELATIVE_GATE);
    // A spread needs two blocks, hence about 3.1 s of sound; below that the range stays 0. Gating
    // worked on energies, so the blocks turn into LU only now.
    if (shortTerm.size() > 1) {
        for (double& b : shortTerm)
            b = loudnessOf(b);
        result.range =
            percentile(shortTerm, RANGE_HIGH_PERCENTILE) - percentile(shortTerm, RANGE_LOW_PERCENTILE);
    }
    return result;
}

double peakDbfs(const Signal& signal) {
    float most = 0;
    for (std::size_t i = 0; i < signal.frames * signal.channels; ++i)
        most = std::max(most, std::abs(signal.samples[i]));
    return amplitudeDecibels(most);
}

// The sum runs across the channels, so opposite offsets cancel: +0.01 on the left and -0.01 on the
// right read SILENT.
double dcDbfs(const Signal& signal) {
    const std::size_t count = signal.frames * signal.channels;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += signal.samples[i];
    return count > 0 ? amplitudeDecibels(std::abs(sum) / static_cast<double>(count)) : SILENT;
}

Edges edges(const Signal& signal, double seconds) {
    // Rounds down to whole frames and stops at the sound's length; in a sound that short both ends
    // cover the same frames.
    const std::size_t span = std::min(signal.frames, static_cast<std::size_t>(seconds * signal.rate));
    const auto loudest = [&](std::size_t from) {
        float most = 0;
        for (std::size_t i = from * signal.channels; i < (from + span) * signal.channels; ++i)
            most = std::max(most, std::abs(signal.samples[i]));
        return amplitudeDecibels(most);
    };
    const double peak = peakDbfs(signal);
    // Without this, silence would give SILENT - SILENT = 0 at both ends and read like a sound that
    // clicks on.
    if (peak == SILENT) return {};
    return {loudest(0) - peak, loudest(signal.frames - span) - peak};
}

double Spectrum::share(double fromHz, double toHz) const {
    double total = 0, inside = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        total += power[k];
        // The upper limit is left out, so bands that meet at an edge do not count a bin twice.
        if (hz >= fromHz && hz < toHz) inside += power[k];
    }
    return total > 0 ? inside / total : 0;
}

Spectrum spectrum(const Signal& signal) {
    const bool whole = static_cast<double>(signal.frames) <= WHOLE_TRANSFORM_SECONDS * signal.rate;
    std::size_t size = STRETCH_FRAMES;
    // Grows to the next power of two that holds the sound: one second at 44100 Hz takes 65536
    // points, in bins of about 0.67 Hz.
    while (whole && size < signal.frames)
        size <<= 1;
    Spectrum result;
    result.binHz = static_cast<double>(signal.rate) / static_cast<double>(size);
    result.power.assign(size / 2 + 1, 0.0);
    std::vector<double> window;
    // A Hann window, for long sounds only; a short one is taken unshaped, so its attack keeps its
    // weight. Stretches start half a window apart, where the overlapping windows add up to 1.
    if (!whole)
        for (std::size_t i = 0; i < size; ++i)
            window.push_back(0.5 -
                             0.5 * std::cos(2 * PI * static_cast<double>(i) / static_cast<double>(size)));
    for (int c = 0; c < signal.channels; ++c) {
        if (whole) addStretch(signal, c, 0, size, window, result.power);
        // Only full stretches count, so a remainder at the end is left out. Their powers add up
        // undivided, which share() cancels by taking a ratio.
        for (std::size_t from = 0; !whole && from + size <= signal.frames; from += size / 2)
            addStretch(signal, c, from, size, window, result.power);
    }
    return result;
}

Bands thirdOctaveBands(const Spectrum& spectrum) {
    Bands bands{};
    for (std::size_t b = 0; b < BAND_COUNT; ++b) {
        // The centres lie a factor of 10^0.1 apart and the edges 10^0.05 to either side, so
        // neighbours meet. Band 17 is centred on 1000 Hz and runs from about 891 to 1122 Hz.
        const double centre = 1000 * std::pow(10.0, (LOWEST_BAND + static_cast<double>(b)) / 10);
        bands[b] = decibels(spectrum.share(centre * std::pow(10.0, -0.05), centre * std::pow(10.0, 0.05)) +
                            BAND_FLOOR);
    }
    return bands;
}

double correlation(const Bands& a, const Bands& b) {
    double meanA = 0, meanB = 0;
    for (std::size_t i = 0; i < BAND_COUNT; ++i) {
        meanA += a[i] / BAND_COUNT;
        meanB += b[i] / BAND_COUNT;
    }
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < BAND_COUNT; ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    // A profile with no variation has no shape to compare; 0 stands in for a division by zero.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

} // namespace SoundMeasures
