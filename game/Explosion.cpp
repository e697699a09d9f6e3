// The explosion's frames, fading towards transparent in the given colour, and its run.
#include "game/Explosion.h"

#include "audio/SoundManager.h"
#include "render/TextureCache.h"
#include "render/Viewport.h"

namespace {
// Prepares every frame up front with its own tint and opacity, so playing the blast only advances
// an index. The constructor also starts the sound, and update returns false once the last shown
// frame is reached.
constexpr DataSet::Frames layout = DataSet::EXPLOSION_FRAMES;
constexpr float fadePerFrame = 0.033333335f;
} // namespace

Explosion::Explosion(float atX, float atY, float red, float green, float blue)
    : x(static_cast<int>(atX)), y(static_cast<int>(atY)) {
    name = "explosion";
    divider = 2;
    const Sprite* sheet = textureCache->get("data\\gfx\\care.tga");
    for (int i = 0; i < FRAME_COUNT; ++i) {
        sheet->copyTo(frames[i]);
        frames[i].setSourceRect(layout.left(i), layout.top(i), layout.width, layout.height);
        // Frame 0 is opaque; frame 28 has alpha 1 - 28 * 0.0333, about 0.07.
        frames[i].setColor(red, green, blue, 1.0f - static_cast<float>(i) * fadePerFrame);
    }
    SoundManager::playSound("explodebug.ogg");
}

bool Explosion::update() {
    if (frame >= LAST_SHOWN_FRAME) return false;
    ++frame;
    return true;
}

void Explosion::draw() {
    frames[frame].scale = scale;
    drawInWorld(frames[frame], x, y);
}
