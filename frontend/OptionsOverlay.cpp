// The overlay drives its screen itself: the screen is linked (so its ".." leads here and
// "../../game" to the game) but never in the child list the tree walks.
#include "frontend/OptionsOverlay.h"

OptionsOverlay::OptionsOverlay() {
    closeOnClick = false;
    addChild(&options);
    removeChild(&options, false); // the link stays, the traversal no longer visits it
}

void OptionsOverlay::updateContent() {
    options.update();
    options.updateChildren();
    if (!options.active) close();
}

void OptionsOverlay::drawContent() {
    options.draw();
    options.drawChildren(false);
}
