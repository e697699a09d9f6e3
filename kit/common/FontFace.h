// TrueType text shared by both kit backends: one FreeType face per font file, and one glyph
// atlas per (file, pixel height) holding every printable character of the Windows code page
// 1252, rasterised once when the atlas is made, so drawing never touches the font again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FontLimits {
constexpr int minPixelHeight = 1;
constexpr int maxPixelHeight = 256;
constexpr std::size_t maxFileBytes = 64u * 1024u * 1024u;
} // namespace FontLimits

// Where one character sits in the atlas and how it stands on the line.
struct GlyphBox {
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    int left = 0; // from the pen position to the bitmap's left edge
    int top = 0;  // from the line top to the bitmap's top edge
    int advance = 0;
};

class GlyphAtlas {
  public:
    int pixelHeight = 0;
    int lineHeight = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> coverage; // width x height, 0 transparent .. 255 solid
    GlyphBox glyphs[256];          // by code-page byte; bytes below 32 stay empty

    // Pixels from the pen's start to its end after text (bytes below 32 skipped), with spacing
    // added after every drawn character.
    int textWidth(const char* text, int spacing) const;
};

class FontFace {
  public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face of a font file, read once per process; null (and remembered as null) when the
    // file does not load.
    static FontFace* shared(const std::string& path);
    // A face of its own over a copy of the bytes: the entry point a fuzzer drives.
    static std::unique_ptr<FontFace> fromBytes(const uint8_t* data, std::size_t size);

    // The atlas for this pixel height (clamped to the limits), made on first use.
    const GlyphAtlas& atlas(int pixelHeight);

    struct Impl;

  private:
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

// The Unicode character a Windows-1252 byte stands for (0 for the five unassigned bytes).
uint32_t cp1252ToUnicode(uint8_t byte);
