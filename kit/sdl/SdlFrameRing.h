// A lock-free ring of stereo 16-bit frames between one writer (a music track's streaming
// thread) and one reader (the audio callback), so neither ever waits for the other.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class SdlFrameRing {
  public:
    static constexpr std::size_t channels = 2;

    explicit SdlFrameRing(std::size_t frames) : buffer(frames * channels), capacity(frames) {}

    // Only while neither side runs.
    void clear() {
        written.store(0, std::memory_order_relaxed);
        taken.store(0, std::memory_order_relaxed);
    }

    std::size_t freeFrames() const {
        return capacity - (written.load(std::memory_order_relaxed) - taken.load(std::memory_order_acquire));
    }

    // Writer side: copies up to count frames, returns how many fitted.
    std::size_t write(const int16_t* frames, std::size_t count) {
        const std::size_t head = written.load(std::memory_order_relaxed);
        const std::size_t room = capacity - (head - taken.load(std::memory_order_acquire));
        const std::size_t n = count < room ? count : room;
        forPieces(head, n, [&](int16_t* ring, std::size_t offset, std::size_t bytes) {
            std::memcpy(ring, frames + offset * channels, bytes);
        });
        written.store(head + n, std::memory_order_release);
        return n;
    }

    // Reader side: takes up to count frames, returns how many there were.
    std::size_t read(int16_t* frames, std::size_t count) {
        const std::size_t tail = taken.load(std::memory_order_relaxed);
        const std::size_t ready = written.load(std::memory_order_acquire) - tail;
        const std::size_t n = count < ready ? count : ready;
        forPieces(tail, n, [&](int16_t* ring, std::size_t offset, std::size_t bytes) {
            std::memcpy(frames + offset * channels, ring, bytes);
        });
        taken.store(tail + n, std::memory_order_release);
        return n;
    }

  private:
    // The n frames from frame counter at lie in the ring in one piece or, across its end, two.
    template <typename Copy> void forPieces(std::size_t at, std::size_t n, Copy copy) {
        const std::size_t start = at % capacity;
        const std::size_t first = n < capacity - start ? n : capacity - start;
        constexpr std::size_t frameBytes = channels * sizeof(int16_t);
        if (first > 0) copy(buffer.data() + start * channels, 0, first * frameBytes);
        if (n > first) copy(buffer.data(), first, (n - first) * frameBytes);
    }

    std::vector<int16_t> buffer;
    const std::size_t capacity;
    std::atomic<std::size_t> written{0}; // frames ever written
    std::atomic<std::size_t> taken{0};   // frames ever read
};
