// One music track held whole in memory and decoded on a thread of its own, a little ahead of
// the audio callback, into a ring the callback plays from.
#pragma once

#include "kit/common/SoundDecoder.h"
#include "kit/sdl/SdlFrameRing.h"

#include <SDL_audio.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class SdlMusicStream {
  public:
    SdlMusicStream() : ring(ringFrames) {}
    ~SdlMusicStream() { stop(); }
    SdlMusicStream(const SdlMusicStream&) = delete;
    SdlMusicStream& operator=(const SdlMusicStream&) = delete;

    // Takes the file's bytes; false when they are not a playable Ogg Vorbis track.
    bool open(std::vector<uint8_t> fileBytes);
    // From the first sample. Only while the callback does not read the ring.
    void start(bool loop);
    // The thread has ended when this returns.
    void stop();

    SdlFrameRing ring;

  private:
    // A third of a second: the thread refills it every few milliseconds, so the callback
    // never finds it empty, and a new track or a restart is heard at once.
    static constexpr std::size_t ringFrames = 16384;

    void run();
    bool refill(std::vector<int16_t>& decoded, std::vector<int16_t>& converted);

    std::vector<uint8_t> bytes;
    OggStream decoder;
    SDL_AudioStream* converter = nullptr; // the track's rate and layout to the device's
    bool looping = false;
    bool ended = false;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};
