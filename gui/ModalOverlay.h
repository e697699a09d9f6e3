// A panel in front of its siblings: opening it freezes every active sibling and draws them,
// frozen, behind its own content; closing it brings them back and ends the overlay.
#pragma once

#include "scene/SceneNode.h"

#include <vector>

class ModalOverlay : public SceneNode {
  public:
    bool update() override;
    void draw() override;

    // The panel itself, supplied by each kind of overlay.
    virtual void drawContent() = 0;
    virtual void updateContent() = 0;
    // Runs once, when the overlay closes.
    virtual void onClose() {}

    // Only after the overlay has been added to its parent.
    void open();
    void close();

    std::vector<SceneNode*> hiddenNodes; // the siblings this overlay froze, in sibling order; not owned
    int minTicks = 0;                    // a click closes the overlay only after more ticks than this
    int ticks = 0;
    bool closeOnClick = true;
    bool closed = false;
};
