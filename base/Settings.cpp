// Reading and writing the settings file. The reader never trusts the file: every value is
// checked, every name looked up, and whatever is wrong keeps its default.
#include "base/Settings.h"

#include "kit/Kit.h"
#include "kit/common/FileBytes.h"
#include "kit/common/Words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using PlayerInput::Bindings;

// With 11 problems, readSettingsFile prints the first 8 and then one line counting 3 more.
constexpr std::size_t problemsShown = 8; // the first ones; a file full of faults is said once more

struct KeyEntry {
    const char* name;
    PlayerInput::Action action;
};
// Both directions go through this table: readSetting looks a line's name up here, and
// formatSettings writes the entries in this order, so a row added here is both read and written.
// The action is used as the index into bindings.keys and must lie within it.
constexpr KeyEntry keyEntries[] = {
    {"key_up", PlayerInput::Up},           {"key_down", PlayerInput::Down}, {"key_left", PlayerInput::Left},
    {"key_right", PlayerInput::Right},     {"key_fire", PlayerInput::Fire}, {"key_bomb", PlayerInput::Bomb},
    {"key_options", PlayerInput::Options},
};

struct PadEntry {
    const char* name;
    PlayerInput::PadAction action;
};
constexpr PadEntry padEntries[] = {
    {"pad_fire", PlayerInput::PadFire},
    {"pad_bomb", PlayerInput::PadBomb},
    {"pad_options", PlayerInput::PadOptions},
    {"pad_press", PlayerInput::PadPress},
};

constexpr const char* mouseLeftName = "MouseLeft";
constexpr const char* mouseRightName = "MouseRight";

// Strips the carriage return too, since std::getline splits at the newline alone and a file with
// CRLF line ends leaves one on each line. In " yes\r" the first character kept is at 1 and the
// last at 3, so 3 characters from 1 are returned.
std::string trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// Mouse buttons and keyboard keys share one range of int codes in a key binding. The kit is asked
// about keys only, so the two mouse names are tried before it.
int controlNamed(const std::string& word) {
    if (sameWord(word, mouseLeftName)) return PlayerInput::MOUSE_LEFT;
    if (sameWord(word, mouseRightName)) return PlayerInput::MOUSE_RIGHT;
    return Kit::keyNamed(word);
}

std::string controlName(int control) {
    if (control == PlayerInput::MOUSE_LEFT) return mouseLeftName;
    if (control == PlayerInput::MOUSE_RIGHT) return mouseRightName;
    return Kit::keyName(control);
}

// Every name must be known: one that is not keeps the whole setting at its default.
bool readNames(const std::string& value, int (*lookUp)(const std::string&), int unknown,
               std::vector<int>& out, std::string& problem) {
    // Names are gathered apart from out, so a bad third name after two good ones leaves the
    // binding as it was rather than half replaced.
    std::vector<int> found;
    for (const std::string& word : splitWords(value)) {
        const int index = lookUp(word);
        if (index == unknown) {
            problem = "unknown name '" + word + "'";
            return false;
        }
        found.push_back(index);
    }
    // A line such as "key_fire =" passes through the loop without a word. Refusing it keeps an
    // empty value from leaving the action with no control.
    if (found.empty()) {
        problem = "no name given";
        return false;
    }
    out = found;
    return true;
}

bool readVolume(const std::string& value, float& out, std::string& problem) {
    float volume = 0.0f;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, volume);
    // from_chars reads a leading number and stops, so "0.5x" is caught by ptr falling short of the
    // end, and an empty value by ec. It also accepts "inf" and "nan", which the finite check turns
    // away; a NaN would otherwise pass through clamp unchanged.
    if (ec != std::errc() || ptr != end || !std::isfinite(volume)) {
        problem = "a volume is a number from 0 to 1";
        return false;
    }
    // A finite number outside the range counts as usable and reports no problem: 1.5 becomes 1 and
    // -0.2 becomes 0.
    out = std::clamp(volume, 0.0f, 1.0f);
    return true;
}

bool readYesNo(const std::string& value, bool& out, std::string& problem) {
    // The match is exact, so "Yes" and "1" are refused and out stays untouched.
    if (value == "yes" || value == "no") {
        out = value == "yes";
        return true;
    }
    problem = "full_screen is yes or no";
    return false;
}

bool readSetting(const std::string& name, const std::string& value, Settings& settings,
                 std::string& problem) {
    if (name == "music_volume") return readVolume(value, settings.musicVolume, problem);
    if (name == "sound_volume") return readVolume(value, settings.effectsVolume, problem);
    if (name == "full_screen") return readYesNo(value, settings.fullScreen, problem);
    for (const KeyEntry& entry : keyEntries)
        if (name == entry.name)
            return readNames(value, controlNamed, Kit::KeyNone, settings.bindings.keys[entry.action],
                             problem);
    for (const PadEntry& entry : padEntries)
        if (name == entry.name)
            return readNames(value, Kit::padButtonNamed, Kit::PadNone, settings.bindings.pad[entry.action],
                             problem);
    problem = "unknown setting";
    return false;
}

// Bytes a text file holds: printable ones, tabs and line ends, and anything of UTF-8.
bool looksLikeText(const std::vector<uint8_t>& bytes) {
    // The test is on single bytes: one NUL or escape byte rejects the whole file, whereas 0x80 and
    // above, which make up the longer UTF-8 sequences, pass. An empty vector passes too.
    return std::none_of(bytes.begin(), bytes.end(),
                        [](uint8_t b) { return b < 0x20 && b != '\t' && b != '\n' && b != '\r'; });
}

std::string volumeText(float volume) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
    return text;
}

} // namespace

Settings parseSettings(const std::string& text, std::vector<std::string>& problems) {
    Settings settings;
    std::istringstream in(text);
    std::string line;
    // The count goes up for blank and comment lines as well, so a reported number matches the line
    // an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // The comment is cut before the trimming, so "full_screen = no # window" leaves
        // "full_screen = no", and a line holding just a comment becomes empty.
        const std::string body = trimmed(line.substr(0, line.find('#')));
        if (body.empty()) continue;
        // Only the first '=' splits the line. A second one stays in the value, where "0.5 = 1"
        // then fails as a volume.
        const std::size_t equals = body.find('=');
        std::string problem = "not a 'name = value' line";
        if (equals != std::string::npos &&
            readSetting(trimmed(body.substr(0, equals)), trimmed(body.substr(equals + 1)), settings, problem))
            continue;
        problems.push_back("line " + std::to_string(number) + ": " + problem + ", the default kept");
    }
    return settings;
}

std::string formatSettings(const Settings& settings) {
    std::ostringstream out;
    out << "# Vortane's settings, read at start and written when the options screen is left.\n"
           "# Volumes go from 0 to 1; full_screen is yes or no.\n"
        << "music_volume = " << volumeText(settings.musicVolume) << "\n"
        << "sound_volume = " << volumeText(settings.effectsVolume) << "\n"
        << "full_screen = " << (settings.fullScreen ? "yes" : "no") << "\n\n"
        << "# Keys, one or more each: A-Z, 0-9, Left, Up, Down, Right, Space, LShift, Return,\n"
           "# Backspace, Escape, MouseLeft, MouseRight.\n";
    for (const KeyEntry& entry : keyEntries) {
        out << entry.name << " =";
        for (const int control : settings.bindings.keys[entry.action])
            out << " " << controlName(control);
        out << "\n";
    }
    out << "\n# Pad buttons, by the controller names: a b x y back start leftshoulder rightshoulder\n"
           "# dpup dpdown dpleft dpright. The sticks move and aim, the triggers fire and bomb.\n";
    for (const PadEntry& entry : padEntries) {
        out << entry.name << " =";
        for (const int button : settings.bindings.pad[entry.action])
            out << " " << Kit::padButtonName(button);
        out << "\n";
    }
    return out.str();
}

Settings readSettingsFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    // The order matters: an empty path never reaches the reader, and the bytes are examined only
    // after a successful read.
    if (path.empty() || !readFileBytes(path.c_str(), SETTINGS_FILE_LIMIT, bytes) || !looksLikeText(bytes)) {
        std::fprintf(stderr,
                     "vortane: no usable settings file %s (missing, unreadable or not text), playing with "
                     "the defaults\n",
                     path.c_str());
        return Settings{};
    }
    std::vector<std::string> problems;
    const Settings settings = parseSettings(std::string(bytes.begin(), bytes.end()), problems);
    for (std::size_t i = 0; i < problems.size() && i < problemsShown; ++i)
        std::fprintf(stderr, "vortane: %s %s\n", path.c_str(), problems[i].c_str());
    if (problems.size() > problemsShown)
        std::fprintf(stderr, "vortane: %s: %zu more problems\n", path.c_str(),
                     problems.size() - problemsShown);
    return settings;
}

bool writeSettingsFile(const std::string& path, const Settings& settings, std::string& failure) {
    const std::string text = formatSettings(settings);
    return Kit::writeFileDurably(path, text.data(), text.size(), failure);
}
