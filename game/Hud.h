// The in-game status display over the world: wave, enemies left and lives in a red panel, the
// score and the high score along the top, the bomb icon, and the minimap.
#pragma once

#include "game/Minimap.h"
#include "scene/SceneNode.h"

#include <memory>
#include <string>

class Game;
class KitGraphic;
class KitText;
class Sprite;

// The colour of the panel's labels and numbers: light, so they read against the dark red panel
// over every background and fog tint.
struct HudColour {
    float r, g, b, a;
};
inline constexpr HudColour HUD_LABEL_COLOUR = {1.0f, 0.93f, 0.8f, 1.0f};

// The high-score line as the HUD shows it: the name shortened to what the line's buffer holds.
std::string hudHighScoreLine(const std::string& holder);

class Hud : public SceneNode {
  public:
    Hud();
    ~Hud() override;
    void draw() override;

    Sprite* bombIcon; // the bomb's own picture, shared from the texture cache
    Minimap minimap;
    std::unique_ptr<KitText> labelFont;
    std::unique_ptr<KitText> scoreFont;
    std::unique_ptr<KitGraphic> panel; // holds no picture: used for filling and framing

  private:
    void drawPanel();
    void drawCounts(const Game& game);
    void drawScores(int score, int hiScore, const std::string& hiScoreName);
};
