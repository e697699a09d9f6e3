// A one-line text field: keys turn into characters when released, drawn with a blinking cursor.
// With a pad the player picks letters: up and down choose, A types, B erases, Start ends.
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
    // The pad's letter picker: the letter A would type, and the button waiting for its release.
    static constexpr const char* PAD_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    static constexpr const char* DEFAULT_NAME = "Pilot"; // Start on an empty field
    int padLetter = 0;
    int pendingPadButton;

  private:
    void typeKey(int key);
    void readPad();
    void pressPadButton(int button);
};
