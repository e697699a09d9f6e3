// The synthesiser's building blocks: band-limited oscillators, envelopes and a resonant filter.
#pragma once

#include <cstdint>
#include <vector>

constexpr double PI = 3.141592653589793;

// Phase accumulating oscillator; polyBLEP keeps the saw and square free of aliasing whine.
class Oscillator {
  public:
    enum Shape { Sine, Saw, Square, Triangle };
    explicit Oscillator(Shape shape, double phase = 0.0) : shape(shape), phase(phase) {}
    // frequency in Hz; pulseWidth only for the square.
    double next(double frequency, double pulseWidth = 0.5);

  private:
    Shape shape;
    double phase;
    // The triangle starts at its trough, so its ramps swing evenly about zero.
    double triangleState = -1.0;
};

// A state-variable filter (trapezoidal), stable at any cutoff below Nyquist.
class Filter {
  public:
    enum Mode { LowPass, BandPass, HighPass };
    explicit Filter(Mode mode) : mode(mode) {}
    double next(double input, double cutoff, double resonance);

  private:
    Mode mode;
    double ic1 = 0.0;
    double ic2 = 0.0;
};

// White noise from a fixed seed.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state(seed | 1u) {}
    double next();

  private:
    uint32_t state;
};

// Attack, decay to sustain, release after the gate closes; times in seconds.
double adsr(double t, double gate, double attack, double decay, double sustain, double release);
double noteFrequency(double midiNote);
