// TGA pictures: true-colour (15/16/24/32 bit), grey and colour-mapped, uncompressed or run-length,
// any origin corner. Every read is checked against the end of the file, and the declared pixel
// count against what the file can hold, before the picture is allocated.
#include "kit/common/ImageFormats.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t headerSize = 18;
// A packet's count is seven bits plus one, hence 128 at most.
constexpr int maxRunLength = 128;

enum class Kind { Mapped, TrueColour, Grey };

// Filled by parseHeader and read by every later step. For a mapped picture depth is the size of an
// index, while mapEntryBits is the size of a colour.
struct TgaHeader {
    Kind kind = Kind::TrueColour;
    bool runLength = false;
    int mapFirst = 0, mapLength = 0, mapEntryBits = 0;
    int width = 0, height = 0, depth = 0;
    bool rightToLeft = false, topDown = false, attributeAlpha = false;
    std::size_t mapOffset = 0;
};

int readU16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}

// Bytes taken by one value of the given bit depth (15 and 16 both take two).
int bytesFor(int bits) {
    return (bits + 7) / 8;
}

// Checks all that later steps rely on: a known type, a depth that fits its kind, a readable map
// entry size and an allowed picture size. On false, h may be partly filled.
bool parseHeader(const uint8_t* data, std::size_t size, TgaHeader& h) {
    if (size < headerSize) return false;
    const int type = data[2];
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return false;
    // Types 9 to 11 are the run-length forms of 1 to 3, so masking gives the base: 10 & 7 = 2,
    // true-colour.
    h.runLength = type >= 9;
    const int base = type & 7;
    h.kind = base == 1 ? Kind::Mapped : base == 2 ? Kind::TrueColour : Kind::Grey;
    // A true-colour or grey picture may carry a map too, but a mapped one must.
    if (data[1] > 1 || (h.kind == Kind::Mapped && data[1] != 1)) return false;
    h.mapFirst = readU16(data + 3);
    // Without a map the length field is ignored, so no bytes are skipped for it.
    h.mapLength = data[1] == 1 ? readU16(data + 5) : 0;
    h.mapEntryBits = data[7];
    h.width = readU16(data + 12);
    h.height = readU16(data + 14);
    h.depth = data[16];
    h.attributeAlpha = (data[17] & 0x0f) != 0;
    h.rightToLeft = (data[17] & 0x10) != 0;
    h.topDown = (data[17] & 0x20) != 0;
    // data[0] is the length of the identification field between the header and the map.
    h.mapOffset = headerSize + data[0];
    switch (h.kind) {
    case Kind::TrueColour:
        if (h.depth != 15 && h.depth != 16 && h.depth != 24 && h.depth != 32) return false;
        break;
    case Kind::Grey:
        if (h.depth != 8 && h.depth != 16) return false;
        break;
    case Kind::Mapped:
        if (h.depth != 8 && h.depth != 16) return false;
        break;
    }
    // Checked even when the pixels don't use the map, since readColourMap needs the entry size to
    // step over it.
    if (data[1] == 1 && h.mapEntryBits != 15 && h.mapEntryBits != 16 && h.mapEntryBits != 24 &&
        h.mapEntryBits != 32)
        return false;
    return imageSizeAllowed(h.width, h.height);
}

void decodeColour(const uint8_t* p, int bits, bool attributeAlpha, uint8_t* rgba) {
    if (bits == 15 || bits == 16) {
        const int v = readU16(p);
        // Repeats the top bits in the low ones so that the full range is reached: 31 becomes 248 |
        // 7 = 255, 16 becomes 132, 0 stays 0.
        const auto expand = [](int five) { return static_cast<uint8_t>((five << 3) | (five >> 2)); };
        rgba[0] = expand((v >> 10) & 31);
        rgba[1] = expand((v >> 5) & 31);
        rgba[2] = expand(v & 31);
        // The top bit counts as alpha only in 16-bit values of a file that declares attribute
        // bits. Otherwise the pixel is opaque.
        rgba[3] = (bits == 16 && attributeAlpha && (v & 0x8000) == 0) ? 0 : 255;
        return;
    }
    // Stored as blue, green, red. The fourth byte of a 32-bit value is taken as alpha whatever
    // attributeAlpha says.
    rgba[0] = p[2];
    rgba[1] = p[1];
    rgba[2] = p[0];
    rgba[3] = bits == 32 ? p[3] : 255;
}

// Turns one stored pixel value into RGBA; false for a colour-map index past the map.
class PixelConverter {
  public:
    // Keeps a reference to the header, which must outlive the converter, but takes over the map.
    PixelConverter(const TgaHeader& h, std::vector<uint8_t>&& map) : header(h), colourMap(std::move(map)) {}

    bool convert(const uint8_t* p, uint8_t* rgba) const {
        switch (header.kind) {
        case Kind::TrueColour:
            decodeColour(p, header.depth, header.attributeAlpha, rgba);
            return true;
        case Kind::Grey:
            rgba[0] = rgba[1] = rgba[2] = p[0];
            rgba[3] = header.depth == 16 ? p[1] : 255;
            return true;
        case Kind::Mapped:
            break;
        }
        // Indices count from mapFirst: with mapFirst 16, a stored 18 picks entry 2, bytes 8 to 11
        // of the map.
        const int index = (header.depth == 16 ? readU16(p) : p[0]) - header.mapFirst;
        if (index < 0 || static_cast<std::size_t>(index) * 4 >= colourMap.size()) return false;
        std::memcpy(rgba, &colourMap[static_cast<std::size_t>(index) * 4], 4);
        return true;
    }

  private:
    const TgaHeader& header;
    std::vector<uint8_t> colourMap;
};

// The colour map as RGBA entries; false when it runs past the end of the file.
bool readColourMap(const uint8_t* data, std::size_t size, const TgaHeader& h, std::vector<uint8_t>& map,
                   std::size_t& pixelOffset) {
    const std::size_t entryBytes = static_cast<std::size_t>(bytesFor(h.mapEntryBits));
    const std::size_t mapBytes = static_cast<std::size_t>(h.mapLength) * entryBytes;
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (h.mapOffset > size || mapBytes > size - h.mapOffset) return false;
    pixelOffset = h.mapOffset + mapBytes;
    // Other kinds only needed the offset past the map, so theirs stays empty.
    if (h.kind != Kind::Mapped) return true;
    map.resize(static_cast<std::size_t>(h.mapLength) * 4);
    for (int i = 0; i < h.mapLength; ++i)
        decodeColour(data + h.mapOffset + static_cast<std::size_t>(i) * entryBytes, h.mapEntryBits,
                     h.attributeAlpha, &map[static_cast<std::size_t>(i) * 4]);
    return true;
}

// The pixels in file order (first stored pixel first).
bool decodeStored(const uint8_t* p, std::size_t available, std::size_t pixels, std::size_t bpp,
                  const PixelConverter& converter, bool runLength, uint8_t* out) {
    std::size_t done = 0;
    while (done < pixels) {
        // Uncompressed data is treated as one raw packet holding the whole picture, so the loop
        // runs once.
        std::size_t count = pixels;
        bool repeat = false;
        if (runLength) {
            if (available < 1) return false;
            // The top bit marks a repeat and the rest is the count less one: 0x85 is one value
            // repeated 6 times, 0x05 is 6 separate values.
            count = static_cast<std::size_t>((p[0] & 0x7f) + 1);
            repeat = (p[0] & 0x80) != 0;
            ++p;
            --available;
            if (count > pixels - done) return false; // a packet running past the last pixel
        }
        // Checked for the whole packet up front, so convert never reads past the file. At 3 bytes
        // a pixel, a repeat of 6 needs 3 bytes and a raw packet of 6 needs 18.
        const std::size_t need = (repeat ? 1 : count) * bpp;
        if (need > available) return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (!converter.convert(p + (repeat ? 0 : i * bpp), out + (done + i) * 4)) return false;
        }
        p += need;
        available -= need;
        done += count;
    }
    return true;
}

// Stored order to top row first, left to right.
void reorder(const TgaHeader& h, const std::vector<uint8_t>& stored, std::vector<uint8_t>& rgba) {
    const std::size_t w = static_cast<std::size_t>(h.width);
    const std::size_t rows = static_cast<std::size_t>(h.height);
    rgba.resize(stored.size());
    for (std::size_t row = 0; row < rows; ++row) {
        // Without topDown the first stored row is the bottom one: of 4 rows, row 0 lands in row 3.
        const std::size_t target = h.topDown ? row : rows - 1 - row;
        const uint8_t* from = &stored[row * w * 4];
        uint8_t* to = &rgba[target * w * 4];
        if (!h.rightToLeft) {
            std::memcpy(to, from, w * 4);
            continue;
        }
        for (std::size_t x = 0; x < w; ++x)
            std::memcpy(to + (w - 1 - x) * 4, from + x * 4, 4);
    }
}

} // namespace

// Parses the header, steps over or decodes the map, then converts the pixels in file order and
// puts them upright. The out picture is touched only once all pixels have converted, so a refused
// file leaves it as it was.
bool decodeTga(const uint8_t* data, std::size_t size, DecodedImage& out) {
    TgaHeader h;
    if (!parseHeader(data, size, h)) return false;
    std::vector<uint8_t> map;
    std::size_t offset = 0;
    if (!readColourMap(data, size, h, map, offset)) return false;
    const std::size_t pixels = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
    const std::size_t bpp = static_cast<std::size_t>(bytesFor(h.depth));
    // Cannot wrap: readColourMap has made sure that offset lies within the file.
    const std::size_t available = size - offset;
    // The least the file must hold for that many pixels: one full packet per 128 when run-length.
    const std::size_t least =
        h.runLength ? ((pixels + maxRunLength - 1) / maxRunLength) * (1 + bpp) : pixels * bpp;
    // For 300 pixels of 24 bits, run-length needs at least 3 packets of 4 bytes, 12 in all, and
    // uncompressed data 900. The test must stay ahead of the allocation of stored.
    if (least > available) return false;
    const PixelConverter converter(h, std::move(map));
    std::vector<uint8_t> stored(pixels * 4);
    if (!decodeStored(data + offset, available, pixels, bpp, converter, h.runLength, stored.data()))
        return false;
    out.width = h.width;
    out.height = h.height;
    reorder(h, stored, out.rgba);
    return true;
}
