// The enemies' chase, their kinds' ways, the eater's meals, and what a hit or a kill leaves.
#include "game/Enemy.h"

#include "audio/SoundManager.h"
#include "base/Random.h"
#include "game/Angle.h"
#include "game/Bonus.h"
#include "game/Explosion.h"
#include "game/Game.h"
#include "game/PlayerShip.h"
#include "game/PreyGrid.h"
#include "kit/Kit.h"
#include "render/TextureCache.h"
#include "render/Viewport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

struct Colour {
    float red, green, blue;
};

constexpr Colour green{0.0f, 1.0f, 0.0f};
constexpr Colour orange{1.0f, 0.5f, 0.25f};
constexpr Colour explosionColours[DataSet::ENEMY_KIND_COUNT] = {
    green, green, orange, green, orange, {1.0f, 1.0f, 0.0f}, green, {0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}};

constexpr int lastRangedKind = 1; // kinds 0 and 1 wait until the ship comes near
constexpr float chaseRange = 500.0f;
constexpr int shyKind = 3;
constexpr int splittingKind = 4;
constexpr int wobblingKind = 5;
constexpr float wobbleRate = 0.05f; // radians per tick: a period of about 126 ticks
constexpr float wobbleWidth = 2.0f;
constexpr std::string_view enemyName = "enemy";
constexpr float farAway = 10000.0f; // the distance every search starts out beating

constexpr float splitMinimum = 0.6f; // a splitting enemy of this size or less dies
constexpr float splitShrink = 0.25f;
constexpr float splitOffset = 40.0f;
constexpr int splitPause = 30;
constexpr int splitPiecePause = 27;
constexpr float mealGrowth = 0.5f;
constexpr int huntingMeals = 8; // the eater hunts prey for its first eight meals
constexpr int topEaterSpeed = 7;
constexpr int hitPause = 2;
constexpr float eaterReach = 30.0f;
constexpr int pointsPerHit = 10;
constexpr int bonusChance = 15;
constexpr int bonusPosition = 1;
constexpr int insertedPosition = 2; // split pieces and explosions, right after the background and bonus

// The world's size, as the nearest-image search steps it.
constexpr float worldW = static_cast<float>(WORLD_WIDTH);
constexpr float worldH = static_cast<float>(WORLD_HEIGHT);

float distance(float dx, float dy) {
    return std::sqrt(dx * dx + dy * dy);
}

const Colour& colourOf(int kind) {
    return explosionColours[std::clamp(kind, 0, DataSet::ENEMY_KIND_COUNT - 1)];
}

bool boxesTouch(const Bounds& a, const Bounds& b) {
    return a.left + a.width >= b.left && b.left + b.width >= a.left && a.top + a.height >= b.top &&
           b.top + b.height >= a.top;
}

Bounds shipBox(const PlayerShip& ship) {
    return Bounds{ship.x, ship.y, static_cast<float>(SHIP_WIDTH), static_cast<float>(SHIP_HEIGHT)};
}

bool isEnemy(const SceneNode* node) {
    return node->name == enemyName;
}

// The dead enemy is still in the list, so it is the last when no second one is there. An eater
// leaves dozens dead in one tick of a crowded wave: the look stops at the second enemy.
bool isLastEnemy(const SceneNode& game) {
    const auto first = std::find_if(game.children.begin(), game.children.end(), isEnemy);
    return first != game.children.end() &&
           std::find_if(first + 1, game.children.end(), isEnemy) == game.children.end();
}

// One grid for the field being played: every eater of a tick looks through it.
PreyGrid& preyGrid() {
    static PreyGrid grid;
    return grid;
}

Game* gameOf(const SceneNode& enemy) {
    return dynamic_cast<Game*>(enemy.find(".."));
}

void score(const SceneNode& enemy) {
    if (Game* game = gameOf(enemy); game != nullptr) game->score += pointsPerHit;
}

} // namespace

Enemy::Enemy(int enemyKind, float atX, float atY)
    : x(atX), y(atY), speed(static_cast<float>(DataSet::ENEMY_KIND_COUNT - enemyKind) * 0.5f),
      kind(enemyKind), explosionRed(colourOf(enemyKind).red), explosionGreen(colourOf(enemyKind).green),
      explosionBlue(colourOf(enemyKind).blue) {
    name = enemyName;
    Sprite* sheet = textureCache->get("data\\gfx\\enemy" + std::to_string(kind) + ".tga");
    // The eater grows: its picture is smoothed so that the zoom stays soft.
    if (kind == EATER_KIND && sheet->graphic != nullptr) sheet->graphic->setSmoothing(true);
    constexpr DataSet::Frames layout = DataSet::ENEMY_FRAMES;
    for (int i = 0; i < layout.count; ++i) {
        sheet->copyTo(frames[i]);
        frames[i].setSourceRect(layout.left(i), layout.top(i), layout.width, layout.height);
    }
}

bool Enemy::update() {
    SceneNode* parent = find("..");
    if (parent != nullptr) preyGrid().turnBegins(*this, *parent);
    if (dead) {
        if (parent != nullptr && isLastEnemy(*parent)) SoundManager::playSound("levelcleared.ogg");
        return false;
    }
    animate();
    auto* ship = parent != nullptr ? dynamic_cast<PlayerShip*>(parent->find("playership")) : nullptr;
    if (ship == nullptr) return true; // nothing to chase

    const Vector shipImage = nearestShipImage(*ship);
    Vector velocity = towards(shipImage, speed);
    const bool onTarget = velocity.x == 0.0f && velocity.y == 0.0f;
    if (kind == wobblingKind) {
        ++counter;
        const float s = std::sin(static_cast<float>(counter) * wobbleRate);
        if (!onTarget) velocity = Vector{velocity.x + wobbleWidth * s, velocity.y + wobbleWidth * s};
    }
    if (kind <= lastRangedKind && distance(shipImage.x - x, shipImage.y - y) > chaseRange)
        velocity = Vector{0, 0};
    if (kind == shyKind && !onTarget) velocity = shyOf(*ship, velocity);
    if (kind == EATER_KIND) velocity = eat(velocity, shipImage);
    if ((kind == splittingKind || kind == EATER_KIND) && counter > 0) {
        --counter;
        velocity = Vector{0, 0};
    }
    x += velocity.x;
    y += velocity.y;
    wrapPosition(&x, &y);
    if (kind != EATER_KIND && parent != nullptr) preyGrid().moved(*this, *parent);

    if (!ship->dead && touches(*ship)) {
        ship->hit();
        return false;
    }
    return true;
}

Enemy::Vector Enemy::nearestShipImage(const PlayerShip& ship) const {
    const Vector images[] = {{ship.x, ship.y},
                             {ship.x + worldW, ship.y},
                             {ship.x - worldW, ship.y},
                             {ship.x, ship.y + worldH},
                             {ship.x, ship.y - worldH}};
    Vector best = images[0];
    float bestDistance = farAway;
    for (const Vector& image : images) {
        const float d = distance(image.x - x, image.y - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = image;
        }
    }
    return best;
}

// Standing exactly on the target there is no way to go: the enemy keeps still.
Enemy::Vector Enemy::towards(Vector target, float pace) const {
    const float dx = target.x - x;
    const float dy = target.y - y;
    const float d = distance(dx, dy);
    if (d == 0.0f) return Vector{0, 0};
    return Vector{dx / d * pace, dy / d * pace};
}

// Comes on from behind the ship and backs away while the ship faces it.
Enemy::Vector Enemy::shyOf(const PlayerShip& ship, Vector velocity) const {
    const float approach = angleOf(velocity.x, -velocity.y);
    float facing = std::fabs(ship.angle - approach);
    if (facing >= 180.0f) facing = 360.0f - facing;
    if (facing > 90.0f) return Vector{-velocity.x, -velocity.y};
    return velocity;
}

Enemy* Enemy::nearestPrey() const {
    const SceneNode* parent = find("..");
    return parent != nullptr ? preyGrid().nearest(*parent, x, y, farAway) : nullptr;
}

// The eater's meal, or else its hunt: prey for its first eight meals, then the ship.
Enemy::Vector Enemy::eat(Vector velocity, Vector shipImage) {
    Enemy* prey = nearestPrey();
    const Bounds preyBox{prey != nullptr ? prey->x : 0.0f, prey != nullptr ? prey->y : 0.0f,
                         static_cast<float>(FRAME_SIZE), static_cast<float>(FRAME_SIZE)};
    if (prey != nullptr && boxesTouch(box(), preyBox)) {
        prey->dead = true;
        size += mealGrowth;
        SoundManager::playSound("blip.ogg");
        return velocity;
    }
    const int meals = static_cast<int>((size - 1.0f) * 2.0f);
    const bool hunting = prey != nullptr && meals < huntingMeals;
    speed = static_cast<float>(std::min(meals + 1, topEaterSpeed));
    return towards(hunting ? Vector{prey->x, prey->y} : shipImage, speed);
}

bool Enemy::touches(const PlayerShip& ship) const {
    const Bounds own = box();
    if (kind != EATER_KIND) return boxesTouch(own, shipBox(ship));
    const float dx = own.left + own.width * 0.5f - (ship.x + static_cast<float>(SHIP_WIDTH) * 0.5f);
    const float dy = own.top + own.height * 0.5f - (ship.y + static_cast<float>(SHIP_HEIGHT) * 0.5f);
    return distance(dx, dy) < eaterReach * size;
}

Bounds Enemy::box() const {
    const float extent = static_cast<float>(FRAME_SIZE) * size;
    const float half = static_cast<float>(FRAME_SIZE / 2);
    return Bounds{half + x - extent * 0.5f, half + y - extent * 0.5f, extent, extent};
}

void Enemy::hit() {
    score(*this);
    if (kind == splittingKind && size > splitMinimum) {
        split();
    } else if (kind == EATER_KIND && size > 1.0f) {
        counter = hitPause;
        size -= mealGrowth;
        SoundManager::playSound("hitbug.ogg");
    } else {
        kill(false);
    }
    if (dead) leaveBonus();
}

void Enemy::split() {
    auto* piece = new Enemy(splittingKind, x + splitOffset, y + splitOffset);
    size -= splitShrink;
    speed += 1.0f;
    piece->speed = speed;
    piece->size = size;
    counter = splitPause; // the old piece stands three ticks longer
    piece->counter = splitPiecePause;
    if (SceneNode* parent = find(".."); parent != nullptr)
        parent->insertChild(piece, insertedPosition);
    else
        delete piece;
    SoundManager::playSound("hitbug.ogg");
}

void Enemy::leaveBonus() {
    if (randomNext() % bonusChance != 0) return;
    if (SceneNode* parent = find(".."); parent != nullptr)
        parent->insertChild(new Bonus(x, y), bonusPosition);
}

void Enemy::kill(bool scored) {
    if (scored) score(*this);
    dead = true;
    auto* explosion = new Explosion(x, y, explosionRed, explosionGreen, explosionBlue);
    if (SceneNode* parent = find(".."); parent != nullptr)
        parent->insertChild(explosion, insertedPosition);
    else
        delete explosion;
}

void Enemy::animate() {
    animCounter = (animCounter + 1) % ANIMATION_STEPS;
}

void Enemy::drawFrameAt(int screenX, int screenY) const {
    frames[animCounter / 2].draw(screenX, screenY);
}

void Enemy::draw() {
    Sprite& frame = frames[animCounter / 2];
    frame.scale = size; // the minimap reads the scale back from here
    drawInWorldShadowed(frame, static_cast<int>(x), static_cast<int>(y));
}
