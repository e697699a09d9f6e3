// The game's sounds, synthesised: short effects and three looping music tracks.
#pragma once

#include <string>
#include <vector>

constexpr int SAMPLE_RATE = 44100;

// Mono effect by its file name ("shoot1.ogg"); empty for an unknown name.
std::vector<float> soundEffect(const std::string& name);

// Interleaved stereo, exactly one loop long: its last sample leads into its first.
struct MusicTrack {
    std::vector<float> samples;
};
MusicTrack musicTrack(const std::string& name);
