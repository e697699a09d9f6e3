// The ring between a music track's streaming thread and the audio callback, driven from two
// threads as they drive it (and run under ThreadSanitizer with the other audio tests).
#include "kit/sdl/SdlFrameRing.h"

#include <gtest/gtest.h>

#include <thread>

TEST(SdlFrameRing, FramesArriveWholeAndInOrderAcrossManyWrapsOfTheRing) {
    constexpr std::size_t ringFrames = 1000;
    constexpr int16_t total = 30000;
    SdlFrameRing ring(ringFrames);
    std::thread writer([&] {
        int16_t next = 0;
        int16_t piece[2 * 333];
        while (next < total) {
            const std::size_t count = std::min<std::size_t>(333, std::size_t(total - next));
            for (std::size_t i = 0; i < count; ++i)
                piece[2 * i] = piece[2 * i + 1] = int16_t(next + i);
            std::size_t done = 0;
            while (done < count)
                done += ring.write(piece + 2 * done, count - done);
            next = int16_t(next + count);
        }
    });
    int16_t expected = 0;
    int16_t piece[2 * 256];
    while (expected < total) {
        const std::size_t got = ring.read(piece, 256);
        for (std::size_t i = 0; i < got; ++i, ++expected) {
            ASSERT_EQ(piece[2 * i], expected);
            ASSERT_EQ(piece[2 * i + 1], expected);
        }
    }
    writer.join();
    EXPECT_EQ(ring.read(piece, 256), 0u);
    EXPECT_EQ(ring.freeFrames(), ringFrames);
}
