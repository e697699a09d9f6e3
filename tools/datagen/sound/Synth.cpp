// Oscillators, filter, noise and envelopes, all sample by sample at the game's sample rate.
#include "Synth.h"

#include "Audio.h"

#include <algorithm>
#include <cmath>

namespace {

// Produces sound one sample per call. The oscillators, filter and noise source carry state between
// calls, so each is called once per output sample, in order; the envelope and note pitch depend on
// their arguments alone. Saw, square and triangle start from a plain stepped wave, and this
// polynomial rounds each step over one sample either side of it, being zero elsewhere.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double Oscillator::next(double frequency, double pulseWidth) {
    // The cap keeps the step below half a cycle, so one subtraction is enough to wrap the phase.
    const double dt = std::min(0.45, frequency / SAMPLE_RATE);
    double value = 0.0;
    switch (shape) {
    case Sine:
        value = std::sin(2 * PI * phase);
        break;
    case Saw:
        value = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        break;
    case Square:
    case Triangle: {
        value = phase < pulseWidth ? 1.0 : -1.0;
        value += polyBlep(phase, dt);
        value -= polyBlep(std::fmod(phase + 1.0 - pulseWidth, 1.0), dt);
        // At 1 over half a cycle this adds 4 * 0.5 = 2, taking the triangle from -1 to 1.
        if (shape == Triangle) {
            // A leaky integral of the square is a band-limited triangle.
            triangleState = dt * 4.0 * value + (1.0 - dt * 0.05) * triangleState;
            value = triangleState;
        }
        break;
    }
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return value;
}

double Filter::next(double input, double cutoff, double resonance) {
    const double g = std::tan(PI * std::clamp(cutoff, 20.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE);
    // Damping runs from 2 down to 0.04 and never reaches zero.
    const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (mode) {
    case LowPass:
        return v2;
    case BandPass:
        return v1;
    case HighPass:
        return input - k * v1 - v2;
    }
    return v2;
}

double NoiseSource::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits, 0 to 16777215, map to -1 up to just under 1.
    return (state >> 8) * (2.0 / 16777216.0) - 1.0;
}

double adsr(double t, double gate, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        return sustain + (1.0 - sustain) * std::exp(-(at - attack) / std::max(decay, 1e-4));
    };
    if (t < gate) return held(t);
    // Release falls from the level reached at the gate, even mid-attack: attack 0.1 and gate 0.05
    // start it at 0.5.
    return held(gate) * std::exp(-(t - gate) / std::max(release, 1e-4));
}

double noteFrequency(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}
