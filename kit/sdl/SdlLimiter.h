// The mix's last stage: a look-ahead peak limiter. Where the sum of the voices would pass the
// ceiling, the gain sinks smoothly just before the peak and recovers after it; a mix that stays
// under the ceiling comes out untouched, only later by the look-ahead. It holds every buffer it
// needs, so the audio callback neither allocates nor waits.
#pragma once

#include <cstddef>
#include <cstdint>

class SdlLimiter {
  public:
    // Samples are in 16-bit units: the ceiling, 1 dB under full scale, leaves room for rounding.
    static constexpr float CEILING = 29204.0f;
    static constexpr int MOST_LOOK_AHEAD = 256;

    // For the device's rate; starts from silence.
    void reset(int rate);
    // Interleaved stereo frames in place, each one leaving lookAhead() frames after it came in.
    void process(float* frames, std::size_t count);
    int lookAhead() const { return window; }

  private:
    float nextGain(float need);

    int window = 1;             // look-ahead frames
    float releaseFactor = 0.0f; // how much of the gain's distance below 1 is left after a frame
    std::uint64_t frameCount = 0;
    float delayed[MOST_LOOK_AHEAD * 2] = {};
    int delayAt = 0;
    // The smallest gain needed over the last window + 1 frames: a queue of rising needs.
    float needs[MOST_LOOK_AHEAD + 1] = {};
    std::uint64_t needFrames[MOST_LOOK_AHEAD + 1] = {};
    int needFirst = 0;
    int needCount = 0;
    float held = 1.0f;
    // The last window held gains, averaged so that the gain glides into each peak.
    float glide[MOST_LOOK_AHEAD] = {};
    double glideSum = 0;
    int glideAt = 0;
};
