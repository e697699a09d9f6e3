// The screen after a game over with a better score: congratulates the player, takes a name and
// saves the new record.
#pragma once

#include "gui/GuiEdit.h"
#include "scene/SceneNode.h"

#include <memory>

class KitText;

class HighScoreEntry : public SceneNode {
  public:
    HighScoreEntry();
    ~HighScoreEntry() override;
    // Once Enter was typed: saves the game's score (a floating text tells the player when that
    // failed), clears it and ends the entry.
    bool update() override;
    void draw() override;

    // False when the record could not be kept (the game plays on either way).
    bool save(int score);

    std::unique_ptr<KitText> font;
    GuiEdit nameField;
};
