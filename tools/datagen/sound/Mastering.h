// The last stage of every sound: clean low end, no DC, soft ceiling, and the loudness its role
// asks for, read on the same K-weighted meter as the audio report.
#pragma once

#include <vector>

// Highest sample after mastering: 2.5 dB under full scale, so that even after the encoder's ripple
// a sound stays under the game mixer's limiter.
constexpr double MASTER_CEILING = 0.75;

// A mono effect: low cut, the level that puts its loudest 400 ms at `momentaryLufs`, fades at both
// ends, then what is left of its DC taken out under a smooth window.
void masterEffect(std::vector<float>& samples, double momentaryLufs, double fadeIn, double fadeOut);
// An interleaved stereo loop: low cut and a lift of the treble, filtered as the endless loop it
// is so that the seam stays seamless, then the level that gives it `integratedLufs` as a whole.
void masterTrack(std::vector<float>& samples, double integratedLufs);
