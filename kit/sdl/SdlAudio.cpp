// The audio device and the mixer that runs in its callback. The callback only adds up what
// the sounding voices hold, already converted to the device's rate, and passes the sum through
// the limiter: it never allocates, decodes or waits, and it holds the device lock only for one
// small buffer's mixing. (A mixer library would decode the music inside the callback; streaming
// it costs the same share of a core either way, about 0.9 % here.)
#include "kit/sdl/SdlAudio.h"

#include "kit/sdl/SdlFrameRing.h"
#include "kit/sdl/SdlLimiter.h"

#include <SDL.h>

#include <algorithm>

namespace {

constexpr int wantedRate = 44100;
// 512 frames is 11.6 ms at 44.1 kHz: short enough that a shot is heard on its tick.
constexpr int wantedBufferFrames = 512;
constexpr std::size_t chunkFrames = 512;
constexpr int maxVoices = 256;
// Copies of one effect started closer together than this would sound as one, louder and
// in phase (three power shots in one tick reached +8 dBFS): the later ones join the first.
constexpr double mergeSeconds = 0.010;

// While the device is lost, how often to look for one again.
constexpr Uint64 reopenIntervalMs = 1000;

struct Device {
    SDL_AudioDeviceID id = 0;
    bool failed = false; // tried and found none: stay silent until closed
    bool lost = false;   // went away while open: the voices wait for the next one
    Uint64 lastReopenMs = 0;
    int rate = 0;
    int bufferFrames = 0;
    int users = 0;
    SdlVoice* playing[maxVoices] = {};
    int playingCount = 0;
    float mix[chunkFrames * SdlAudio::outputChannels] = {};
    int16_t scratch[chunkFrames * SdlAudio::outputChannels] = {};
    SdlLimiter limiter;
};

Device device;

class DeviceLock {
  public:
    DeviceLock() { SDL_LockAudioDevice(device.id); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device.id); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
};

void removePlaying(SdlVoice& voice) {
    if (voice.slot < 0) return;
    SdlVoice* last = device.playing[--device.playingCount];
    device.playing[voice.slot] = last;
    last->slot = voice.slot;
    voice.slot = -1;
}

// Adds count frames at offset in the chunk, the gain gliding by step per frame.
void addFrames(const int16_t* frames, std::size_t count, std::size_t offset, float gain, float step) {
    float* target = device.mix + offset * SdlAudio::outputChannels;
    float g = gain + step * static_cast<float>(offset);
    for (std::size_t i = 0; i < count * SdlAudio::outputChannels; i += SdlAudio::outputChannels, g += step) {
        target[i] += frames[i] * g;
        target[i + 1] += frames[i + 1] * g;
    }
}

// One voice's contribution to the chunk; false when an effect has played to its end.
bool mixVoice(SdlVoice& voice, std::size_t frames) {
    const float start = voice.appliedGain;
    const float step = (voice.gain - start) / static_cast<float>(frames);
    voice.appliedGain = voice.gain;
    if (voice.ring != nullptr) {
        addFrames(device.scratch, voice.ring->read(device.scratch, frames), 0, start, step);
        return true;
    }
    std::size_t done = 0;
    while (done < frames) {
        if (voice.position >= voice.length) {
            if (!voice.loop || voice.length == 0) return false;
            voice.position = 0;
        }
        const std::size_t count = std::min(frames - done, voice.length - voice.position);
        addFrames(voice.frames + voice.position * SdlAudio::outputChannels, count, done, start, step);
        voice.position += count;
        done += count;
    }
    return voice.loop || voice.position < voice.length;
}

void mixChunk(int16_t* out, std::size_t frames) {
    std::fill_n(device.mix, frames * SdlAudio::outputChannels, 0.0f);
    for (int i = device.playingCount - 1; i >= 0; --i)
        if (!mixVoice(*device.playing[i], frames)) removePlaying(*device.playing[i]);
    device.limiter.process(device.mix, frames);
    for (std::size_t i = 0; i < frames * SdlAudio::outputChannels; ++i) {
        const float sample = device.mix[i];
        out[i] = static_cast<int16_t>(sample + (sample < 0 ? -0.5f : 0.5f));
    }
}

// SDL holds the device lock around this call.
void SDLCALL fillBuffer(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<int16_t*>(stream);
    std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(int16_t) * SdlAudio::outputChannels);
    while (frames > 0) {
        const std::size_t n = std::min(frames, chunkFrames);
        mixChunk(out, n);
        out += n * SdlAudio::outputChannels;
        frames -= n;
    }
}

// The default device at the given rate or, with allowOtherRate, whatever rate it likes best; the
// audio subsystem is up.
bool openDevice(int rate, bool allowOtherRate) {
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = SdlAudio::outputChannels;
    want.samples = wantedBufferFrames;
    want.callback = fillBuffer;
    SDL_AudioSpec have{};
    device.id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowOtherRate ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE : 0);
    if (device.id == 0) return false;
    device.rate = have.freq;
    device.bufferFrames = have.samples;
    device.limiter.reset(have.freq);
    SDL_PauseAudioDevice(device.id, 0);
    return true;
}

// Whether another copy of the voice's effect started within the merge window, still sounding.
bool startedJustNow(const SdlVoice& voice, std::uint64_t now) {
    const auto window =
        static_cast<std::uint64_t>(mergeSeconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    for (int i = 0; i < device.playingCount; ++i) {
        const SdlVoice& other = *device.playing[i];
        if (&other != &voice && other.frames == voice.frames && now - other.startedAt < window) return true;
    }
    return false;
}

bool startDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (openDevice(wantedRate, true)) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

bool SdlAudio::acquire() {
    if (device.id == 0 && !device.failed && !device.lost) device.failed = !startDevice();
    if (device.id == 0 && !device.lost) return false;
    ++device.users;
    return true;
}

// The audio subsystem stays up: SDL's back ends (PulseAudio's too, after its server was killed
// and started again) open a device afresh without restarting it.
void SdlAudio::deviceRemoved(uint32_t id) {
    if (id != device.id || device.id == 0) return;
    SDL_CloseAudioDevice(device.id);
    device.id = 0;
    device.lost = true;
    device.lastReopenMs = SDL_GetTicks64();
}

// The voices, their levels and the music's ring waited untouched meanwhile (nothing read the
// ring, so its stream stopped where the sound did). The device is asked for the rate the sounds
// were converted to, so they play on as they are.
void SdlAudio::reopenIfLost() {
    if (!device.lost || SDL_GetTicks64() - device.lastReopenMs < reopenIntervalMs) return;
    device.lastReopenMs = SDL_GetTicks64();
    if (!openDevice(device.rate, false)) return;
    device.lost = false;
}

void SdlAudio::release() {
    if (device.users > 0) --device.users;
}

int SdlAudio::rate() {
    return device.rate;
}
int SdlAudio::bufferFrames() {
    return device.bufferFrames;
}

bool SdlAudio::close() {
    if (device.users > 0) return false;
    if (device.id != 0) SDL_CloseAudioDevice(device.id);
    if (device.id != 0 || device.lost) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = Device();
    return true;
}

void SdlAudio::restart(SdlVoice& voice) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    DeviceLock lock;
    if (voice.frames != nullptr && startedJustNow(voice, now)) return;
    voice.startedAt = now;
    voice.position = 0;
    voice.appliedGain = voice.gain;
    if (voice.slot >= 0 || device.playingCount == maxVoices) return;
    voice.slot = device.playingCount;
    device.playing[device.playingCount++] = &voice;
}

void SdlAudio::stop(SdlVoice& voice) {
    DeviceLock lock;
    removePlaying(voice);
}

void SdlAudio::setGain(SdlVoice& voice, float gain) {
    DeviceLock lock;
    voice.gain = gain;
}

bool SdlAudio::convertToDevice(const int16_t* samples, std::size_t frames, int channels, int rate,
                               std::vector<int16_t>& out) {
    out.clear();
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate,
                                                 AUDIO_S16SYS, outputChannels, device.rate);
    if (stream == nullptr) return false;
    const int bytes = static_cast<int>(frames * static_cast<std::size_t>(channels) * sizeof(int16_t));
    bool ok = SDL_AudioStreamPut(stream, samples, bytes) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
        const int got =
            SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(int16_t)));
        ok = got >= 0;
        out.resize(ok ? static_cast<std::size_t>(got) / sizeof(int16_t) : 0);
    }
    SDL_FreeAudioStream(stream);
    return ok && !out.empty();
}
