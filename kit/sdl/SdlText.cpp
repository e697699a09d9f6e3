// Text over SDL: each glyph atlas becomes one texture, uploaded when a text object first asks
// for that size (never in the middle of a frame's drawing), and each character one quad of it.
#include "kit/Kit.h"
#include "kit/common/FontFace.h"
#include "kit/common/TextLayout.h"
#include "kit/sdl/SdlBatch.h"
#include "kit/sdl/SdlQuad.h"
#include "kit/sdl/SdlState.h"

#include <map>
#include <vector>

namespace {

constexpr int defaultPixelHeight = 14;
constexpr int firstPrintable = 32;

struct AtlasTexture {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;
};

// White glyphs whose alpha is the coverage, so the vertex colour paints them.
SDL_Texture* upload(const GlyphAtlas& atlas) {
    SDL_Renderer* renderer = SdlState::video().renderer;
    if (renderer == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             atlas.width, atlas.height);
    if (texture == nullptr) return nullptr;
    std::vector<uint8_t> rgba(atlas.coverage.size() * 4, 255);
    for (std::size_t i = 0; i < atlas.coverage.size(); ++i)
        rgba[i * 4 + 3] = atlas.coverage[i];
    SDL_UpdateTexture(texture, nullptr, rgba.data(), atlas.width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

SDL_Texture* textureOf(const GlyphAtlas& atlas) {
    static std::map<const GlyphAtlas*, AtlasTexture> textures;
    AtlasTexture& entry = textures[&atlas];
    if (entry.texture != nullptr && entry.generation == SdlState::video().generation) return entry.texture;
    entry.texture = upload(atlas);
    entry.generation = SdlState::video().generation;
    return entry.texture;
}

} // namespace

struct KitText::Impl {
    FontFace* face = nullptr;
    const GlyphAtlas* atlas = nullptr;
    int pixelHeight = defaultPixelHeight;
    SDL_Color colour{255, 255, 255, 255};

    void draw(const char* text, int x, int y, int spacing) const {
        if (atlas == nullptr || text == nullptr) return;
        SDL_Texture* texture = textureOf(*atlas);
        if (texture == nullptr) return;
        const float w = static_cast<float>(atlas->width), h = static_cast<float>(atlas->height);
        int pen = x;
        for (const char* p = text; *p != '\0'; ++p) {
            const uint8_t c = static_cast<uint8_t>(*p);
            if (c < firstPrintable) continue;
            const GlyphBox& g = atlas->glyphs[c];
            if (g.width > 0) {
                const QuadPlacement place{static_cast<float>(pen + g.left),
                                          static_cast<float>(y + g.top),
                                          static_cast<float>(g.width),
                                          static_cast<float>(g.height),
                                          0,
                                          1,
                                          0,
                                          0};
                const QuadSource source{
                    g.atlasX / w, g.atlasY / h, (g.atlasX + g.width) / w, (g.atlasY + g.height) / h,
                    false,        false};
                SDL_Vertex corners[4];
                makeQuad(place, source, colour, corners);
                SdlBatch::add(texture, SDL_BLENDMODE_BLEND, corners);
            }
            pen += g.advance + spacing;
        }
    }
};

KitText::KitText(const char* fontPath) : impl(new Impl) {
    impl->face = FontFace::shared(fontPath == nullptr ? "" : fontPath);
    setPixelHeight(defaultPixelHeight);
}

KitText::~KitText() {
    delete impl;
}

void KitText::setPixelHeight(int height) {
    impl->pixelHeight = height;
    if (impl->face == nullptr) return;
    impl->atlas = &impl->face->atlas(height);
    textureOf(*impl->atlas); // upload now, ahead of any frame that draws with it
}

void KitText::setColour(float r, float g, float b, float a) {
    impl->colour = colourOf(r, g, b, a);
}

int KitText::lineHeight() const {
    return impl->atlas == nullptr ? impl->pixelHeight : impl->atlas->lineHeight;
}

void KitText::drawLeft(const char* text, int x, int y, int spacing) {
    impl->draw(text, x, y, spacing);
}

void KitText::drawRight(const char* text, int rightX, int y, int spacing) {
    impl->draw(text, TextLayout::rightAligned(impl->atlas, text, rightX, spacing), y, spacing);
}

void KitText::drawCentred(const char* text, int leftX, int rightX, int y, int spacing) {
    impl->draw(text, TextLayout::centred(impl->atlas, text, leftX, rightX, spacing), y, spacing);
}
