// The runner's dump: tick and frame, the screen shown, the game state, the ship, the enemies in
// child order, node counts, music, the effects since the last dump, fade, camera and pointer.
#include "tools/sim/Dump.h"

#include "app/Application.h"
#include "audio/SoundManager.h"
#include "base/Globals.h"
#include "base/PlayerInput.h"
#include "frontend/MainMenu.h"
#include "frontend/OptionsOverlay.h"
#include "game/Enemy.h"
#include "game/Game.h"
#include "game/PlayerShip.h"
#include "gui/MessageBox.h"
#include "gui/MousePointer.h"
#include "kit/headless/HeadlessKit.h"
#include "render/Viewport.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/sim/Json.h"

#include <map>

namespace {

// The newest open overlay is the one in front; below them, the game, the options or the menu.
const char* screenOf(const SceneNode* root, const Game* game) {
    // No break in the loop: a later active child overwrites an earlier one, so active options
    // followed by an active message box give "message".
    const char* overlay = nullptr;
    if (root != nullptr) {
        for (const SceneNode* child : root->children) {
            if (!child->active) continue;
            if (dynamic_cast<const OptionsOverlay*>(child) != nullptr) overlay = "ingame-options";
            if (dynamic_cast<const MessageBox*>(child) != nullptr) overlay = "message";
        }
    }
    if (overlay != nullptr) return overlay;
    if (game != nullptr && game->active) return game->hasChildNamed("highscore") ? "highscore" : "game";
    // The cast of a null root is null too, so without a root the answer falls through to "menu".
    const auto* menu = dynamic_cast<const MainMenu*>(root);
    if (menu != nullptr && menu->options.active) return "options";
    return "menu";
}

void writeShip(JsonWriter& json, const PlayerShip& ship) {
    // The child count is cast to int because size_t matches no overload of value exactly, and the
    // call would be ambiguous.
    json.beginObject("ship")
        .value("x", ship.x)
        .value("y", ship.y)
        .value("angle", ship.angle)
        .value("vx", ship.velocityX)
        .value("vy", ship.velocityY)
        .value("dead", ship.dead)
        .value("gunLevel", ship.gunLevel)
        .value("hasBomb", ship.hasBomb)
        .value("shielded", ship.shielded)
        .value("children", static_cast<int>(ship.children.size()))
        .endObject();
}

void writeEnemies(JsonWriter& json, const Game& game) {
    json.beginArray("enemies");
    for (const SceneNode* child : game.children) {
        // A node needs both the name and the type to be listed. One that is only named "enemy"
        // still adds to the number in writeCounts, so the two can differ. Dead enemies stay in the
        // list with their flag set.
        if (child->name != "enemy") continue;
        const auto* enemy = dynamic_cast<const Enemy*>(child);
        if (enemy == nullptr) continue;
        json.beginObject()
            .value("kind", enemy->kind)
            .value("x", enemy->x)
            .value("y", enemy->y)
            .value("size", enemy->size)
            .value("dead", enemy->dead)
            .endObject();
    }
    json.endArray();
}

void writeCounts(JsonWriter& json, const Game& game) {
    // The map sorts by name, so the keys do not depend on child order: children named b, a, b give
    // {"a":1,"b":2}.
    std::map<std::string, int> counts;
    for (const SceneNode* child : game.children)
        ++counts[child->name];
    json.beginObject("counts");
    for (const auto& [name, count] : counts)
        json.value(name.c_str(), count);
    json.endObject();
}

// Opens no object of its own: wave, lives and the rest land beside "tick" in the object that
// dumpState has open. The ship is dereferenced without a check, so a game passed here must have
// one.
void writeGame(JsonWriter& json, const Game& game) {
    json.value("wave", game.wave)
        .value("lives", game.lives)
        .value("score", game.score)
        .value("hiScore", game.hiScore)
        .value("hiScoreName", game.hiScoreName);
    writeShip(json, *game.ship);
    writeEnemies(json, game);
    writeCounts(json, game);
}

void writeSounds(JsonWriter& json) {
    // Inside an array the key is null, which makes the writer put out the bare value.
    json.beginArray("sounds");
    for (const std::string& sound : HeadlessKit::takeSoundLog())
        json.value(nullptr, sound);
    json.endArray();
}

void writeAutopilot(JsonWriter& json, const AutopilotRecord& record) {
    json.beginObject("autopilot")
        .value("decisions", record.decisions)
        .value("games", record.gamesStarted)
        .value("bestWave", record.bestWave)
        .value("bestScore", record.bestScore)
        .value("boxesClosed", record.boxesClosed)
        .value("namesEntered", record.namesEntered)
        .endObject();
}

} // namespace

// Builds the whole line in one outer object. The helpers write into whatever is open at that
// moment, so they must be called between beginObject and the last endObject, and the order of the
// calls is the order of the keys.
std::string dumpState(const Application& application, const Game* game, const AutopilotRecord* autopilot) {
    JsonWriter json;
    json.beginObject()
        .value("tick", static_cast<long long>(application.ticksRun))
        .value("frame", static_cast<long long>(HeadlessKit::framesPresented()))
        .value("screen", screenOf(application.root, game));
    // Without a game these keys are missing altogether, not null; music, sounds, fade, camera and
    // pointer are still written.
    if (game != nullptr) writeGame(json, *game);
    json.value("music", SoundManager::currentMusicName);
    writeSounds(json);
    json.value("fade", HeadlessKit::fadeLevel());
    json.beginArray("camera").value(nullptr, cameraX).value(nullptr, cameraY).endArray();
    // The pointer is told by identity: it is the crosshair only when the current pointer is the
    // very object this game owns.
    const bool crosshair = game != nullptr && currentPointer == game->mousePointer.get();
    json.value("pointer", crosshair ? "crosshair" : "arrow");
    // Only while the pad drives them, so a keyboard-and-mouse dump reads as it always has.
    if (PlayerInput::padInUse()) {
        json.beginArray("padPointer")
            .value(nullptr, PlayerInput::pointerX())
            .value(nullptr, PlayerInput::pointerY())
            .endArray();
        json.beginArray("padAim")
            .value(nullptr, PlayerInput::aimX())
            .value(nullptr, PlayerInput::aimY())
            .endArray();
    }
    // The object is left out until the autopilot has played, so a reader must expect the key to be
    // absent.
    if (autopilot != nullptr) writeAutopilot(json, *autopilot);
    json.endObject();
    return json.text();
}
