// The player's settings file: the two volumes, full screen and the controls' bindings, as plain
// text a person can edit ("name = value" lines, '#' comments).
#pragma once

#include "base/PlayerInput.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr float DEFAULT_MUSIC_VOLUME = 0.75f;
constexpr float DEFAULT_EFFECTS_VOLUME = 1.0f;
// A larger file is no settings file a person wrote.
constexpr std::size_t SETTINGS_FILE_LIMIT = 16384;

struct Settings {
    float musicVolume = DEFAULT_MUSIC_VOLUME;     // 0..1
    float effectsVolume = DEFAULT_EFFECTS_VOLUME; // 0..1
    bool fullScreen = true;
    PlayerInput::Bindings bindings = PlayerInput::defaultBindings();
};

// The text read over the defaults. A line that cannot be used keeps its setting's default and
// adds one line to problems; volumes out of range are clamped.
Settings parseSettings(const std::string& text, std::vector<std::string>& problems);
// The file as the game writes it, comments included; parseSettings reads it back unchanged.
std::string formatSettings(const Settings& settings);

// The settings at path, each problem reported on standard error. A missing, unreadable or
// hostile file (too large, or holding bytes no text file has) gives the defaults and one line.
Settings readSettingsFile(const std::string& path);
// Replaces the file durably (a crash leaves the old one or the new one); false when it failed,
// with the reason in failure.
bool writeSettingsFile(const std::string& path, const Settings& settings, std::string& failure);
