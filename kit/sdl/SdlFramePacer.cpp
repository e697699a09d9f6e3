// The frame limiter: absolute deadlines one period apart, so sleeping late never drifts the rate.
#include "kit/sdl/SdlFramePacer.h"

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Presents counted over this many frames decide whether vsync is real; within this share of
// the display's period they count as on time (clock jitter).
constexpr int vsyncCheckFrames = 60;
constexpr double vsyncTolerance = 0.98;

struct Pacer {
    Clock::duration period = std::chrono::microseconds(16667);
    Clock::time_point deadline = Clock::now();
    Clock::time_point checkStart = Clock::now();
    int checked = 0;
};

Pacer pacer;

} // namespace

void SdlFramePacer::start(int framesPerSecond) {
    pacer.period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    restart();
}

void SdlFramePacer::restart() {
    pacer.deadline = Clock::now() + pacer.period;
    pacer.checkStart = Clock::now();
    pacer.checked = 0;
}

bool SdlFramePacer::presentedOnVsync() {
    const Clock::time_point now = Clock::now();
    // An unchanged frame that is not shown again waits for the limiter's next deadline.
    pacer.deadline = now + pacer.period;
    if (++pacer.checked < vsyncCheckFrames) return true;
    const bool onTime = now - pacer.checkStart >= pacer.period * vsyncCheckFrames * vsyncTolerance;
    pacer.checkStart = now;
    pacer.checked = 0;
    return onTime;
}

void SdlFramePacer::waitForNextFrame() {
    const Clock::time_point now = Clock::now();
    if (now < pacer.deadline) {
        std::this_thread::sleep_until(pacer.deadline);
        pacer.deadline += pacer.period;
        return;
    }
    // Late by more than a frame: do not sprint to catch up, just keep the rate from here.
    pacer.deadline = now - pacer.deadline > pacer.period ? now + pacer.period : pacer.deadline + pacer.period;
}
