// The band: drum, bass, lead, arpeggio and pad voices that play notes into a stereo mix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Dry left and right, plus an echo send that the mix's delay feeds back into both sides.
struct Mix {
    explicit Mix(size_t frames) : left(frames), right(frames), sendLeft(frames), sendRight(frames) {}
    std::vector<float> left, right, sendLeft, sendRight;
    size_t frames() const { return left.size(); }
};

struct Note {
    size_t start;      // first frame
    double seconds;    // how long the key is held
    double pitch;      // MIDI note number
    double velocity;   // 0..1
    double pan;        // -1 left .. 1 right
    double brightness; // 0..1, opens the filter
};

void playKick(Mix& mix, size_t start, double velocity);
void playSnare(Mix& mix, size_t start, double velocity, uint32_t seed);
void playHat(Mix& mix, size_t start, double velocity, bool open, uint32_t seed);
void playCrash(Mix& mix, size_t start, double velocity, uint32_t seed);
void playBass(Mix& mix, const Note& note);
void playLead(Mix& mix, const Note& note);
void playArp(Mix& mix, const Note& note);
void playPad(Mix& mix, const Note& note);

// Runs the ping-pong echo over the send and mixes it in; delayFrames is one echo's distance.
void applyEcho(Mix& mix, size_t delayFrames, double feedback);
