// Damaged music through the real streaming thread: tracks whose headers are whole but whose
// audio pages are bent, cut or replaced loop what still decodes (or nothing) without hanging,
// the device keeps running beside them, and an effect played afterwards is heard in full.
#include "AudioRecording.h"

using namespace audiotest;

namespace {

constexpr std::size_t headerBytes = 4096; // the identification, comment and setup headers fit in this

struct Damage {
    const char* what;
    void (*apply)(std::vector<uint8_t>& track);
};

const Damage damages[] = {
    {"bent bytes",
     [](std::vector<uint8_t>& t) {
         for (std::size_t i = headerBytes; i < t.size(); i += 97)
             t[i] = static_cast<uint8_t>(~t[i]);
     }},
    {"random pages",
     [](std::vector<uint8_t>& t) {
         std::mt19937 random(3);
         for (std::size_t i = headerBytes; i < t.size(); ++i)
             t[i] = static_cast<uint8_t>(random());
     }},
    {"a hole in the middle",
     [](std::vector<uint8_t>& t) {
         t.erase(t.begin() + static_cast<long>(t.size() / 3), t.begin() + static_cast<long>(t.size() / 2));
     }},
};

} // namespace

class DamagedMusicTest : public AudioTest {};

TEST_F(DamagedMusicTest, DamagedTracksLoopWhatDecodesAndTheMixerCarriesOn) {
    const std::vector<uint8_t> track = encodeOgg(tones(44100, 2, {{2.0, 440}}), 0.4f);
    ASSERT_GT(track.size(), headerBytes * 2);
    const std::string effect = writeSound("blip.wav", encodeWave(tones(22050, 1, {{0.2, 880}}, 0.5)));
    for (const Damage& damage : damages) {
        std::vector<uint8_t> bytes = track;
        damage.apply(bytes);
        const std::string path = writeSound("damaged.ogg", bytes);
        {
            KitSound music;
            if (music.openMusic(path.c_str())) music.startMusic(true);
            sleepMs(600);
        }
        // The device kept running in real time beside the damaged stream.
        EXPECT_GT(recording().seconds(), 0.5) << damage.what;
        {
            KitSound blip;
            ASSERT_TRUE(blip.loadEffect(effect.c_str(), 100, false, 1));
            blip.startEffect();
            sleepMs(300);
        }
        EXPECT_NEAR(recording().peak(), 0.5 * fullScale, 0.05 * fullScale) << damage.what;
    }
}
