// The limiter's gain: for every frame the gain it needs to stay under the ceiling; the smallest
// need of the coming look-ahead, eased back up over the release time; then averaged over the
// look-ahead, so that it has reached each peak's need by the time the peak comes out.
#include "kit/sdl/SdlLimiter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double lookAheadSeconds = 0.003;
constexpr double releaseSeconds = 0.08;
// Closer to 1 than this the gain is 1: a mix back under the ceiling comes out as it went in.
constexpr float unityGap = 1e-6f;

} // namespace

void SdlLimiter::reset(int rate) {
    *this = SdlLimiter();
    window = std::clamp(static_cast<int>(std::lround(rate * lookAheadSeconds)), 1, MOST_LOOK_AHEAD);
    releaseFactor = static_cast<float>(std::exp(-1.0 / (releaseSeconds * std::max(rate, 1))));
    std::fill_n(glide, window, 1.0f);
    glideSum = window;
}

float SdlLimiter::nextGain(float need) {
    const int size = MOST_LOOK_AHEAD + 1;
    while (needCount > 0 && needs[(needFirst + needCount - 1) % size] >= need)
        --needCount;
    needs[(needFirst + needCount) % size] = need;
    needFrames[(needFirst + needCount) % size] = frameCount;
    ++needCount;
    while (needFrames[needFirst] + static_cast<std::uint64_t>(window) < frameCount) {
        needFirst = (needFirst + 1) % size;
        --needCount;
    }
    ++frameCount;

    held = std::min(needs[needFirst], 1.0f - (1.0f - held) * releaseFactor);
    if (1.0f - held < unityGap) held = 1.0f;
    glideSum += held - glide[glideAt];
    glide[glideAt] = held;
    if (++glideAt == window) {
        // Summed afresh once a window, so rounding never builds up.
        glideAt = 0;
        glideSum = 0;
        for (int i = 0; i < window; ++i)
            glideSum += glide[i];
    }
    return static_cast<float>(glideSum / window);
}

void SdlLimiter::process(float* frames, std::size_t count) {
    for (std::size_t i = 0; i < count * 2; i += 2) {
        const float loudest = std::max(std::abs(frames[i]), std::abs(frames[i + 1]));
        const float gain = nextGain(loudest > CEILING ? CEILING / loudest : 1.0f);
        float* slot = delayed + delayAt * 2;
        const float left = slot[0], right = slot[1];
        slot[0] = frames[i];
        slot[1] = frames[i + 1];
        delayAt = (delayAt + 1) % window;
        frames[i] = left * gain;
        frames[i + 1] = right * gain;
    }
}
