// The freeze behind tutorial boxes and the in-game options: the game stops and stays on screen
// exactly as it was.
#include "gui/ModalOverlay.h"

#include "base/PlayerInput.h"

void ModalOverlay::open() {
    SceneNode* parent = find("..");
    if (parent == nullptr) return;
    // The overlay is among the active children, so it freezes itself too and is switched back
    // on below; recording it marks where the frozen siblings end.
    for (SceneNode* child : parent->children) {
        if (!child->active) continue;
        child->setActive(false);
        child->setDescendantsActive(false);
        hiddenNodes.push_back(child);
    }
    setActive(true);
    setDescendantsActive(true);
}

void ModalOverlay::close() {
    // A content that closes in the same tick as a click must not release its parts twice.
    if (closed) return;
    for (SceneNode* node : hiddenNodes) {
        node->setActive(true);
        node->setDescendantsActive(true);
    }
    onClose();
    closed = true;
}

bool ModalOverlay::update() {
    ++ticks;
    // The button is a level: one held from before the overlay opened closes it once allowed.
    if (PlayerInput::pointerDown() && ticks > minTicks && closeOnClick) close();
    updateContent();
    return !closed;
}

void ModalOverlay::draw() {
    for (SceneNode* node : hiddenNodes) {
        if (node == this) break;
        node->draw();
        node->drawChildren(true);
    }
    drawContent();
}
