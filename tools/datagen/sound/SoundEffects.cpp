// The effects, in the manner of the classic arcade sound makers: oscillators, noise, envelopes,
// pitch sweeps and filters, each rendered from a fixed seed and faded at both ends.
#include "Audio.h"
#include "Mastering.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

// Each effect's loudest 400 ms by its role: what the player must not miss (explosions, pickups,
// the level's end) above the hits, the shots that play all the time, and the interface.
constexpr double EXPLOSION_LUFS = -12;
constexpr double PICKUP_LUFS = -13;
constexpr double POWER_SHOT_LUFS = -15;
constexpr double HIT_LUFS = -16;
constexpr double SHOT_LUFS = -17;
constexpr double INTERFACE_LUFS = -18;
constexpr double FADE_IN_SECONDS = 0.003;
constexpr double FADE_OUT_SECONDS = 0.02;

std::vector<float> render(double seconds, const std::function<double(double t)>& voice) {
    std::vector<float> samples(static_cast<size_t>(seconds * SAMPLE_RATE));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(voice(static_cast<double>(i) / SAMPLE_RATE));
    return samples;
}

// A short bright laser: a narrow pulse falling fast, no body below 300 Hz.
std::vector<float> normalShot() {
    Oscillator square(Oscillator::Square);
    Filter tone(Filter::LowPass);
    return render(0.15, [=](double t) mutable {
        const double pitch = 2200 * std::exp(-t * 22) + 320;
        return tone.next(square.next(pitch, 0.25), 7000, 0.2) * std::exp(-t * 16);
    });
}

// The stronger gun sounds bigger in every register: a detuned saw chord over a sub an octave
// down, a bite of noise at its start, and a longer tail.
std::vector<float> powerShot() {
    Oscillator sawA(Oscillator::Saw), sawB(Oscillator::Saw, 0.3), sawC(Oscillator::Saw, 0.6),
        sub(Oscillator::Sine);
    Filter tone(Filter::LowPass), bite(Filter::BandPass);
    NoiseSource noise(31);
    return render(0.32, [=](double t) mutable {
        const double pitch = 700 * std::exp(-t * 9) + 150;
        const double chord = sawA.next(pitch) + sawB.next(pitch * 1.007) + 0.7 * sawC.next(pitch * 1.5);
        const double body = tone.next(chord, 900 + 6000 * std::exp(-t * 10), 0.35);
        const double low = 1.2 * sub.next(pitch * 0.5) * std::exp(-t * 5);
        const double hiss = bite.next(noise.next(), 5000, 0.2) * 2.5 * std::exp(-t * 30);
        return (body + low + hiss) * std::exp(-t * 6);
    });
}

// The bomb leaves the ship: a heavy thump, and a whoosh of noise rising through a narrow band.
std::vector<float> bombThrow() {
    NoiseSource noise(7);
    Filter whoosh(Filter::BandPass);
    Oscillator thump(Oscillator::Sine);
    return render(0.45, [=](double t) mutable {
        const double sweep = 250 + 1800 * t / 0.45;
        const double air = whoosh.next(noise.next(), sweep, 0.75) * std::sin(PI * t / 0.45);
        const double low = thump.next(110 * std::exp(-t * 8) + 45) * std::exp(-t * 9);
        return 1.5 * air + 1.1 * low;
    });
}

// A triangle chirp that jumps up a fifth and starts its decay afresh, the new note fading in
// over three milliseconds so the jump does not click.
std::vector<float> eaterBlip() {
    constexpr double jumpAt = 0.06, glide = 0.003;
    Oscillator tone(Oscillator::Triangle);
    return render(0.14, [=](double t) mutable {
        const double second = std::clamp((t - jumpAt) / glide, 0.0, 1.0);
        const double pitch = (450 + 5000 * t) * (1.0 + 0.5 * second);
        const double first = std::exp(-t * 30), again = std::exp(-std::max(0.0, t - jumpAt) * 30);
        return tone.next(pitch) * (first + (again - first) * second);
    });
}

// A brass fanfare low in the register: a rising triad, then the chord held over its root.
std::vector<float> levelCleared() {
    const double notes[] = {55, 59, 62, 67};
    Oscillator brassA(Oscillator::Saw), brassB(Oscillator::Saw, 0.4), root(Oscillator::Triangle);
    Filter tone(Filter::LowPass);
    return render(1.2, [=](double t) mutable {
        const int index = std::min(3, static_cast<int>(t / 0.11));
        const double local = t - index * 0.11;
        const double f = noteFrequency(notes[index]);
        const double decay = index == 3 ? 2.2 : 7;
        const double env = std::exp(-local * decay) * std::min(1.0, local * 150);
        const double brass = tone.next(brassA.next(f) + brassB.next(f * 1.005), 600 + 1800 * env, 0.25);
        return 0.6 * brass * env +
               0.5 * root.next(noteFrequency(43)) * std::min(1.0, t * 20) * std::exp(-t * 1.5);
    });
}

// A knock and a crack: a falling low thud with a short burst of mid-range noise on top.
std::vector<float> hitBug() {
    NoiseSource noise(3);
    Oscillator knock(Oscillator::Sine);
    Filter crack(Filter::BandPass);
    return render(0.12, [=](double t) mutable {
        const double thud = knock.next(190 * std::exp(-t * 25) + 60) * std::exp(-t * 28);
        const double snap = crack.next(noise.next(), 1400, 0.55) * 2.0 * std::exp(-t * 70);
        return thud + snap;
    });
}

// The bug bursts: a long low rumble of noise whose filter closes, a falling boom, and crackle.
std::vector<float> explodeBug() {
    NoiseSource noise(19), crackle(20);
    Filter rumble(Filter::LowPass);
    Oscillator boom(Oscillator::Sine);
    return render(0.8, [=](double t) mutable {
        const double cutoff = 150 + 3500 * std::exp(-t * 9);
        double n = rumble.next(noise.next(), cutoff, 0.3);
        const double pop = crackle.next();
        n += (std::abs(pop) > 0.99 ? 0.5 * pop : 0) * std::exp(-t * 8);
        const double low = boom.next(80 * std::exp(-t * 5) + 32) * std::exp(-t * 3);
        return (1.8 * n + 0.9 * low) * std::exp(-t * 2);
    });
}

// Getting something good: a quick high arpeggio of bell tones with a glitter of fine noise.
std::vector<float> bonusPickup() {
    const double notes[] = {84, 88, 91, 96, 100};
    Oscillator carrier(Oscillator::Sine), modulator(Oscillator::Sine);
    NoiseSource glitter(41);
    Filter air(Filter::HighPass);
    return render(0.45, [=](double t) mutable {
        const int index = std::min(4, static_cast<int>(t / 0.045));
        const double local = t - index * 0.045;
        const double f = noteFrequency(notes[index]);
        const double bell = carrier.next(f * (1 + 0.3 * modulator.next(f * 2) * std::exp(-local * 20)));
        const double sparkle = air.next(glitter.next(), 9000, 0.1) * 0.4 * std::exp(-t * 6);
        return (bell * std::exp(-local * (index == 4 ? 6 : 14)) + sparkle) * std::min(1.0, local * 400);
    });
}

std::vector<float> tutorialChime() {
    // Two soft, nearly pure bell tones a fifth apart, made by a touch of frequency modulation.
    Oscillator carrierA(Oscillator::Sine), modA(Oscillator::Sine), carrierB(Oscillator::Sine),
        modB(Oscillator::Sine);
    return render(0.9, [=](double t) mutable {
        const double fa = noteFrequency(84), fb = noteFrequency(91);
        const double toneA =
            carrierA.next(fa * (1 + 0.15 * modA.next(fa * 2) * std::exp(-t * 10))) * std::exp(-t * 5);
        const double tb = t - 0.18;
        const double toneB = tb < 0
                                 ? 0
                                 : carrierB.next(fb * (1 + 0.15 * modB.next(fb * 2) * std::exp(-tb * 10))) *
                                       std::exp(-tb * 4) * std::min(1.0, tb * 300);
        return toneA + toneB;
    });
}

std::vector<float> menuClick() {
    Oscillator square(Oscillator::Square);
    return render(0.08, [=](double t) mutable {
        const double f = t < 0.03 ? 880 : 1320;
        return square.next(f, 0.5) * std::exp(-t * 30);
    });
}

} // namespace

std::vector<float> soundEffect(const std::string& name) {
    struct Effect {
        std::vector<float> (*make)();
        double lufs;
    };
    static const std::map<std::string, Effect> EFFECTS = {
        {"shoot1.ogg", {normalShot, SHOT_LUFS}},
        {"shoot3.ogg", {powerShot, POWER_SHOT_LUFS}},
        {"bomb.ogg", {bombThrow, EXPLOSION_LUFS}},
        {"blip.ogg", {eaterBlip, HIT_LUFS}},
        {"levelcleared.ogg", {levelCleared, PICKUP_LUFS}},
        {"hitbug.ogg", {hitBug, HIT_LUFS}},
        {"explodebug.ogg", {explodeBug, EXPLOSION_LUFS}},
        {"bonus.ogg", {bonusPickup, PICKUP_LUFS}},
        {"tutorial.ogg", {tutorialChime, INTERFACE_LUFS}},
        {"optionselected.ogg", {menuClick, INTERFACE_LUFS}},
    };
    const auto found = EFFECTS.find(name);
    if (found == EFFECTS.end()) return {};
    std::vector<float> samples = found->second.make();
    masterEffect(samples, found->second.lufs, FADE_IN_SECONDS, FADE_OUT_SECONDS);
    return samples;
}
