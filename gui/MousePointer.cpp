// The mouse pointer overlay.
#include "gui/MousePointer.h"

#include "kit/Kit.h"

MousePointer::MousePointer() {
    name = "mousepointer";
    Kit::hideMouseCursor();
}

bool MousePointer::update() {
    mouseX = static_cast<int16_t>(Kit::mouseX());
    mouseY = static_cast<int16_t>(Kit::mouseY());
    return true;
}

void MousePointer::draw() {
    if (sprite != nullptr) sprite->draw(mouseX - hotX, mouseY - hotY);
}

void MousePointer::setCentred(bool on) {
    const bool hasPicture = on && sprite != nullptr && sprite->graphic != nullptr;
    hotX = hasPicture ? static_cast<int32_t>(sprite->graphic->width()) / 2 : 0;
    hotY = hasPicture ? static_cast<int32_t>(sprite->graphic->height()) / 2 : 0;
}
