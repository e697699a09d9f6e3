// The names of keys and pad buttons a person writes in the settings file. The pad's names are
// the controller layer's own, so a mapping written for other programs reads the same here.
#include "kit/Kit.h"
#include "kit/common/Words.h"

#include <string>

namespace {

struct Named {
    const char* name;
    int index;
};

constexpr Named namedKeys[] = {
    {"Left", Kit::KeyLeft},     {"Up", Kit::KeyUp},
    {"Down", Kit::KeyDown},     {"Right", Kit::KeyRight},
    {"Space", Kit::KeySpace},   {"LShift", Kit::KeyLeftShift},
    {"Return", Kit::KeyReturn}, {"Backspace", Kit::KeyBackspace},
    {"Escape", Kit::KeyEscape},
};

// A button's number is its position in this table, so moving an entry changes which button a
// written name selects. The size is fixed by PAD_BUTTON_COUNT: an entry too few would still
// compile and leave a null pointer at the end.
constexpr const char* padNames[Kit::PAD_BUTTON_COUNT] = {
    "a",    "b",      "x",      "y",       "back", "start", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright",
};

// Indexed by the distance from KeyA, which relies on the key numbers running from KeyA to KeyZ
// without gaps and in this order; the digits below rely on the same from Key0.
constexpr const char* letterNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                       "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr const char* digitNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

} // namespace

// Letters are tried first, then digits, then the named keys, and a name found in none of them
// gives KeyNone.
int Kit::keyNamed(const std::string& name) {
    for (int key = Kit::KeyA; key <= Kit::KeyZ; ++key)
        if (sameWord(name, letterNames[key - Kit::KeyA])) return key;
    for (int key = Kit::Key0; key <= Kit::Key9; ++key)
        if (sameWord(name, digitNames[key - Kit::Key0])) return key;
    for (const Named& entry : namedKeys)
        if (sameWord(name, entry.name)) return entry.index;
    return Kit::KeyNone;
}

// The way back from keyNamed: KeyA + 2 gives "C". A key without a name gives "", not null, so the
// result can go straight into a string.
const char* Kit::keyName(int key) {
    if (key >= Kit::KeyA && key <= Kit::KeyZ) return letterNames[key - Kit::KeyA];
    if (key >= Kit::Key0 && key <= Kit::Key9) return digitNames[key - Kit::Key0];
    for (const Named& entry : namedKeys)
        if (entry.index == key) return entry.name;
    return "";
}

int Kit::padButtonNamed(const std::string& name) {
    for (int button = 0; button < Kit::PAD_BUTTON_COUNT; ++button)
        if (sameWord(name, padNames[button])) return button;
    return Kit::PadNone;
}

const char* Kit::padButtonName(int button) {
    return button >= 0 && button < Kit::PAD_BUTTON_COUNT ? padNames[button] : "";
}
