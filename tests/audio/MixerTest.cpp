// The mixer's limiter heard through SDL's disk driver: crowds of effects stay under full scale
// without a clipped sample, and a sound under the ceiling comes out exactly as it went in.
#include "AudioRecording.h"

#include "kit/sdl/SdlLimiter.h"

#include <memory>

using namespace audiotest;

namespace {

constexpr int deviceRate = 44100;

class MixerTest : public AudioTest {
  protected:
    // Every sample that reached full scale (and so was cut there).
    static int clippedSamples(const Recording& heard) {
        return static_cast<int>(std::count_if(heard.samples.begin(), heard.samples.end(),
                                              [](int16_t s) { return s >= 32767 || s <= -32767; }));
    }
    // Noise over a falling rumble, close to full scale at its start: the loudest kind of effect.
    std::string writeExplosion() {
        DecodedSound sound{deviceRate, 1, {}};
        std::mt19937 random(5);
        std::uniform_real_distribution<double> noise(-1, 1);
        for (int i = 0; i < deviceRate * 7 / 10; ++i) {
            const double t = double(i) / deviceRate;
            const double value = (0.5 * noise(random) + 0.4 * std::sin(2 * M_PI * 60 * t)) * std::exp(-t * 3);
            sound.samples.push_back(static_cast<int16_t>(std::lround(value * fullScale)));
        }
        return writeSound("explosion.wav", encodeWave(sound));
    }
};

TEST_F(MixerTest, NineDifferentEffectsStartedTogetherStayUnderFullScale) {
    {
        std::vector<std::unique_ptr<KitSound>> effects;
        for (int k = 0; k < 9; ++k) {
            const std::string path =
                writeSound("effect" + std::to_string(k) + ".wav",
                           encodeWave(tones(deviceRate, 1, {{0.3, 150.0 + 110 * k}}, 0.9)));
            effects.push_back(std::make_unique<KitSound>());
            ASSERT_TRUE(effects.back()->loadEffect(path.c_str(), 100, false, 1));
        }
        for (auto& effect : effects)
            effect->startEffect();
        sleepMs(500);
    }
    const Recording heard = recording();
    EXPECT_LE(heard.peak(), SdlLimiter::CEILING + 1);
    EXPECT_GT(heard.peak(), SdlLimiter::CEILING * 0.9); // limited, not merely quiet
    EXPECT_EQ(clippedSamples(heard), 0);
}

TEST_F(MixerTest, NineExplosionsFurtherApartThanTheMergeWindowStayUnderFullScale) {
    const std::string path = writeExplosion();
    {
        KitSound explosion;
        ASSERT_TRUE(explosion.loadEffect(path.c_str(), 100, false, KitSound::maxCopies));
        for (int i = 0; i < KitSound::maxCopies; ++i) {
            explosion.startEffect();
            sleepMs(25);
        }
        sleepMs(800);
    }
    const Recording heard = recording();
    // All nine sounded: the last one ends at least 0.2 s after the first one would have.
    EXPECT_GT(heard.loudSpan(), 0.7 + 0.15);
    EXPECT_LE(heard.peak(), SdlLimiter::CEILING + 1);
    EXPECT_GT(heard.peak(), SdlLimiter::CEILING * 0.9);
    EXPECT_EQ(clippedSamples(heard), 0);
}

TEST_F(MixerTest, AnEffectUnderTheCeilingComesOutUnchanged) {
    // Stereo noise peaking just under the ceiling, in the device's own format so that nothing
    // converts it on the way.
    DecodedSound sound{deviceRate, 2, {}};
    std::mt19937 random(9);
    std::uniform_int_distribution<int> noise(-int(SdlLimiter::CEILING) + 10, int(SdlLimiter::CEILING) - 10);
    for (int i = 0; i < deviceRate / 4 * 2; ++i)
        sound.samples.push_back(static_cast<int16_t>(noise(random)));
    sound.samples[0] = 12345; // where the recording starts to hear it
    const std::string path = writeSound("noise.wav", encodeWave(sound));
    {
        KitSound effect;
        ASSERT_TRUE(effect.loadEffect(path.c_str(), 100, false, 1));
        effect.startEffect();
        sleepMs(400);
    }
    const Recording heard = recording();
    ASSERT_EQ(heard.rate, deviceRate);
    std::size_t start = 0;
    while (start < heard.samples.size() && heard.samples[start] == 0)
        ++start;
    ASSERT_GE(heard.samples.size(), start + sound.samples.size());
    int differing = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        differing += heard.samples[start + i] != sound.samples[i];
    EXPECT_EQ(differing, 0);
}

} // namespace
