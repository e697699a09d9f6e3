// Lays the pictures out in rows, frames apart, over a checkerboard that shows their transparency.
#include "Preview.h"

#include <algorithm>

namespace {

constexpr int SHEET_WIDTH = 1400;
constexpr int GAP = 6;
constexpr int CHECK = 8;

// A rectangle of a source picture. The picture is borrowed, so it must outlive the piece.
struct Piece {
    const Picture* picture;
    int x, y, w, h;
};

// Does no clipping: the piece must lie within its picture and, placed at (dx, dy), within the
// output.
void blend(Picture& out, int dx, int dy, const Piece& piece) {
    for (int y = 0; y < piece.h; ++y) {
        for (int x = 0; x < piece.w; ++x) {
            const uint8_t* s = &piece.picture->rgba[(static_cast<size_t>(piece.y + y) * piece.picture->width +
                                                     static_cast<size_t>(piece.x + x)) *
                                                    4];
            // Only the three colours are mixed, so the output stays opaque. Adding 127 rounds to
            // the nearest value: 255 at alpha 128 over 90 gives 44197 / 255 = 173, not 172.
            uint8_t* d =
                &out.rgba[(static_cast<size_t>(dy + y) * out.width + static_cast<size_t>(dx + x)) * 4];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3]) + 127) / 255);
        }
    }
}

} // namespace

// Works in passes: cut the entries into pieces, give each a place, size the output from the last
// shelf, then paint. With no entries the result is a 12-pixel-high strip of checkerboard.
Picture contactSheet(const std::vector<PreviewEntry>& entries) {
    std::vector<Piece> pieces;
    for (const PreviewEntry& entry : entries) {
        const Picture& p = *entry.picture;
        if (entry.frameWidth == 0) {
            pieces.push_back({&p, 0, 0, p.width, p.height});
            continue;
        }
        // Frames are read row by row: with 5 columns, frame 7 is in column 2 of row 1. The picture
        // must be at least one frame wide, since columns is a divisor.
        const int columns = p.width / entry.frameWidth;
        for (int i = 0; i < entry.frameCount; ++i)
            pieces.push_back({&p, (i % columns) * entry.frameWidth, (i / columns) * entry.frameHeight,
                              entry.frameWidth, entry.frameHeight});
    }
    // Shelf packing in order, so each picture's frames sit together left to right.
    std::vector<std::pair<int, int>> places;
    int x = GAP, y = GAP, shelf = 0;
    for (const Piece& piece : pieces) {
        // A piece 64 wide still fits at x = 1330, where it and its gap end exactly at 1400; one
        // pixel further and it opens a new shelf below the tallest piece of this one.
        if (x + piece.w + GAP > SHEET_WIDTH) {
            x = GAP;
            y += shelf + GAP;
            shelf = 0;
        }
        // One place per piece in the same order, as the painting loop pairs them by index.
        places.emplace_back(x, y);
        x += piece.w + GAP;
        shelf = std::max(shelf, piece.h);
    }
    Picture out{SHEET_WIDTH, y + shelf + GAP, {}};
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int py = 0; py < out.height; ++py)
        for (int px = 0; px < out.width; ++px) {
            uint8_t* d = &out.rgba[(static_cast<size_t>(py) * out.width + px) * 4];
            const uint8_t shade = ((px / CHECK + py / CHECK) % 2) ? 90 : 60;
            d[0] = d[1] = d[2] = shade;
            d[3] = 255;
        }
    // Comes after the checkerboard, because blend mixes each piece with what is already there.
    for (size_t i = 0; i < pieces.size(); ++i)
        blend(out, places[i].first, places[i].second, pieces[i]);
    return out;
}
