// The effect cache, the music track and the volumes. Every file name goes through
// Kit::dataPath, so the game's '\' separators work on every platform.
#include "audio/SoundManager.h"

#include "base/Settings.h"
#include "kit/Kit.h"
#include "kit/KitSound.h"

namespace SoundManager {

std::string soundFolder = "data\\sfx\\";
std::string currentMusicName;
float effectsVolume = DEFAULT_EFFECTS_VOLUME;
float musicVolume = DEFAULT_MUSIC_VOLUME;
std::map<std::string, std::unique_ptr<KitSound>> effectCache;
KitSound* currentMusic = nullptr;

namespace {

constexpr int effectLevel = 100;
constexpr int effectCopies = 1;

// The kit takes whole percentages: truncated toward zero, so 0.75 gives 75.
int percentOf(float volume) {
    return static_cast<int>(volume * 100.0f);
}

float clampVolume(float volume) {
    if (!(volume >= 0.0f)) return 0.0f; // below 0 or not a number
    return volume > 1.0f ? 1.0f : volume;
}

} // namespace

void playSound(const std::string& name) {
    const std::string key = soundFolder + name;
    auto found = effectCache.find(key);
    if (found == effectCache.end()) {
        found = effectCache.emplace(key, std::make_unique<KitSound>()).first;
        // A sound that fails to load stays cached and silent, never tried again.
        found->second->loadEffect(Kit::dataPath(key.c_str()), effectLevel, false, effectCopies);
    }
    found->second->setLevel(percentOf(effectsVolume));
    found->second->startEffect();
}

void playMusic(const std::string& name) {
    const std::string path = soundFolder + name;
    delete currentMusic;
    currentMusic = new KitSound();
    currentMusic->openMusic(Kit::dataPath(path.c_str()));
    currentMusic->setLevel(percentOf(musicVolume));
    currentMusic->startMusic(true);
    currentMusicName = name;
}

void setEffectsVolume(float volume) {
    effectsVolume = clampVolume(volume);
}

void setMusicVolume(float volume) {
    musicVolume = clampVolume(volume);
    if (currentMusic != nullptr) currentMusic->setLevel(percentOf(musicVolume));
}

void releaseAll() {
    delete currentMusic;
    currentMusic = nullptr;
    effectCache.clear();
    KitSound::closeDevice();
}

} // namespace SoundManager
