// The tutorial's panel: a translucent red box of text lines over the frozen game, with an
// animated picture (one kind of enemy) below; a click closes it once its minimum time is up.
#pragma once

#include "gui/AnimatedPicture.h"
#include "gui/ModalOverlay.h"

#include <memory>
#include <string>
#include <vector>

class KitGraphic;
class KitText;

// The lines of a message separated by line feeds. Of two adjacent line feeds only the first
// separates, so runs of them make the tutorial's paragraph gaps; empty pieces are dropped.
std::vector<std::string> splitMessageLines(const std::string& text);

class MessageBox : public ModalOverlay {
  public:
    // Without a picture the box shows only its text.
    MessageBox(const std::string& message, std::unique_ptr<AnimatedPicture> picture);
    ~MessageBox() override;

    void drawContent() override;
    void updateContent() override;
    void onClose() override;

    std::string text;
    std::unique_ptr<KitText> font;
    std::unique_ptr<KitGraphic> panel;        // holds no picture: used for filling and framing
    std::unique_ptr<AnimatedPicture> picture; // only a picture: never in the scene tree
};
