// Pictures over SDL textures. The picture is decoded by the shared loaders and uploaded once;
// each draw becomes a quad in the batch, coloured by the tint.
#include "kit/Kit.h"
#include "kit/common/ImageDecoder.h"
#include "kit/sdl/SdlBatch.h"
#include "kit/sdl/SdlQuad.h"
#include "kit/sdl/SdlState.h"

struct KitGraphic::Impl {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;
    DecodedImage waiting; // decoded before a renderer existed; uploaded on first draw
    int width = 0, height = 0;
    bool keyed = false;
    uint8_t key[3] = {};
    bool smooth = false;
    bool opaque = false; // every pixel solid: drawn at full opacity it needs no blending
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    void dropTexture() {
        if (texture != nullptr && generation == SdlState::video().generation) {
            SdlBatch::flush(); // the batch may still hold quads of this texture
            SDL_DestroyTexture(texture);
        }
        texture = nullptr;
    }

    void upload() {
        SDL_Renderer* renderer = SdlState::video().renderer;
        if (renderer == nullptr || waiting.rgba.empty()) return;
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture == nullptr) return;
        SDL_UpdateTexture(texture, nullptr, waiting.rgba.data(), width * 4);
        SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        generation = SdlState::video().generation;
        waiting = DecodedImage{};
    }

    SDL_Texture* current() {
        if (texture != nullptr && generation != SdlState::video().generation) texture = nullptr;
        if (texture == nullptr) upload();
        return texture;
    }

    void addQuad(const QuadPlacement& place, float sx1, float sy1, float sx2, float sy2, bool mx, bool my,
                 float alpha) {
        SDL_Texture* drawn = current();
        QuadSource source{0, 0, 1, 1, mx, my};
        if (drawn != nullptr) {
            source = QuadSource{sx1 / static_cast<float>(width),
                                sy1 / static_cast<float>(height),
                                sx2 / static_cast<float>(width),
                                sy2 / static_cast<float>(height),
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
    impl->dropTexture();
    delete impl;
}

void KitGraphic::setKeyColour(bool enable, uint8_t r, uint8_t g, uint8_t b) {
    impl->keyed = enable;
    impl->key[0] = r;
    impl->key[1] = g;
    impl->key[2] = b;
}

bool KitGraphic::loadImage(const char* path, bool, bool) {
    impl->dropTexture();
    DecodedImage image;
    const bool ok = loadImageFile(path, image);
    if (ok && impl->keyed) applyKeyColour(image, impl->key[0], impl->key[1], impl->key[2]);
    impl->width = image.width;
    impl->height = image.height;
    impl->opaque = ok;
    for (std::size_t i = 3; i < image.rgba.size() && impl->opaque; i += 4)
        impl->opaque = image.rgba[i] == 255;
    impl->waiting = std::move(image);
    impl->upload();
    return ok;
}

float KitGraphic::width() const {
    return static_cast<float>(impl->width);
}

float KitGraphic::height() const {
    return static_cast<float>(impl->height);
}

void KitGraphic::setSmoothing(bool on) {
    impl->smooth = on;
    if (impl->texture == nullptr || impl->generation != SdlState::video().generation) return;
    SdlBatch::flush();
    SDL_SetTextureScaleMode(impl->texture, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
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
    SDL_Renderer* renderer = SdlState::video().renderer;
    if (renderer == nullptr) return;
    SdlBatch::flush();
    SDL_SetRenderDrawBlendMode(renderer, impl->blend);
    const SDL_Color c = colourOf(r, g, b, a);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer, x1, y1, x2, y2);
}

KitGraphic* Kit::newGraphic() {
    return new KitGraphic();
}
