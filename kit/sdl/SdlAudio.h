// The one audio device and its mixer, opened on first use apart from the video. Sounds hand it
// voices to play; everything a voice shares with the audio callback changes under the device
// lock, so once stop() returns the callback can no longer reach that voice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SdlFrameRing;

struct SdlVoice {
    const int16_t* frames = nullptr; // an effect: stereo frames at the device rate
    std::size_t length = 0;
    std::size_t position = 0;
    bool loop = false;
    SdlFrameRing* ring = nullptr; // music: frames come from its stream instead
    float gain = 0.0f;            // the level asked for
    float appliedGain = 0.0f;     // the level reached (the callback glides to the one asked)
    int slot = -1;                // place among the sounding voices, -1 when silent
    uint64_t startedAt = 0;       // the clock (performance counter) at its last start
};

namespace SdlAudio {

constexpr int outputChannels = 2;

// Opens the device if needed and counts one more user; false (and no user) without a device.
bool acquire();
void release();
int rate();
int bufferFrames();
// Closes the device when it has no user left, so the next acquire opens it afresh.
bool close();
// The device with this id went away (unplugged, its sound server gone): it is closed, and
// reopenIfLost, called every frame, looks for the default device once a second until one opens.
// Sounds keep their voices and levels meanwhile, and the music its place.
void deviceRemoved(uint32_t id);
void reopenIfLost();

// From the beginning, at its level at once (an effect restarts rather than overlapping). A
// copy of an effect that another copy started less than 10 ms before joins that one instead.
void restart(SdlVoice& voice);
void stop(SdlVoice& voice);
void setGain(SdlVoice& voice, float gain);

// Converts interleaved 16-bit frames to the device's rate in stereo; empty on failure.
bool convertToDevice(const int16_t* samples, std::size_t frames, int channels, int rate,
                     std::vector<int16_t>& out);

} // namespace SdlAudio
