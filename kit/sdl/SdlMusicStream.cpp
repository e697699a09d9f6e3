// The streaming thread of a music track: decode a piece, convert it to the device's format,
// put it in the ring; sleep briefly whenever the ring is full.
#include "kit/sdl/SdlMusicStream.h"

#include "kit/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace {
constexpr std::size_t pieceFrames = 2048;
// The ring holds 370 ms, so waking every 40 ms keeps it well ahead of the callback; waking
// more often costs more than the decoding itself.
constexpr auto refillInterval = std::chrono::milliseconds(40);
constexpr int frameBytes = static_cast<int>(SdlFrameRing::channels * sizeof(int16_t));
} // namespace

bool SdlMusicStream::open(std::vector<uint8_t> fileBytes) {
    bytes = std::move(fileBytes);
    return decoder.open(bytes.data(), bytes.size());
}

void SdlMusicStream::start(bool loop) {
    stop();
    ring.clear();
    if (!decoder.rewind()) return;
    converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(decoder.channels()), decoder.rate(),
                                   AUDIO_S16SYS, SdlAudio::outputChannels, SdlAudio::rate());
    if (converter == nullptr) return;
    looping = loop;
    ended = false;
    stopping = false;
    thread = std::thread([this] { run(); });
}

void SdlMusicStream::stop() {
    if (thread.joinable()) {
        {
            std::lock_guard<std::mutex> guard(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    if (converter != nullptr) SDL_FreeAudioStream(converter);
    converter = nullptr;
}

void SdlMusicStream::run() {
    std::vector<int16_t> decoded(pieceFrames * static_cast<std::size_t>(decoder.channels()));
    std::vector<int16_t> converted(pieceFrames * SdlFrameRing::channels);
    std::unique_lock<std::mutex> guard(mutex);
    while (!stopping) {
        guard.unlock();
        const bool more = refill(decoded, converted);
        guard.lock();
        if (!more) wake.wait_for(guard, refillInterval, [this] { return stopping; });
    }
}

// One step of work; false when there is nothing to do until the callback has played more.
bool SdlMusicStream::refill(std::vector<int16_t>& decoded, std::vector<int16_t>& converted) {
    const std::size_t room = ring.freeFrames();
    if (room == 0) return false;
    const int ready = SDL_AudioStreamAvailable(converter);
    if (ready > 0) {
        const std::size_t wanted =
            std::min({room, static_cast<std::size_t>(ready / frameBytes), pieceFrames});
        const int got =
            SDL_AudioStreamGet(converter, converted.data(), static_cast<int>(wanted) * frameBytes);
        if (got <= 0) return false;
        ring.write(converted.data(), static_cast<std::size_t>(got / frameBytes));
        return true;
    }
    if (ended) return false;
    const std::size_t frames = decoder.read(decoded.data(), pieceFrames, looping);
    if (frames == 0) {
        ended = true; // a track without loop, or a broken one, plays out what is left
        SDL_AudioStreamFlush(converter);
        return true;
    }
    const int channels = decoder.channels();
    return SDL_AudioStreamPut(converter, decoded.data(), static_cast<int>(frames) * channels * 2) == 0;
}
