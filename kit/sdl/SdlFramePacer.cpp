// The frame limiter: absolute deadlines one period apart, so sleeping late never drifts the rate.
#include "kit/sdl/SdlFramePacer.h"

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Pacer {
    Clock::duration period = std::chrono::microseconds(16667);
    Clock::time_point deadline = Clock::now();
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
