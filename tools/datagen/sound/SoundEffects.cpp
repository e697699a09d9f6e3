// The effects, in the manner of the classic arcade sound makers: oscillators, noise, envelopes,
// pitch sweeps and filters, each rendered from a fixed seed and faded at both ends.
#include "Audio.h"
#include "Synth.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

constexpr double PEAK = 0.8;

std::vector<float> render(double seconds, const std::function<double(double t)>& voice) {
    std::vector<float> samples(static_cast<size_t>(seconds * SAMPLE_RATE));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(voice(static_cast<double>(i) / SAMPLE_RATE));
    return samples;
}

std::vector<float> normalShot() {
    Oscillator square(Oscillator::Square);
    Filter tone(Filter::LowPass);
    return render(0.16, [=](double t) mutable {
        const double pitch = 1500 * std::exp(-t * 16) + 220;
        return tone.next(square.next(pitch, 0.3), 5000, 0.2) * std::exp(-t * 14);
    });
}

std::vector<float> powerShot() {
    Oscillator sawA(Oscillator::Saw), sawB(Oscillator::Saw, 0.3), sub(Oscillator::Sine);
    Filter tone(Filter::LowPass);
    NoiseSource noise(31);
    return render(0.26, [=](double t) mutable {
        const double pitch = 900 * std::exp(-t * 11) + 110;
        const double body = sawA.next(pitch) + sawB.next(pitch * 1.012) + 0.8 * sub.next(pitch * 0.5);
        const double hiss = noise.next() * std::exp(-t * 40);
        return tone.next(body + hiss, 800 + 5000 * std::exp(-t * 9), 0.45) * std::exp(-t * 8);
    });
}

std::vector<float> bombThrow() {
    NoiseSource noise(7);
    Filter whoosh(Filter::BandPass);
    Oscillator thump(Oscillator::Sine);
    return render(0.45, [=](double t) mutable {
        const double sweep = 300 + 2500 * t / 0.45;
        const double air = whoosh.next(noise.next(), sweep, 0.7) * std::sin(PI * t / 0.45);
        const double low = thump.next(120 * std::exp(-t * 10) + 40) * std::exp(-t * 18);
        return 1.4 * air + low;
    });
}

std::vector<float> eaterBlip() {
    Oscillator tone(Oscillator::Triangle);
    return render(0.14, [=](double t) mutable {
        const double step = t < 0.06 ? 0 : 1;
        const double pitch = (450 + 5000 * t) * (step ? 1.5 : 1.0);
        return tone.next(pitch) * std::exp(-(t - 0.06 * step) * 30);
    });
}

std::vector<float> levelCleared() {
    // A rising major arpeggio with an echo.
    const double notes[] = {72, 76, 79, 84, 88};
    Oscillator lead(Oscillator::Square), bell(Oscillator::Sine);
    return render(1.1, [=](double t) mutable {
        const int index = std::min(4, static_cast<int>(t / 0.09));
        const double local = t - index * 0.09;
        const double f = noteFrequency(notes[index]);
        const double decay = index == 4 ? 2.5 : 9;
        return (0.5 * lead.next(f, 0.25) + 0.7 * bell.next(f * 2)) * std::exp(-local * decay) *
               std::min(1.0, local * 200);
    });
}

std::vector<float> hitBug() {
    NoiseSource noise(3);
    Oscillator knock(Oscillator::Square);
    Filter crunch(Filter::LowPass);
    return render(0.14, [=](double t) mutable {
        const double body = knock.next(260 * std::exp(-t * 12) + 70, 0.4);
        return crunch.next(0.6 * body + noise.next() * std::exp(-t * 25), 3000 * std::exp(-t * 10) + 200,
                           0.3) *
               std::exp(-t * 16);
    });
}

std::vector<float> explodeBug() {
    NoiseSource noise(19), crackle(20);
    Filter rumble(Filter::LowPass);
    Oscillator boom(Oscillator::Sine);
    return render(0.7, [=](double t) mutable {
        const double cutoff = 200 + 6000 * std::exp(-t * 7);
        double n = rumble.next(noise.next(), cutoff, 0.25);
        const double pop = crackle.next();
        n += (std::abs(pop) > 0.985 ? pop : 0) * std::exp(-t * 6);
        const double low = boom.next(90 * std::exp(-t * 6) + 35) * std::exp(-t * 7);
        return (1.5 * n + low) * std::exp(-t * 4.5);
    });
}

std::vector<float> bonusPickup() {
    // Quick steps upward with a shimmer: the sound of getting something good.
    Oscillator square(Oscillator::Square), sine(Oscillator::Sine);
    return render(0.42, [=](double t) mutable {
        const int step = static_cast<int>(t / 0.05);
        const double f = noteFrequency(76 + step * 3) * (1 + 0.01 * std::sin(t * 2 * PI * 30));
        return (0.45 * square.next(f, 0.5) + 0.5 * sine.next(f * 2)) * std::exp(-t * 5);
    });
}

std::vector<float> tutorialChime() {
    // Two soft bell tones, a fourth apart, made by frequency modulation.
    Oscillator carrierA(Oscillator::Sine), modA(Oscillator::Sine), carrierB(Oscillator::Sine),
        modB(Oscillator::Sine);
    return render(0.9, [=](double t) mutable {
        const double fa = noteFrequency(79), fb = noteFrequency(84);
        const double toneA =
            carrierA.next(fa * (1 + 0.5 * modA.next(fa * 3.5) * std::exp(-t * 8))) * std::exp(-t * 5);
        const double tb = t - 0.18;
        const double toneB = tb < 0
                                 ? 0
                                 : carrierB.next(fb * (1 + 0.5 * modB.next(fb * 3.5) * std::exp(-tb * 8))) *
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
    static const std::map<std::string, std::vector<float> (*)()> EFFECTS = {
        {"shoot1.ogg", normalShot},
        {"shoot3.ogg", powerShot},
        {"bomb.ogg", bombThrow},
        {"blip.ogg", eaterBlip},
        {"levelcleared.ogg", levelCleared},
        {"hitbug.ogg", hitBug},
        {"explodebug.ogg", explodeBug},
        {"bonus.ogg", bonusPickup},
        {"tutorial.ogg", tutorialChime},
        {"optionselected.ogg", menuClick},
    };
    const auto found = EFFECTS.find(name);
    if (found == EFFECTS.end()) return {};
    std::vector<float> samples = found->second();
    finishSound(samples, 0.002, 0.02, PEAK);
    return samples;
}
