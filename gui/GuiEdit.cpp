// The name field of the high-score entry. It polls the keys every tick instead of reading the
// window's character messages, so its alphabet is its own key table.
#include "gui/GuiEdit.h"

#include "kit/Kit.h"

namespace {
constexpr const char* digitsShifted = ")!@#$%^&*("; // what Shift makes of 0 to 9
constexpr const char* cursor = "|";
} // namespace

GuiEdit::GuiEdit() : pendingKey(Kit::KeyNone) {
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
    for (const auto& entry : keyMap)
        if (Kit::keyDown(entry.first)) pendingKey = entry.first;
    // A key takes effect on its release, so holding it never repeats it.
    if (pendingKey == Kit::KeyNone || Kit::keyDown(pendingKey)) return true;
    typeKey(pendingKey);
    pendingKey = Kit::KeyNone;
    return true;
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
    const std::string shown = blinkCounter > blinkPeriod / 2 ? text + cursor : text;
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
