// The SDL kit's sound object: an effect decoded whole and converted to the device's format
// once, played by up to nine voices; or a music track streamed by SdlMusicStream.
#include "kit/KitSound.h"

#include "kit/common/SoundDecoder.h"
#include "kit/sdl/SdlAudio.h"
#include "kit/sdl/SdlMusicStream.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int fullLevel = 100;
// Loudness is heard in decibels: 100 is full level, each 5 points down is 2 dB quieter, so 1
// is 40 dB down, and 0 is silence.
constexpr float decibelsPerPoint = 0.4f;

float gainOf(int percent) {
    if (percent <= 0) return 0.0f;
    return std::pow(10.0f, decibelsPerPoint * static_cast<float>(percent - fullLevel) / 20.0f);
}

// SDL 2 keeps no list of windows, but hands out their ids counting up from 1.
SDL_Window* gameWindow() {
    constexpr Uint32 idsToLookAt = 64;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    for (Uint32 id = 1; id <= idsToLookAt; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

// Over the game's window a message box; without one (tests, a display that failed) a box
// would wait for a click nobody can give, so the words go to standard error.
void reportNotOgg() {
    if (SDL_Window* window = gameWindow())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, notOggTitle, notOggMessage, window);
    else
        std::fprintf(stderr, "%s\n", notOggMessage);
}

} // namespace

struct KitSound::Impl {
    bool haveDevice = false;
    int level = fullLevel;
    std::vector<int16_t> frames; // the effect in the device's format, shared by its copies
    std::vector<SdlVoice> copies;
    std::size_t nextCopy = 0;
    std::unique_ptr<SdlMusicStream> music;
    SdlVoice musicVoice;

    bool useDevice() {
        if (!haveDevice) haveDevice = SdlAudio::acquire();
        return haveDevice;
    }

    // Silent at once; after this the callback holds nothing of this sound.
    void silence() {
        if (!haveDevice) return;
        for (SdlVoice& voice : copies)
            SdlAudio::stop(voice);
        SdlAudio::stop(musicVoice);
        if (music) music->stop();
    }

    void unload() {
        silence();
        copies.clear();
        frames.clear();
        music.reset();
    }

    ~Impl() {
        unload();
        if (haveDevice) SdlAudio::release();
    }
};

KitSound::KitSound() : impl(new Impl()) {}
KitSound::~KitSound() {
    delete impl;
}

bool KitSound::loadEffect(const char* path, int volume, bool loop, int copies) {
    impl->unload();
    if (copies < 1 || copies > maxCopies || !impl->useDevice()) return false;
    DecodedSound sound;
    if (!loadSoundFile(path, sound)) return false;
    const std::size_t soundFrames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    if (!SdlAudio::convertToDevice(sound.samples.data(), soundFrames, sound.channels, sound.rate,
                                   impl->frames))
        return false;
    impl->copies.assign(static_cast<std::size_t>(copies), SdlVoice());
    for (SdlVoice& voice : impl->copies) {
        voice.frames = impl->frames.data();
        voice.length = impl->frames.size() / SdlAudio::outputChannels;
        voice.loop = loop;
    }
    impl->nextCopy = 0;
    setLevel(volume);
    return true;
}

void KitSound::startEffect() {
    if (impl->copies.empty()) return;
    SdlAudio::restart(impl->copies[impl->nextCopy]);
    impl->nextCopy = (impl->nextCopy + 1) % impl->copies.size();
}

void KitSound::setLevel(int percent) {
    impl->level = std::clamp(percent, 0, fullLevel);
    if (!impl->haveDevice) return;
    const float gain = gainOf(impl->level);
    for (SdlVoice& voice : impl->copies)
        SdlAudio::setGain(voice, gain);
    SdlAudio::setGain(impl->musicVoice, gain);
}

bool KitSound::openMusic(const char* path) {
    impl->unload();
    if (!impl->useDevice()) return false;
    std::vector<uint8_t> bytes;
    if (!readSoundFile(path, bytes)) return false;
    if (!isOggVorbis(bytes.data(), bytes.size())) {
        reportNotOgg();
        return false;
    }
    impl->music = std::make_unique<SdlMusicStream>();
    if (!impl->music->open(std::move(bytes))) {
        impl->music.reset();
        return false;
    }
    impl->musicVoice.ring = &impl->music->ring;
    setLevel(impl->level);
    return true;
}

void KitSound::startMusic(bool loop) {
    if (!impl->music) return;
    impl->silence();
    impl->music->start(loop);
    SdlAudio::restart(impl->musicVoice);
}

bool KitSound::deviceInfo(DeviceInfo& info) {
    if (SdlAudio::rate() == 0) return false;
    info = DeviceInfo{SdlAudio::rate(), SdlAudio::outputChannels, SdlAudio::bufferFrames()};
    return true;
}

bool KitSound::closeDevice() {
    return SdlAudio::close();
}
