// Sprite loading, drawing and sharing.
#include "render/Sprite.h"

#include "kit/Kit.h"

#include <cstdio>
#include <unordered_set>

namespace {
// Loads a picture file into a kit picture and draws a rectangle of it with the sprite's own
// settings. load() makes the sprite the owner of its picture, while copyTo() only lends the
// pointer, so the owner must outlive its copies' drawing. release(), also run by load() and the
// destructor, deletes only an owned picture.
constexpr unsigned char keyRed = 255, keyGreen = 0, keyBlue = 255; // magenta loads transparent

// Every name a picture was loaded under; a set's entries never move, and there are only as
// many as the game has picture files.
std::string_view keptName(const std::string& file) {
    static std::unordered_set<std::string> names;
    return *names.insert(file).first;
}
} // namespace

Sprite::~Sprite() {
    release();
}

bool Sprite::load(const std::string& file) {
    // The old picture goes even if the new file cannot be opened; the sprite then has none and
    // draw() does nothing.
    release();
    const char* path = Kit::dataPath(file.c_str());
    std::FILE* probe = Kit::openForReading(path);
    if (probe == nullptr) return false;
    std::fclose(probe);
    // dataPath's buffer is shared: keep our own copy across the kit calls.
    const std::string fullPath = path;
    graphic = Kit::newGraphic();
    graphic->setKeyColour(true, keyRed, keyGreen, keyBlue);
    graphic->loadImage(fullPath.c_str(), true, true);
    fileName = keptName(file);
    srcX = 0;
    srcY = 0;
    // The source rectangle starts as the whole picture until setSourceRect() narrows it.
    srcWidth = static_cast<int>(graphic->width());
    srcHeight = static_cast<int>(graphic->height());
    shared = false;
    return true;
}

void Sprite::draw(int x, int y) const {
    if (graphic == nullptr) return;
    // Copies share one kit picture, so a sprite's tint has to be put on it again right before
    // drawing.
    if (tinted) graphic->setTint(tintR, tintG, tintB, tintA);
    graphic->drawRegionEx(static_cast<float>(srcX), static_cast<float>(srcY),
                          static_cast<float>(srcX + srcWidth), static_cast<float>(srcY + srcHeight), x, y,
                          angle, scale, alpha, flipX, flipY, pivotX, pivotY);
}

// The destination's pointer is overwritten without a release, so it must be an empty sprite or an
// earlier copy, not an owner.
void Sprite::copyTo(Sprite& destination) const {
    destination.fileName = fileName;
    destination.shared = true;
    destination.graphic = graphic;
    destination.srcHeight = srcHeight;
    destination.srcWidth = srcWidth;
    destination.srcY = srcY;
    destination.srcX = srcX;
    destination.flipX = flipX;
    destination.flipY = flipY;
    destination.scale = scale;
    destination.angle = angle;
    destination.pivotX = pivotX;
    destination.pivotY = pivotY;
    destination.tinted = tinted;
    destination.tintR = tintR;
    destination.tintG = tintG;
    destination.tintB = tintB;
    destination.tintA = tintA;
    destination.alpha = alpha;
}

void Sprite::setSourceRect(int x, int y, int width, int height) {
    srcX = x;
    srcY = y;
    srcWidth = width;
    srcHeight = height;
}

void Sprite::setColor(float r, float g, float b, float a) {
    tintR = r;
    tintG = g;
    tintB = b;
    tintA = a;
    tinted = true;
}

// Zooming keeps the centre in place. A 100 x 50 source at (10, 10) with scale 2 gives 200 x 100 at
// left 50 + 10 - 100 = -40 and top 25 + 10 - 50 = -15.
Bounds Sprite::scaledBounds(float x, float y) const {
    const float width = static_cast<float>(srcWidth) * scale;
    const float height = static_cast<float>(srcHeight) * scale;
    return Bounds{static_cast<float>(srcWidth / 2) + x - width * 0.5f,
                  static_cast<float>(srcHeight / 2) + y - height * 0.5f, width, height};
}

void Sprite::release() {
    if (graphic != nullptr && !shared) delete graphic;
    // Cleared for owners and copies alike, so a second release finds nothing to delete.
    graphic = nullptr;
}
