// PNG pictures through libpng, read from memory. libpng reports errors by longjmp, so the
// decoding function holds no object with a destructor: its buffers are plain allocations owned
// by a state struct that the caller frees whichever way libpng leaves.
#include "kit/common/ImageFormats.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t signatureBytes = 8;
// Deflate never shrinks data by more than about 1032 to 1: a picture that claims more pixels
// than its file could inflate to is refused before its pixels are allocated.
constexpr std::size_t maxInflateRatio = 1040;
constexpr png_uint_32 maxChunkBytes = 8u * 1024u * 1024u;

struct PngState {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    uint8_t* pixels = nullptr;
    png_bytep* rows = nullptr;
    png_uint_32 width = 0, height = 0;
};

void readFromMemory(png_structp png, png_bytep target, png_size_t length) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    if (length > state->size - state->position) png_error(png, "truncated");
    std::memcpy(target, state->data + state->position, length);
    state->position += length;
}

void quietWarning(png_structp, png_const_charp) {}

void failOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void askForRgba(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Only plain data lives here: libpng may jump out of any call below.
bool decodeInto(PngState* state) {
    if (setjmp(png_jmpbuf(state->png))) return false;
    png_set_user_limits(state->png, ImageLimits::maxSide, ImageLimits::maxSide);
    png_set_chunk_malloc_max(state->png, maxChunkBytes);
    png_set_chunk_cache_max(state->png, 256);
    // Text, time, colour profiles and the like change nothing the game shows, and libpng
    // allocates some of them at their declared length whatever the chunk limit says: it skips
    // every chunk but the header, palette, transparency and pixels unread.
    png_set_keep_unknown_chunks(state->png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_fn(state->png, state, readFromMemory);
    png_read_info(state->png, state->info);
    state->width = png_get_image_width(state->png, state->info);
    state->height = png_get_image_height(state->png, state->info);
    if (!imageSizeAllowed(state->width, state->height)) return false;
    const std::size_t packed = (static_cast<std::size_t>(state->width) * 4 + 1) * state->height;
    if (packed / maxInflateRatio > state->size) return false;
    askForRgba(state->png, state->info);
    if (png_get_rowbytes(state->png, state->info) != static_cast<std::size_t>(state->width) * 4) return false;
    state->pixels =
        static_cast<uint8_t*>(std::malloc(static_cast<std::size_t>(state->width) * 4 * state->height));
    state->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * state->height));
    if (state->pixels == nullptr || state->rows == nullptr) return false;
    for (png_uint_32 y = 0; y < state->height; ++y)
        state->rows[y] = state->pixels + static_cast<std::size_t>(y) * state->width * 4;
    png_read_image(state->png, state->rows);
    return true;
}

} // namespace

bool isPng(const uint8_t* data, std::size_t size) {
    return size >= signatureBytes && png_sig_cmp(data, 0, signatureBytes) == 0;
}

bool decodePng(const uint8_t* data, std::size_t size, DecodedImage& out) {
    PngState state;
    state.data = data;
    state.size = size;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failOnError, quietWarning);
    if (state.png == nullptr) return false;
    state.info = png_create_info_struct(state.png);
    const bool ok = state.info != nullptr && decodeInto(&state);
    if (ok) {
        out.width = static_cast<int>(state.width);
        out.height = static_cast<int>(state.height);
        out.rgba.assign(state.pixels,
                        state.pixels + static_cast<std::size_t>(state.width) * 4 * state.height);
    }
    std::free(state.rows);
    std::free(state.pixels);
    png_destroy_read_struct(&state.png, &state.info, nullptr);
    return ok;
}
