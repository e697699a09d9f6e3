// FreeType faces and their glyph atlases. Faces of font files are kept for the whole run, so
// the many short-lived text objects of the game (one per floating line) never read the file or
// rasterise a glyph twice.
#include "kit/common/FontFace.h"

#include "kit/common/FileBytes.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <map>

namespace {

constexpr int firstPrintable = 32;
constexpr int padding = 1; // keeps smoothed neighbours from bleeding into each other
constexpr int minAtlasWidth = 128;
constexpr int maxAtlasWidth = 4096;
// A glyph bitmap larger than this many line heights is a broken outline, not a character.
constexpr int maxGlyphScale = 4;

FT_Library library() {
    static FT_Library instance = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return instance;
}

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// The rendered glyph as 8-bit coverage, whatever pixel mode FreeType produced.
Bitmap copyBitmap(const FT_Bitmap& source) {
    Bitmap out;
    out.width = static_cast<int>(source.width);
    out.height = static_cast<int>(source.rows);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
        for (int x = 0; x < out.width; ++x) {
            uint8_t value = 0;
            if (source.pixel_mode == FT_PIXEL_MODE_GRAY)
                value = static_cast<uint8_t>(row[x] * 255 / std::max(1, source.num_grays - 1));
            else if (source.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = value;
        }
    }
    return out;
}

// Measured before rendering: FreeType makes a bitmap as large as the outline's box, and a broken
// font's outline can span hundreds of megabytes of pixels.
bool outlineFits(FT_GlyphSlot slot, int largest) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const long limit = static_cast<long>(largest + 2) * 64;
    return box.xMax - box.xMin <= limit && box.yMax - box.yMin <= limit;
}

// Shelf packing: glyphs in rows left to right; the atlas is as tall as its rows need.
void pack(GlyphAtlas& atlas, const std::vector<Bitmap>& bitmaps) {
    long area = 0;
    int widest = 0;
    for (const Bitmap& b : bitmaps) {
        area += static_cast<long>(b.width + padding) * (b.height + padding);
        widest = std::max(widest, b.width + padding);
    }
    atlas.width = minAtlasWidth;
    while (atlas.width < maxAtlasWidth &&
           (static_cast<long>(atlas.width) * atlas.width < area || atlas.width < widest))
        atlas.width *= 2;
    int x = 0, y = 0, rowHeight = 0;
    for (int c = 0; c < 256; ++c) {
        const Bitmap& b = bitmaps[static_cast<std::size_t>(c)];
        if (b.width == 0 || b.height == 0) continue;
        if (x + b.width > atlas.width) {
            x = 0;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        atlas.glyphs[c].atlasX = x;
        atlas.glyphs[c].atlasY = y;
        x += b.width + padding;
        rowHeight = std::max(rowHeight, b.height);
    }
    atlas.height = std::max(1, y + rowHeight);
    atlas.coverage.assign(static_cast<std::size_t>(atlas.width) * atlas.height, 0);
    for (int c = 0; c < 256; ++c) {
        const Bitmap& b = bitmaps[static_cast<std::size_t>(c)];
        const GlyphBox& g = atlas.glyphs[c];
        for (int row = 0; row < b.height; ++row)
            std::memcpy(&atlas.coverage[static_cast<std::size_t>(g.atlasY + row) * atlas.width + g.atlasX],
                        &b.pixels[static_cast<std::size_t>(row) * b.width],
                        static_cast<std::size_t>(b.width));
    }
}

} // namespace

int GlyphAtlas::textWidth(const char* text, int spacing) const {
    int width = 0;
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        const uint8_t c = static_cast<uint8_t>(*p);
        if (c >= firstPrintable) width += glyphs[c].advance + spacing;
    }
    return width;
}

struct FontFace::Impl {
    std::vector<uint8_t> bytes; // FreeType reads the face from this memory while it lives
    FT_Face face = nullptr;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases;

    ~Impl() {
        if (face != nullptr) FT_Done_Face(face);
    }

    void build(GlyphAtlas& atlas) const;
};

void FontFace::Impl::build(GlyphAtlas& atlas) const {
    atlas.lineHeight = atlas.pixelHeight;
    std::vector<Bitmap> bitmaps(256);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(atlas.pixelHeight)) == 0) {
        const long height = (face->size->metrics.height + 63) >> 6;
        if (height > 0 && height <= maxGlyphScale * atlas.pixelHeight)
            atlas.lineHeight = static_cast<int>(height);
        const int ascender = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
        const int largest = maxGlyphScale * atlas.pixelHeight;
        for (int c = firstPrintable; c < 256; ++c) {
            const uint32_t code = cp1252ToUnicode(static_cast<uint8_t>(c));
            if (code == 0) continue;
            if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) continue;
            const FT_GlyphSlot slot = face->glyph;
            GlyphBox& g = atlas.glyphs[c];
            g.advance = static_cast<int>(std::clamp<long>((slot->advance.x + 32) >> 6, 0, largest));
            if (!outlineFits(slot, largest) || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
            // A bitmap with no pixels (a blank, or a broken outline with rows but no width) keeps
            // an empty box, so nothing ever reads atlas pixels it was not given.
            if (slot->bitmap.width == 0 || slot->bitmap.rows == 0 ||
                static_cast<int>(slot->bitmap.width) > largest ||
                static_cast<int>(slot->bitmap.rows) > largest)
                continue;
            bitmaps[static_cast<std::size_t>(c)] = copyBitmap(slot->bitmap);
            g.width = bitmaps[static_cast<std::size_t>(c)].width;
            g.height = bitmaps[static_cast<std::size_t>(c)].height;
            g.left = slot->bitmap_left;
            g.top = ascender - slot->bitmap_top;
        }
    }
    pack(atlas, bitmaps);
}

FontFace::FontFace(std::unique_ptr<Impl> made) : impl(std::move(made)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::fromBytes(const uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0 || size > FontLimits::maxFileBytes || library() == nullptr)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->bytes.assign(data, data + size);
    if (FT_New_Memory_Face(library(), impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0,
                           &impl->face) != 0) {
        impl->face = nullptr;
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

FontFace* FontFace::shared(const std::string& path) {
    static std::map<std::string, std::unique_ptr<FontFace>> faces;
    const auto found = faces.find(path);
    if (found != faces.end()) return found->second.get();
    std::vector<uint8_t> bytes;
    std::unique_ptr<FontFace> face;
    if (readFileBytes(path.c_str(), FontLimits::maxFileBytes, bytes))
        face = fromBytes(bytes.data(), bytes.size());
    return faces.emplace(path, std::move(face)).first->second.get();
}

const GlyphAtlas& FontFace::atlas(int pixelHeight) {
    const int height = std::clamp(pixelHeight, FontLimits::minPixelHeight, FontLimits::maxPixelHeight);
    std::unique_ptr<GlyphAtlas>& slot = impl->atlases[height];
    if (!slot) {
        slot = std::make_unique<GlyphAtlas>();
        slot->pixelHeight = height;
        impl->build(*slot);
    }
    return *slot;
}
