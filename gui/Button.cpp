// The menu's buttons. The mouse button is read as a level every tick, so a press dragged onto
// the button arms it and a press dragged off drops it; only a release over it clicks.
#include "gui/Button.h"

#include "base/PlayerInput.h"
#include "render/Sprite.h"

#include <cstdint>

bool Button::pointerInside() const {
    const int mx = static_cast<int16_t>(PlayerInput::pointerX());
    const int my = static_cast<int16_t>(PlayerInput::pointerY());
    // Both far edges belong to the button: the hit area is one pixel wider and taller than the picture.
    return x <= mx && mx <= x + normalSprite->srcWidth && y <= my && my <= y + normalSprite->srcHeight;
}

bool Button::update() {
    if (normalSprite == nullptr) return true;
    const bool inside = pointerInside();
    const bool down = PlayerInput::pointerDown();
    if (state != Pressed) {
        state = inside ? (down ? Pressed : Hover) : Idle;
    } else if (down) {
        state = inside ? Pressed : Idle;
    } else {
        state = inside ? Hover : Idle;
        // The handler may switch whole screens; the state is settled before it runs.
        if (inside && onClick != nullptr) onClick();
    }
    return true;
}

const Sprite& Button::pictureForState() const {
    if (state == Pressed && pressedSprite != nullptr) return *pressedSprite;
    if (state != Idle && hoverSprite != nullptr) return *hoverSprite;
    return *normalSprite;
}

void Button::draw() {
    if (normalSprite == nullptr) return;
    pictureForState().draw(x, y);
    if (font == nullptr) return;
    const int textY = y + (normalSprite->srcHeight - font->lineHeight()) / 2;
    font->drawCentred(label.c_str(), x, x + normalSprite->srcWidth, textY, 0);
}
