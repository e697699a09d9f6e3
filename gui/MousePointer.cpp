// The mouse pointer overlay.
#include "gui/MousePointer.h"

#include "base/PlayerInput.h"
#include "kit/Kit.h"

// Each update copies the aim or the pointer position, whichever aiming() selects, and draw offsets
// the sprite so that its hot spot lands there.
MousePointer::MousePointer() {
    name = "mousepointer";
    Kit::hideMouseCursor();
}

bool MousePointer::update() {
    const bool aim = aiming();
    mouseX = static_cast<int16_t>(aim ? PlayerInput::aimX() : PlayerInput::pointerX());
    mouseY = static_cast<int16_t>(aim ? PlayerInput::aimY() : PlayerInput::pointerY());
    return true;
}

void MousePointer::draw() {
    if (sprite == nullptr) return;
    // While aiming, the picture keeps its own colours even with the pad in use.
    if (!PlayerInput::padInUse() || aiming()) {
        sprite->draw(mouseX - hotX, mouseY - hotY);
        return;
    }
    // The tint stays on the picture, and the picture is drawn untinted everywhere else.
    if (sprite->graphic == nullptr) return;
    sprite->graphic->setTint(PAD_TINT[0], PAD_TINT[1], PAD_TINT[2], PAD_TINT[3]);
    sprite->draw(mouseX - hotX, mouseY - hotY);
    sprite->graphic->setTint(1.0f, 1.0f, 1.0f, 1.0f);
}

bool MousePointer::aiming() const {
    return aimsFor != nullptr && aimsFor->active;
}

void MousePointer::setCentred(bool on) {
    // The hot spot is worked out once, from the picture held now, so call this again after
    // changing sprite. Halves round down: a width of 33 gives 16.
    const bool hasPicture = on && sprite != nullptr && sprite->graphic != nullptr;
    hotX = hasPicture ? static_cast<int32_t>(sprite->graphic->width()) / 2 : 0;
    hotY = hasPicture ? static_cast<int32_t>(sprite->graphic->height()) / 2 : 0;
}
