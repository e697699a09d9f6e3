// The HUD reads the game and its ship on every draw; it changes nothing.
#include "game/Hud.h"

#include "game/Game.h"
#include "game/PlayerShip.h"
#include "gui/DrawRect.h"
#include "gui/GameFont.h"
#include "kit/Kit.h"
#include "render/TextureCache.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* bombPicture = "data\\gfx\\vortane.tga";
constexpr int bombX = 700, bombY = 500;
constexpr int panelLeft = 17, panelTop = 497, panelRight = 203, panelBottom = 556;
constexpr float panelAlpha = 0.2f;
constexpr int labelLeft = 20, numberRight = 200, firstLineTop = 500;
constexpr int labelHeight = 14, scoreHeight = 20;
constexpr int scoreRight = 100, holderRight = 550, hiScoreRight = 700, scoreTop = 20;
constexpr const char* hiScorePrefix = "Hi Score:   ";
// The line is formatted in a 52-byte buffer: the prefix and a name of up to 39 characters.
constexpr std::size_t hiScoreLineBuffer = 52;
constexpr const char* beatingName = "You";

} // namespace

std::string hudHighScoreLine(const std::string& holder) {
    const std::string prefix = hiScorePrefix;
    // One byte is kept for a terminator: 52 - 1 - 12 for the prefix leaves 39 characters of the
    // name. A shorter or empty name passes through whole.
    return prefix + holder.substr(0, hiScoreLineBuffer - 1 - prefix.size());
}

Hud::Hud()
    : bombIcon(textureCache->get(bombPicture)),
      labelFont(std::make_unique<KitText>(Kit::dataPath(GAME_FONT_FILE))),
      scoreFont(std::make_unique<KitText>(Kit::dataPath(GAME_FONT_FILE))), panel(Kit::newGraphic()) {
    addChild(&minimap);
    name = "hud";
    scoreFont->setPixelHeight(scoreHeight);
    labelFont->setColour(HUD_LABEL_COLOUR.r, HUD_LABEL_COLOUR.g, HUD_LABEL_COLOUR.b, HUD_LABEL_COLOUR.a);
    labelFont->setPixelHeight(labelHeight);
}

// Defined here because the header only declares KitText and KitGraphic, and the unique_ptr members
// need the full types to delete them.
Hud::~Hud() = default;

void Hud::draw() {
    // Both lookups go through the scene tree, so the HUD must be a child of the game. Without a
    // ship only the bomb icon is left out; without a game the panel stays empty.
    const auto* ship = dynamic_cast<const PlayerShip*>(find("../playership"));
    if (ship != nullptr && ship->hasBomb) bombIcon->draw(bombX, bombY);
    drawPanel();
    const auto* game = dynamic_cast<const Game*>(find(".."));
    if (game == nullptr) return;
    drawCounts(*game);
    drawScores(game->score, game->hiScore, game->hiScoreName);
}

void Hud::drawPanel() {
    panel->setTint(1.0f, 0.0f, 0.0f, panelAlpha);
    drawRectOutline(*panel, panelLeft, panelTop, panelRight, panelBottom, 1.0f, 0.0f, 0.0f);
    panel->drawRegion(0.0f, 0.0f, panelRight - panelLeft, panelBottom - panelTop, panelLeft, panelTop, false,
                      false);
}

void Hud::drawCounts(const Game& game) {
    // Counts direct children of the game by name, so an enemy hung under another node would be
    // missed. Explosions are not counted: this can show 0 while Game::update still waits for the
    // last explosion before the next wave.
    const auto enemies = std::count_if(game.children.begin(), game.children.end(),
                                       [](const SceneNode* child) { return child->name == "enemy"; });
    const int h = labelFont->lineHeight();
    const struct {
        const char* label;
        int value;
    } rows[] = {{"Wave:", game.wave}, {"Enemies Left:", static_cast<int>(enemies)}, {"Lives:", game.lives}};
    int top = firstLineTop;
    for (const auto& row : rows) {
        labelFont->drawLeft(row.label, labelLeft, top, 0);
        labelFont->drawRight(std::to_string(row.value).c_str(), numberRight, top, 0);
        top += h;
    }
}

// Name and number switch together. With a record of 1000, a score of 1200 shows "You" and 1200,
// while a score of exactly 1000 still shows the old holder, the same strict comparison that
// decides whether a name entry is offered. Once the entry resets the score to 0, the old record
// shows again.
void Hud::drawScores(int score, int hiScore, const std::string& hiScoreName) {
    scoreFont->drawRight(std::to_string(score).c_str(), scoreRight, scoreTop, 0);
    // The player watches the record fall while playing.
    const bool beating = score > hiScore;
    const std::string holder = beating ? beatingName : hiScoreName;
    scoreFont->drawRight(hudHighScoreLine(holder).c_str(), holderRight, scoreTop, 0);
    scoreFont->drawRight(std::to_string(beating ? score : hiScore).c_str(), hiScoreRight, scoreTop, 0);
}
