// Sound effects by file name, cached for the whole run, and the one looping music track, with
// the two volume settings the options screen changes.
#pragma once

#include <map>
#include <memory>
#include <string>

class KitSound;

namespace SoundManager {

extern std::string soundFolder;      // put before every sound file name
extern std::string currentMusicName; // the name (without soundFolder) of the track last started
extern float effectsVolume;          // 0..1
extern float musicVolume;            // 0..1

// One entry per effect ever played, by soundFolder + name; a failed load stays, silent.
extern std::map<std::string, std::unique_ptr<KitSound>> effectCache;
extern KitSound* currentMusic;

// Plays soundFolder + name once at effectsVolume, loading it on its first use.
void playSound(const std::string& name);
// Replaces the track by soundFolder + name, looping at musicVolume; the playing one restarts.
void playMusic(const std::string& name);
// Clamped to 0..1 (not a number gives 0). Effects already sounding keep their level.
void setEffectsVolume(float volume);
// Clamped the same way and applied to the playing track at once.
void setMusicVolume(float volume);

// Frees every cached effect and the track (they stop), and the audio device with them.
void releaseAll();

} // namespace SoundManager
