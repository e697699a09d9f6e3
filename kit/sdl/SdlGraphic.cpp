// Pictures over SDL textures. The picture is decoded by the shared loaders and packed into the
// atlas; each draw becomes a quad in the batch, coloured by the tint.
#include "kit/Kit.h"
#include "kit/common/ImageDecoder.h"
#include "kit/sdl/SdlAtlas.h"
#include "kit/sdl/SdlBatch.h"
#include "kit/sdl/SdlQuad.h"
#include "kit/sdl/SdlState.h"

#include <string>

struct KitGraphic::Impl {
    SdlAtlas::Slot slot;
    std::string path; // read again to move the picture to another kind of page or renderer
    bool loaded = false;
    int width = 0, height = 0;
    bool keyed = false;
    uint8_t key[3] = {};
    bool smooth = false;
    bool opaque = false; // every pixel solid: drawn at full opacity it needs no blending
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The renderer the picture was last offered to (0: none yet): one it refused (too big, no
    // memory) is not offered the picture again on every draw.
    uint64_t offeredTo = 0;

    // Decodes the file and puts the picture into the atlas; the pixels are not kept.
    bool load() {
        SdlAtlas::release(slot);
        DecodedImage image;
        loaded = loadImageFile(path.c_str(), image);
        if (loaded && keyed) applyKeyColour(image, key[0], key[1], key[2]);
        width = image.width;
        height = image.height;
        opaque = loaded;
        for (std::size_t i = 3; i < image.rgba.size() && opaque; i += 4)
            opaque = image.rgba[i] == 255;
        if (loaded) slot = SdlAtlas::place(image.rgba.data(), width, height, smooth);
        if (SdlState::video().renderer != nullptr) offeredTo = SdlState::video().generation;
        return loaded;
    }

    SDL_Texture* current() {
        const auto& v = SdlState::video();
        if (loaded && v.renderer != nullptr && !SdlAtlas::current(slot) && offeredTo != v.generation) load();
        return slot.texture;
    }

    void addQuad(const QuadPlacement& place, float sx1, float sy1, float sx2, float sy2, bool mx, bool my,
                 float alpha) {
        SDL_Texture* drawn = current();
        QuadSource source{0, 0, 1, 1, mx, my};
        if (drawn != nullptr) {
            const float x = static_cast<float>(slot.x), y = static_cast<float>(slot.y);
            source = QuadSource{(x + sx1) / slot.textureWidth,
                                (y + sy1) / slot.textureHeight,
                                (x + sx2) / slot.textureWidth,
                                (y + sy2) / slot.textureHeight,
                                mx,
                                my};
        }
        SDL_Vertex corners[4];
        const SDL_Color colour = colourOf(tint[0], tint[1], tint[2], tint[3] * alpha);
        makeQuad(place, source, colour, corners);
        const bool solid = drawn != nullptr && opaque && colour.a == 255 && blend == SDL_BLENDMODE_BLEND;
        SdlBatch::add(drawn, solid ? SDL_BLENDMODE_NONE : blend, corners);
    }
};

KitGraphic::KitGraphic() : impl(new Impl) {}

KitGraphic::~KitGraphic() {
    SdlAtlas::release(impl->slot);
    delete impl;
}

void KitGraphic::setKeyColour(bool enable, uint8_t r, uint8_t g, uint8_t b) {
    impl->keyed = enable;
    impl->key[0] = r;
    impl->key[1] = g;
    impl->key[2] = b;
}

bool KitGraphic::loadImage(const char* path, bool, bool) {
    impl->path = path == nullptr ? "" : path;
    return impl->load();
}

float KitGraphic::width() const {
    return static_cast<float>(impl->width);
}

float KitGraphic::height() const {
    return static_cast<float>(impl->height);
}

void KitGraphic::setSmoothing(bool on) {
    if (impl->smooth == on) return;
    impl->smooth = on;
    if (!SdlAtlas::current(impl->slot)) return;
    // A packed picture moves to a page of the other kind: small, it is read again quickly.
    if (!impl->slot.own) {
        impl->load();
        return;
    }
    SdlBatch::flush();
    SDL_SetTextureScaleMode(impl->slot.texture, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void KitGraphic::setBlendMode(int mode) {
    impl->blend = mode == KitGraphic::BlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void KitGraphic::setTint(float r, float g, float b, float a) {
    impl->tint[0] = r;
    impl->tint[1] = g;
    impl->tint[2] = b;
    impl->tint[3] = a;
}

void KitGraphic::drawRegion(float sx1, float sy1, float sx2, float sy2, int dx, int dy, bool mirrorX,
                            bool mirrorY) {
    const QuadPlacement place{
        static_cast<float>(dx), static_cast<float>(dy), sx2 - sx1, sy2 - sy1, 0, 1, 0, 0};
    impl->addQuad(place, sx1, sy1, sx2, sy2, mirrorX, mirrorY, 1.0f);
}

void KitGraphic::drawRegionEx(float sx1, float sy1, float sx2, float sy2, int dx, int dy, float angle,
                              float zoom, float alpha, bool mirrorX, bool mirrorY, float pivotX,
                              float pivotY) {
    if (zoom == 0.0f || !(alpha > 0.0f)) return;
    const QuadPlacement place{
        static_cast<float>(dx), static_cast<float>(dy), sx2 - sx1, sy2 - sy1, angle, zoom, pivotX, pivotY};
    impl->addQuad(place, sx1, sy1, sx2, sy2, mirrorX, mirrorY, alpha);
}

void KitGraphic::fillBox(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    const QuadPlacement place{x1, y1, x2 - x1, y2 - y1, 0, 1, 0, 0};
    SDL_Vertex corners[4];
    makeQuad(place, QuadSource{0, 0, 1, 1, false, false}, colourOf(r, g, b, a), corners);
    SdlBatch::add(nullptr, impl->blend, corners);
}

void KitGraphic::strokeLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    SdlBatch::addLine(impl->blend, colourOf(r, g, b, a), x1, y1, x2, y2);
}

KitGraphic* Kit::newGraphic() {
    return new KitGraphic();
}
