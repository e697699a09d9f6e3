// The sound manager over the headless kit: volume clamping, the effect cache that keeps failed
// loads, the effects it starts and the music track it replaces.
#include "audio/SoundManager.h"
#include "kit/KitSound.h"
#include "kit/common/KitPaths.h"
#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Drives the static SoundManager and checks both its own fields and the effect names the headless
// kit logs. Volumes, effect cache and current track are static and outlive a test, so teardown
// releases the sounds and puts the volumes back to 1.0 and 0.75. The base directory is one
// expected not to exist, which makes the loads fail without sound files.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KitPaths::setBaseDirectory("/nonexistent-vortane-data");
        // Throws away starts logged by earlier tests, since the exact comparisons below must see
        // only their own.
        HeadlessKit::takeSoundLog();
    }
    void TearDown() override {
        SoundManager::releaseAll();
        SoundManager::setEffectsVolume(1.0f);
        SoundManager::setMusicVolume(0.75f);
    }
};

} // namespace

TEST_F(SoundManagerTest, VolumesAreClampedAndNotANumberIsSilence) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        // NaN has its own row because it compares false with both limits, so a plain clamp can let
        // it through.
        float given, stored;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {nan, 0.0f}, {inf, 1.0f}, {-inf, 0.0f}, {0.3f, 0.3f}};
    for (const auto& c : cases) {
        SoundManager::setEffectsVolume(c.given);
        SoundManager::setMusicVolume(c.given);
        EXPECT_EQ(SoundManager::effectsVolume, c.stored) << c.given;
        EXPECT_EQ(SoundManager::musicVolume, c.stored) << c.given;
    }
}

TEST_F(SoundManagerTest, AMissingEffectStaysCachedAndIsStillStartedEveryTime) {
    SoundManager::playSound("shoot1.ogg");
    SoundManager::playSound("shoot1.ogg");
    SoundManager::playSound("beep");
    EXPECT_EQ(HeadlessKit::takeSoundLog(), (std::vector<std::string>{"shoot1.ogg", "shoot1.ogg", "beep"}));
    // Three starts but two entries: the repeated name found its first one. Keys carry the folder
    // prefix, while the log has the bare name.
    ASSERT_EQ(SoundManager::effectCache.size(), 2u);
    EXPECT_EQ(SoundManager::effectCache.count("data\\sfx\\shoot1.ogg"), 1u);
    EXPECT_EQ(SoundManager::effectCache.count("data\\sfx\\beep"), 1u);
}

TEST_F(SoundManagerTest, EachPlayMusicReplacesTheTrackAndNamesIt) {
    SoundManager::playMusic("fired-up-complete.ogg");
    const KitSound* first = SoundManager::currentMusic;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SoundManager::currentMusicName, "fired-up-complete.ogg");
    SoundManager::playMusic("race-car-complete.ogg");
    EXPECT_EQ(SoundManager::currentMusicName, "race-car-complete.ogg");
    EXPECT_TRUE(HeadlessKit::takeSoundLog().empty());
    // Teardown calls this again, so a second release with nothing left must work.
    SoundManager::releaseAll();
    EXPECT_EQ(SoundManager::currentMusic, nullptr);
    EXPECT_TRUE(SoundManager::effectCache.empty());
}
