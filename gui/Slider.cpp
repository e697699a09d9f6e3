// The volume sliders. The slider has no callback and captures nothing: its owner reads value
// every tick, and a held pointer moves it only while inside the track's box.
#include "gui/Slider.h"

#include "base/PlayerInput.h"
#include "render/Sprite.h"

#include <algorithm>
#include <cstdint>

void Slider::setGeometry(int newMargin, int newLength, int newKnobOffsetY) {
    margin = newMargin;
    length = newLength;
    knobOffsetY = newKnobOffsetY;
}

void Slider::setValue(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
}

bool Slider::update() {
    // A track of no length has no values to pick from.
    if (!PlayerInput::pointerDown() || trackSprite == nullptr || length <= 0) return true;
    const int mx = static_cast<int16_t>(PlayerInput::pointerX());
    const int my = static_cast<int16_t>(PlayerInput::pointerY());
    const bool inside =
        my <= y + trackSprite->srcHeight && mx <= x + margin + length && my >= y && mx >= x + margin;
    if (inside) value = static_cast<float>(mx - x - margin) / static_cast<float>(length);
    return true;
}

void Slider::draw() {
    if (trackSprite == nullptr || knobSprite == nullptr) return;
    trackSprite->draw(x, y);
    const int knobX =
        static_cast<int>(static_cast<float>(length) * value) - knobSprite->srcWidth / 2 + margin + x;
    knobSprite->draw(knobX, knobOffsetY + y);
}
