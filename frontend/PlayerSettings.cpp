// The settings as last read or written, and where they live.
#include "frontend/PlayerSettings.h"

#include "audio/SoundManager.h"
#include "base/Globals.h"
#include "base/Settings.h"

#include <cstdio>

namespace {

// Keeps one process-wide copy of the settings with their path, as the baseline that later changes
// are measured against. Loading fills it and pushes the values into sound and controls; keeping
// compares the live volumes with it and writes only a difference. Load first: while the path is
// empty, nothing is saved.
struct Kept {
    std::string path;
    Settings settings;
};

Kept& kept() {
    static Kept instance;
    return instance;
}

bool sameValues(const Settings& a, const Settings& b) {
    return a.musicVolume == b.musicVolume && a.effectsVolume == b.effectsVolume &&
           a.fullScreen == b.fullScreen;
}

} // namespace

bool loadPlayerSettings(const std::string& path) {
    Kept& k = kept();
    k.path = path;
    k.settings = path.empty() ? Settings{} : readSettingsFile(path);
    SoundManager::setMusicVolume(k.settings.musicVolume);
    SoundManager::setEffectsVolume(k.settings.effectsVolume);
    PlayerInput::setBindings(k.settings.bindings);
    return k.settings.fullScreen;
}

void keepPlayerSettings(bool fullScreenPicked) {
    Kept& k = kept();
    // Starting from the kept copy carries the bindings, and a full-screen choice not picked here,
    // unchanged into the file.
    Settings now = k.settings;
    now.musicVolume = SoundManager::musicVolume;
    now.effectsVolume = SoundManager::effectsVolume;
    if (fullScreenPicked) now.fullScreen = fullScreen;
    if (k.path.empty() || sameValues(now, k.settings)) return;
    std::string failure;
    if (!writeSettingsFile(k.path, now, failure))
        std::fprintf(stderr, "vortane: cannot save the settings in %s: %s\n", k.path.c_str(),
                     failure.c_str());
    k.settings = now;
}
