// Text over SDL: each glyph atlas goes into the pictures' atlas, uploaded when a text object
// first asks for that size (never in the middle of a frame's drawing), each character a quad.
#include "kit/Kit.h"
#include "kit/common/FontFace.h"
#include "kit/common/TextLayout.h"
#include "kit/sdl/SdlAtlas.h"
#include "kit/sdl/SdlBatch.h"
#include "kit/sdl/SdlQuad.h"
#include "kit/sdl/SdlState.h"

#include <map>
#include <vector>

namespace {

// Turns strings into textured quads. A text object picks a glyph atlas by pixel height, slotOf()
// keeps one uploaded slot per atlas for all text objects, and draw() walks the string, handing
// each visible glyph to the batch. Right-aligned and centred text only work out a starting x
// first, then take the same path.
constexpr int defaultPixelHeight = 14;
constexpr int firstPrintable = 32;

// White glyphs whose alpha is the coverage, so the vertex colour paints them.
SdlAtlas::Slot upload(const GlyphAtlas& atlas) {
    // Every byte starts at 255, so only the alpha, each fourth byte, is still to be written: pixel
    // 2's coverage goes to byte 11.
    std::vector<uint8_t> rgba(atlas.coverage.size() * 4, 255);
    for (std::size_t i = 0; i < atlas.coverage.size(); ++i)
        rgba[i * 4 + 3] = atlas.coverage[i];
    return SdlAtlas::place(rgba.data(), atlas.width, atlas.height, false);
}

// Keyed by the atlas's address, so an atlas must stay where it is while in use. The returned
// reference holds as more atlases are added, since std::map does not move its entries.
const SdlAtlas::Slot& slotOf(const GlyphAtlas& atlas) {
    static std::map<const GlyphAtlas*, SdlAtlas::Slot> slots;
    SdlAtlas::Slot& slot = slots[&atlas];
    // A slot that is no longer current is uploaded again at its next use; without a renderer it
    // stays as it is, and draw() gives up on a null texture.
    if (!SdlAtlas::current(slot) && SdlState::video().renderer != nullptr) slot = upload(atlas);
    return slot;
}

} // namespace

struct KitText::Impl {
    FontFace* face = nullptr;
    // Stays null when no face was found; draw() then draws nothing.
    const GlyphAtlas* atlas = nullptr;
    int pixelHeight = defaultPixelHeight;
    SDL_Color colour{255, 255, 255, 255};

    void draw(const char* text, int x, int y, int spacing) const {
        if (atlas == nullptr || text == nullptr) return;
        const SdlAtlas::Slot& slot = slotOf(*atlas);
        if (slot.texture == nullptr) return;
        const float w = slot.textureWidth, h = slot.textureHeight;
        const int ax = slot.x, ay = slot.y;
        int pen = x;
        for (const char* p = text; *p != '\0'; ++p) {
            // Where char is signed, byte 0xE9 would read as -23 and be skipped as a control
            // character; the cast makes it 233, a usable glyph index.
            const uint8_t c = static_cast<uint8_t>(*p);
            if (c < firstPrintable) continue;
            const GlyphBox& g = atlas->glyphs[c];
            // A glyph with no box, such as a blank, adds no quad but still moves the pen below.
            if (g.width > 0) {
                const QuadPlacement place{static_cast<float>(pen + g.left),
                                          static_cast<float>(y + g.top),
                                          static_cast<float>(g.width),
                                          static_cast<float>(g.height),
                                          0,
                                          1,
                                          0,
                                          0};
                // Glyph boxes count from their own atlas's corner, so the slot's offset is added
                // first: slot x 100, atlasX 20 and width 8 in a 1024 wide texture give u from
                // 120/1024 to 128/1024.
                const QuadSource source{static_cast<float>(ax + g.atlasX) / w,
                                        static_cast<float>(ay + g.atlasY) / h,
                                        static_cast<float>(ax + g.atlasX + g.width) / w,
                                        static_cast<float>(ay + g.atlasY + g.height) / h,
                                        false,
                                        false};
                SDL_Vertex corners[4];
                makeQuad(place, source, colour, corners);
                SdlBatch::add(slot.texture, SDL_BLENDMODE_BLEND, corners);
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
    // Kept even without a face, because lineHeight() falls back on it.
    impl->pixelHeight = height;
    if (impl->face == nullptr) return;
    impl->atlas = &impl->face->atlas(height);
    slotOf(*impl->atlas); // upload now, ahead of any frame that draws with it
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
    // Measuring and drawing must get the same spacing, or the text would miss its right edge.
    impl->draw(text, TextLayout::rightAligned(impl->atlas, text, rightX, spacing), y, spacing);
}

void KitText::drawCentred(const char* text, int leftX, int rightX, int y, int spacing) {
    impl->draw(text, TextLayout::centred(impl->atlas, text, leftX, rightX, spacing), y, spacing);
}
