// The name field of the high-score entry. It polls the keys every tick instead of reading the
// window's character messages, so its alphabet is its own key table.
#include "gui/GuiEdit.h"

#include "base/PlayerInput.h"
#include "kit/Kit.h"

#include <string>

namespace {
constexpr const char* digitsShifted = ")!@#$%^&*("; // what Shift makes of 0 to 9
constexpr const char* cursor = "|";
constexpr int padLetterCount = static_cast<int>(std::char_traits<char>::length(GuiEdit::PAD_LETTERS));
constexpr int padButtons[] = {Kit::PadDpadUp, Kit::PadDpadDown, Kit::PadA, Kit::PadB, Kit::PadStart};

// The stick's up and down count as the D-pad's.
bool padButtonHeld(const Kit::PadState& pad, int button) {
    if (button == Kit::PadDpadUp && pad.leftY <= -PlayerInput::DEAD_ZONE) return true;
    if (button == Kit::PadDpadDown && pad.leftY >= PlayerInput::DEAD_ZONE) return true;
    return pad.buttons[button];
}
} // namespace

GuiEdit::GuiEdit() : pendingKey(Kit::KeyNone), pendingPadButton(Kit::PadNone) {
    name = "guiedit";
    for (int key = Kit::KeyA; key <= Kit::KeyZ; ++key)
        keyMap[key] = {static_cast<char>('a' + key - Kit::KeyA), static_cast<char>('A' + key - Kit::KeyA)};
    for (int key = Kit::Key0; key <= Kit::Key9; ++key)
        keyMap[key] = {static_cast<char>('0' + key - Kit::Key0), digitsShifted[key - Kit::Key0]};
    keyMap[Kit::KeySpace] = {' ', ' '};
    keyMap[Kit::KeyBackspace] = {0, 0};
    keyMap[Kit::KeyReturn] = {0, 0};
}

bool GuiEdit::update() {
    blinkCounter = (blinkCounter + 1) % blinkPeriod;
    readPad();
    for (const auto& entry : keyMap)
        if (Kit::keyDown(entry.first)) pendingKey = entry.first;
    // A key takes effect on its release, so holding it never repeats it.
    if (pendingKey == Kit::KeyNone || Kit::keyDown(pendingKey)) return true;
    typeKey(pendingKey);
    pendingKey = Kit::KeyNone;
    return true;
}

// Like the keys, a button acts on its release.
void GuiEdit::readPad() {
    const Kit::PadState& pad = PlayerInput::pad();
    if (!pad.connected) {
        pendingPadButton = Kit::PadNone;
        return;
    }
    for (const int button : padButtons)
        if (padButtonHeld(pad, button)) pendingPadButton = button;
    if (pendingPadButton == Kit::PadNone || padButtonHeld(pad, pendingPadButton)) return;
    pressPadButton(pendingPadButton);
    pendingPadButton = Kit::PadNone;
}

void GuiEdit::pressPadButton(int button) {
    if (button == Kit::PadDpadUp) padLetter = (padLetter + padLetterCount - 1) % padLetterCount;
    if (button == Kit::PadDpadDown) padLetter = (padLetter + 1) % padLetterCount;
    if (button == Kit::PadA) text.push_back(PAD_LETTERS[padLetter]);
    if (button == Kit::PadB && !text.empty()) text.pop_back();
    if (button == Kit::PadStart) {
        if (text.empty()) text = DEFAULT_NAME;
        enterPressed = true;
    }
}

void GuiEdit::typeKey(int key) {
    const auto entry = keyMap.find(key);
    if (entry == keyMap.end()) return; // a key the owner took out of the table while it was held
    const auto& [plain, shifted] = entry->second;
    const char typed = Kit::keyDown(Kit::KeyLeftShift) ? shifted : plain;
    if (typed != 0)
        text.push_back(typed);
    else if (key == Kit::KeyReturn)
        enterPressed = true;
    else if (key == Kit::KeyBackspace && !text.empty())
        text.pop_back();
}

void GuiEdit::draw() {
    if (font == nullptr) return;
    // With the pad in use the letter it would type stands in brackets where the cursor blinks.
    const std::string picked = std::string("[") + PAD_LETTERS[padLetter] + "]";
    const std::string shown =
        PlayerInput::padInUse() ? text + picked : (blinkCounter > blinkPeriod / 2 ? text + cursor : text);
    switch (align) {
    case AlignLeft:
        font->drawLeft(shown.c_str(), x, y, 0);
        break;
    case AlignCentre:
        font->drawCentred(shown.c_str(), x - 1, x + 1, y, 0);
        break;
    case AlignRight:
        font->drawRight(shown.c_str(), x, y, 0);
        break;
    default:
        break;
    }
}
