// Each voice renders one note on its own, so notes never share state and the mix is a plain sum:
// that is what lets a track's tail be folded back onto its start for a seamless loop.
#include "Instruments.h"

#include "Audio.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Even a drum hit takes a millisecond to arrive: an instant onset would click.
double onset(double t) {
    // Rises in a straight line: 0 at the first sample, 0.5 after half a millisecond, 1 from one
    // millisecond on.
    return std::min(1.0, t * 1000);
}

// Adds a voice to the dry mix and, scaled by `send`, to the echo send, panned with equal power.
void addVoice(Mix& mix, size_t start, double seconds, double pan, double send,
              const std::function<double(double t)>& voice) {
    // Maps pan -1..1 to an angle of 0 to a quarter turn, so the squares of the two gains add up to
    // 1. Pan 0 gives about 0.707 on both sides; pan 0.3 gives about 0.52 left and 0.85 right.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * PI / 4;
    const double gainLeft = std::cos(angle), gainRight = std::sin(angle);
    // Cuts the voice at the end of the mix. The inner min keeps the unsigned subtraction from
    // wrapping: a start past the end gives a count of 0.
    const size_t count =
        std::min(static_cast<size_t>(seconds * SAMPLE_RATE), mix.frames() - std::min(start, mix.frames()));
    for (size_t i = 0; i < count; ++i) {
        // Called once per frame in rising order, because the voices keep oscillator and filter
        // state from one sample to the next.
        const double v = voice(static_cast<double>(i) / SAMPLE_RATE);
        mix.left[start + i] += static_cast<float>(v * gainLeft);
        mix.right[start + i] += static_cast<float>(v * gainRight);
        if (send > 0) {
            mix.sendLeft[start + i] += static_cast<float>(v * gainLeft * send);
            mix.sendRight[start + i] += static_cast<float>(v * gainRight * send);
        }
    }
}

} // namespace

void playKick(Mix& mix, size_t start, double velocity) {
    Oscillator body(Oscillator::Sine);
    // The oscillator is captured by value and the lambda is mutable, so each hit advances its own
    // copy and begins from the same state.
    addVoice(mix, start, 0.4, 0, 0, [=](double t) mutable {
        // The pitch drops from 196 Hz towards 46 Hz; after 0.1 s it is at about 55 Hz.
        const double pitch = 150 * std::exp(-t * 28) + 46;
        // A short spike on top of the body, falling from 0.6 to 0 within 4 ms.
        const double click = t < 0.004 ? (1 - t / 0.004) * 0.6 : 0;
        return velocity * onset(t) * (std::tanh(1.6 * body.next(pitch)) * std::exp(-t * 7.5) + click);
    });
}

void playSnare(Mix& mix, size_t start, double velocity, uint32_t seed) {
    NoiseSource noise(seed);
    Filter band(Filter::BandPass);
    Oscillator tone(Oscillator::Triangle);
    addVoice(mix, start, 0.3, 0.1, 0.1, [=](double t) mutable {
        // The noise fades at rate 13 and the tone below at 25, so the hit starts with pitch and
        // ends as noise.
        const double snap = band.next(noise.next(), 2200, 0.3) * 2.2 * std::exp(-t * 13);
        const double body = tone.next(190 * std::exp(-t * 4)) * std::exp(-t * 25) * 0.7;
        return velocity * 0.55 * onset(t) * (snap + body);
    });
}

void playHat(Mix& mix, size_t start, double velocity, bool open, uint32_t seed) {
    NoiseSource noise(seed);
    Filter high(Filter::HighPass);
    // The decay fits the length rendered: a closed hat has fallen to about 1% at 0.08 s and an
    // open one to about 2% at 0.35 s, so little is cut off.
    const double decay = open ? 11 : 55;
    addVoice(mix, start, open ? 0.35 : 0.08, 0.3, 0, [=](double t) mutable {
        return velocity * 0.45 * onset(t) * high.next(noise.next(), 7500, 0.2) * std::exp(-t * decay);
    });
}

void playCrash(Mix& mix, size_t start, double velocity, uint32_t seed) {
    NoiseSource noise(seed);
    Filter high(Filter::HighPass);
    addVoice(mix, start, 1.8, -0.3, 0.2, [=](double t) mutable {
        return velocity * 0.25 * onset(t) * high.next(noise.next(), 4500, 0.1) * std::exp(-t * 2.2);
    });
}

void playBass(Mix& mix, const Note& note) {
    Oscillator saw(Oscillator::Saw), sub(Oscillator::Square);
    Filter low(Filter::LowPass);
    const double f = noteFrequency(note.pitch);
    // Renders 0.08 s beyond the held time to leave room for the envelope's release.
    addVoice(mix, note.start, note.seconds + 0.08, 0, 0, [=](double t) mutable {
        const double env = adsr(t, note.seconds, 0.003, 0.12, 0.75, 0.03);
        // The filter snaps shut after the attack: at brightness 0.5 the cutoff starts at 1980 Hz,
        // is near 620 Hz after 0.1 s and settles towards 180 Hz.
        const double cutoff = 180 + (700 + 2200 * note.brightness) * std::exp(-t * 14);
        const double raw = saw.next(f) + 0.6 * sub.next(f * 0.5, 0.5);
        return 0.42 * note.velocity * env * low.next(raw, cutoff, 0.55);
    });
}

void playLead(Mix& mix, const Note& note) {
    Oscillator a(Oscillator::Saw), b(Oscillator::Saw, 0.37), c(Oscillator::Square, 0.6);
    Filter low(Filter::LowPass);
    const double f = noteFrequency(note.pitch);
    addVoice(mix, note.start, note.seconds + 0.25, note.pan, 0.32, [=](double t) mutable {
        // No vibrato for the first 0.15 s, then it grows to its full 0.6% by 0.4 s, so short notes
        // stay steady.
        const double vibrato =
            1 + 0.006 * std::sin(2 * PI * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.15) * 4);
        const double env = adsr(t, note.seconds, 0.008, 0.25, 0.65, 0.12);
        // The saws sit 0.4% above and below the note, which makes them beat: about 3.5 times a
        // second at 440 Hz. The square adds the octave above.
        const double raw =
            a.next(f * vibrato * 1.004) + b.next(f * vibrato * 0.996) + 0.5 * c.next(f * vibrato * 2, 0.5);
        const double cutoff = 1400 + 4200 * note.brightness * (0.4 + 0.6 * std::exp(-t * 5));
        return 0.2 * note.velocity * env * low.next(raw, cutoff, 0.3);
    });
}

void playArp(Mix& mix, const Note& note) {
    Oscillator square(Oscillator::Square);
    Filter low(Filter::LowPass);
    const double f = noteFrequency(note.pitch);
    addVoice(mix, note.start, note.seconds + 0.3, note.pan, 0.4, [=](double t) mutable {
        // A pluck that decays at its own rate whatever the note's length; `seconds` only sets how
        // long it is rendered.
        const double env = std::exp(-t * 9) * std::min(1.0, t * 400);
        const double cutoff = 600 + 5000 * note.brightness * std::exp(-t * 12);
        return 0.26 * note.velocity * env * low.next(square.next(f, 0.3), cutoff, 0.4);
    });
}

void playPad(Mix& mix, const Note& note) {
    // Three detuned saws, spread across the stereo field by the caller's pan.
    const double f = noteFrequency(note.pitch);
    const double detune[3] = {0.995, 1.0, 1.006};
    for (int k = 0; k < 3; ++k) {
        Oscillator saw(Oscillator::Saw, k * 0.31);
        Filter low(Filter::LowPass);
        // Places the saws 0.6 left of the note's pan, on it and 0.6 right. A pan of -0.6 gives -1
        // (clamped from -1.2), -0.6 and 0.
        const double pan = std::clamp(note.pan + (k - 1) * 0.6, -1.0, 1.0);
        addVoice(mix, note.start, note.seconds + 0.9, pan, 0.15, [=](double t) mutable {
            const double env = adsr(t, note.seconds, 0.35, 0.8, 0.8, 0.5);
            const double cutoff = 500 + 1600 * note.brightness;
            return 0.05 * note.velocity * env * low.next(saw.next(f * detune[k]), cutoff, 0.2);
        });
    }
}

// Call it once, after the last voice: it reads the finished send and adds to the dry sides in
// place.
void applyEcho(Mix& mix, size_t delayFrames, double feedback) {
    // Ping-pong: each echo crosses to the other side, fed back and slightly dulled.
    std::vector<float> left(mix.frames()), right(mix.frames());
    float dullLeft = 0, dullRight = 0;
    for (size_t i = 0; i < mix.frames(); ++i) {
        const float fromLeft = i >= delayFrames ? left[i - delayFrames] : 0.0f;
        const float fromRight = i >= delayFrames ? right[i - delayFrames] : 0.0f;
        // Moves halfway to its input each frame, a simple low-pass: a steady 1 gives 0.5, 0.75,
        // 0.875. Each further echo passes through it again and loses more treble.
        dullLeft += 0.5f * (fromRight - dullLeft);
        dullRight += 0.5f * (fromLeft - dullRight);
        // Feedback must stay below 1 for the echoes to die away; at 0.35 each repeat is at most
        // about a third of the one before.
        left[i] = mix.sendLeft[i] + static_cast<float>(feedback) * dullLeft;
        right[i] = mix.sendRight[i] + static_cast<float>(feedback) * dullRight;
        // The outputs cross as well: a sound sent only on the left is first heard on the right
        // after one delay, then on the left after two.
        mix.left[i] += 0.6f * (i >= delayFrames ? right[i - delayFrames] : 0.0f);
        mix.right[i] += 0.6f * (i >= delayFrames ? left[i - delayFrames] : 0.0f);
    }
}
