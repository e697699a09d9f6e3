// A one-line text field: keys turn into characters when released, drawn with a blinking cursor.
#pragma once

#include "scene/SceneNode.h"

#include <map>
#include <string>
#include <utility>

class KitText;

class GuiEdit : public SceneNode {
  public:
    GuiEdit();
    bool update() override;
    void draw() override;

    enum Align { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

    KitText* font = nullptr; // not owned; nothing is drawn without it
    int x = 0;
    int y = 0;
    std::string text;
    int blinkCounter = 0;
    int blinkPeriod = 60;
    int align = AlignLeft;
    // Kit key index to (unshifted, shifted) character; 0 for the keys that type nothing.
    std::map<int, std::pair<char, char>> keyMap;
    bool enterPressed = false;
    int pendingKey; // the key waiting for its release, or Kit::KeyNone

  private:
    void typeKey(int key);
};
