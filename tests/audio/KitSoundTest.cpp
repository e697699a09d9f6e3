// The SDL kit's sound object heard through SDL's disk driver: levels and their clamping,
// restarting rather than overlapping, copies started together merging, stopping on delete, bad
// files and missing devices.
#include "AudioRecording.h"

using namespace audiotest;

namespace {

constexpr double toneAmplitude = 0.5;
const int tonePeak = static_cast<int>(toneAmplitude * fullScale);
// Two plateaus add up to a level still under the mixer's limiter.
constexpr double plateauAmplitude = 0.4;
const int plateauPeak = static_cast<int>(plateauAmplitude * fullScale);

class KitSoundTest : public AudioTest {
  protected:
    // A 0.3 s tone as a mono 22050 Hz wave file, so it is converted on its way to the device.
    std::string writeTone(double seconds = 0.3) {
        return writeSound("tone.wav", encodeWave(tones(22050, 1, {{seconds, 441}}, toneAmplitude)));
    }
    // A steady level instead of a tone: two copies of it always add up, whenever the second
    // one starts (two sines could cancel), and at the device's rate nothing rings at its edges.
    std::string writePlateau(double seconds = 0.3) {
        return writeSound("plateau.wav",
                          encodeWave(tones(44100, 1, {{seconds, 0}}, plateauAmplitude, M_PI / 2)));
    }
    // The plateau started twice, 100 ms apart, from an effect of the given copies; returns the
    // seconds that really passed between the two starts.
    double startPlateauTwice(int copies) {
        const std::string path = writePlateau();
        KitSound sound;
        EXPECT_TRUE(sound.loadEffect(path.c_str(), 100, false, copies));
        sound.startEffect();
        const Stopwatch sinceFirst;
        sleepMs(100);
        sound.startEffect();
        const double between = sinceFirst.seconds();
        sleepMs(500);
        return between;
    }
};

} // namespace

TEST_F(KitSoundTest, LevelsFollowTheDecibelCurveAndAreClamped) {
    const std::string path = writeTone();
    const struct {
        int level;
        double gain;
    } cases[] = {{100, 1.0}, {150, 1.0}, {75, 0.3162}, {50, 0.1}, {1, 0.01047}, {0, 0.0}, {-5, 0.0}};
    for (const auto& c : cases) {
        {
            KitSound sound;
            ASSERT_TRUE(sound.loadEffect(path.c_str(), 100, false, 1));
            sound.setLevel(c.level);
            sound.startEffect();
            sleepMs(400);
        }
        const Recording heard = recording();
        ASSERT_GT(heard.seconds(), 0.3) << c.level;
        const double expected = tonePeak * c.gain;
        EXPECT_NEAR(heard.peak(), expected, expected * 0.03 + 2) << c.level;
    }
}

TEST_F(KitSoundTest, ASoundingEffectRestartsInsteadOfOverlapping) {
    const double between = startPlateauTwice(1);
    const Recording heard = recording();
    // Two overlapping copies would add up to twice the level. Heard for the effect's 0.3 s
    // plus the time between the starts (the output may lag the clock a little under load).
    EXPECT_NEAR(heard.peak(), plateauPeak, 2);
    EXPECT_GT(heard.loudSpan(), 0.33);
    EXPECT_LT(heard.loudSpan(), 0.3 + between + 0.03);
}

TEST_F(KitSoundTest, CopiesPlayInTurnAndOverlap) {
    const double between = startPlateauTwice(2);
    const Recording heard = recording();
    EXPECT_GT(heard.peak(), plateauPeak * 1.9);
    EXPECT_GT(heard.loudSpan(), 0.33);
    EXPECT_LT(heard.loudSpan(), 0.3 + between + 0.03);
}

TEST_F(KitSoundTest, CopiesStartedTogetherSoundAsOne) {
    const std::string path = writePlateau();
    {
        KitSound sound;
        ASSERT_TRUE(sound.loadEffect(path.c_str(), 100, false, 3));
        for (int i = 0; i < 3; ++i)
            sound.startEffect();
        sleepMs(400);
    }
    // Three in phase would add up to the limiter's ceiling.
    EXPECT_NEAR(recording().peak(), plateauPeak, 2);
}

TEST_F(KitSoundTest, DeletingASoundStopsItAtOnce) {
    const std::string path = writePlateau(2.0);
    double played = 0;
    {
        KitSound sound;
        ASSERT_TRUE(sound.loadEffect(path.c_str(), 100, false, 1));
        sound.startEffect();
        const Stopwatch sinceStart;
        sleepMs(200);
        played = sinceStart.seconds();
    }
    sleepMs(300);
    const Recording heard = recording();
    EXPECT_GT(heard.seconds(), 0.45);
    EXPECT_GT(heard.loudSpan(), 0.1);
    EXPECT_LT(heard.loudSpan(), played + 0.03); // of a 2 s effect
}

TEST_F(KitSoundTest, BadFilesLoadAsSilence) {
    const std::vector<uint8_t> ogg = encodeOgg(tones(44100, 1, {{0.5, 440}}), 0.4f);
    std::vector<uint8_t> wave = encodeWave(tones(22050, 1, {{0.5, 440}}));
    wave[22] = 0; // zero channels
    std::vector<uint8_t> noise(3000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 7919 % 251);
    const std::string paths[] = {
        writeSound("zero-channels.wav", wave),
        writeSound("header-only.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 40)),
        writeSound("noise.ogg", noise),
        writeSound("noise.wav", noise),
        writeSound("ogg-named-as-wave", ogg),
        (directory / "missing.wav").string(),
    };
    for (const std::string& path : paths) {
        KitSound sound;
        EXPECT_FALSE(sound.loadEffect(path.c_str(), 100, false, 1)) << path;
        sound.startEffect();
    }
    sleepMs(100);
    EXPECT_EQ(recording().peak(), 0);
}

TEST_F(KitSoundTest, MusicThatIsNotOggSaysSoAndFails) {
    const std::string wave = writeTone();
    useDriver("dummy"); // the disk driver has words of its own for standard error
    KitSound music;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(music.openMusic(wave.c_str()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error could not detect ogg file\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(music.openMusic((directory / "missing.ogg").c_str()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    music.startMusic(true);
}

TEST_F(KitSoundTest, ATruncatedTrackLoopsWhatItHasWithoutHanging) {
    // Cut a third before its end: the headers are whole, the last second of sound is gone.
    const std::vector<uint8_t> ogg = encodeOgg(tones(44100, 2, {{3.0, 440}}), 0.4f);
    const std::string path =
        writeSound("cut.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + long(ogg.size() * 2 / 3)));
    {
        KitSound music;
        ASSERT_TRUE(music.openMusic(path.c_str()));
        music.startMusic(true);
        sleepMs(700);
    }
    const Recording heard = recording();
    EXPECT_GT(heard.peak(), tonePeak / 2);
}

TEST_F(KitSoundTest, WithoutADeviceEverythingIsASilentNoOp) {
    const std::string effect = writeTone();
    const std::string track = writeSound("track.ogg", encodeOgg(tones(44100, 2, {{0.5, 440}}), 0.4f));
    useDriver("no-such-audio-driver");
    KitSound sound, music;
    EXPECT_FALSE(sound.loadEffect(effect.c_str(), 100, false, 1));
    sound.setLevel(50);
    sound.startEffect();
    EXPECT_FALSE(music.openMusic(track.c_str()));
    music.startMusic(true);
    KitSound::DeviceInfo info{};
    EXPECT_FALSE(KitSound::deviceInfo(info));
}

TEST_F(KitSoundTest, TheDummyDriverPlaysNothingButWorks) {
    const std::string effect = writeTone();
    const std::string track = writeSound("track.ogg", encodeOgg(tones(44100, 2, {{0.5, 440}}), 0.4f));
    useDriver("dummy");
    KitSound sound, music;
    EXPECT_TRUE(sound.loadEffect(effect.c_str(), 100, false, 1));
    sound.startEffect();
    EXPECT_TRUE(music.openMusic(track.c_str()));
    music.startMusic(true);
    sleepMs(100);
    KitSound::DeviceInfo info{};
    ASSERT_TRUE(KitSound::deviceInfo(info));
    EXPECT_EQ(info.channels, 2);
    EXPECT_LE(info.bufferFrames, 1024);
}

TEST_F(KitSoundTest, TheGamesOwnSoundsAllLoad) {
    const std::filesystem::path sfx = std::filesystem::path(VORTANE_STAGE_DIR) / "data" / "sfx";
    if (!std::filesystem::exists(sfx / "shoot1.ogg")) GTEST_SKIP() << "no generated data in " << sfx;
    useDriver("dummy");
    for (const char* name :
         {"shoot1.ogg", "shoot3.ogg", "bomb.ogg", "blip.ogg", "levelcleared.ogg", "hitbug.ogg",
          "explodebug.ogg", "bonus.ogg", "tutorial.ogg", "optionselected.ogg"}) {
        KitSound effect;
        EXPECT_TRUE(effect.loadEffect((sfx / name).c_str(), 100, false, 1)) << name;
    }
    for (const char* name : {"fired-up-complete.ogg", "race-car-complete.ogg", "fullthrottle-complete.ogg"}) {
        KitSound music;
        EXPECT_TRUE(music.openMusic((sfx / name).c_str())) << name;
    }
}
